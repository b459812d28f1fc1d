// What the quotes program does with a price file: the quote report it answers
// quote.log with, and beside each quote the price funds stores now, so that the
// user sees what the import will change before quote.dat is written.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "companions/quote_report.h"

namespace tallowmere {

class DataHome;

// One row of the preview: a quoted investment of quote.log.
struct QuotePreviewRow {
    std::string symbol;
    std::string description;
    std::optional<double> heldPrice;  // none when no account of that symbol is found
    std::optional<double> newPrice;   // none when the price file has no price for it
};

struct QuotesPlan {
    QuoteReport report;
    std::vector<QuotePreviewRow> rows;
    // Why the stored prices could not all be read; the report is good anyway.
    std::string heldPricesProblem;
};

// The price funds stores for each symbol (upper case): the first account that
// has it, going through portfolios 1, 2 and 3 and in each the fund groups the
// import goes through, then the stocks. Reads only.
std::map<std::string, double> HeldPrices(DataHome& home);

// Reads quote.log and the price file and pairs them. A missing or malformed
// quote.log or price file throws DataFileError, naming the line.
QuotesPlan PlanQuotes(DataHome& home, const std::string& priceFile);

// Writes quote.dat in the data home, whole or not at all, under the home's
// writer lock.
void WriteQuotes(DataHome& home, const QuotesPlan& plan);

}  // namespace tallowmere
