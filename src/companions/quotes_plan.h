// What the quotes program does with a price file: the quote report it answers
// quote.log with, and beside each quote the price funds stores now, so that the
// user sees what the import will change before quote.dat is written. A price
// that reads two ways ("612,345") is settled by the file's other numbers and
// the price funds holds where they agree; otherwise it waits for the user to
// confirm one reading and is not written until then.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "companions/price_file.h"
#include "companions/quote_list.h"
#include "companions/quote_report.h"

namespace tallowmere {

class DataHome;

// One row of the preview: a quoted investment of quote.log.
struct QuotePreviewRow {
    std::string symbol;
    std::string description;
    std::optional<double> heldPrice;  // none when no account of that symbol is found
    // None when the price file has no price for it, or while an ambiguous
    // price waits for its confirmation.
    std::optional<double> newPrice;
    int line = 0;  // the price file's line of the price, 0 when none
    std::string priceText;
    // The two readings of an ambiguous price (decimal mark first, then
    // thousands grouped); empty for a price that reads one way.
    std::vector<double> readings;
    // Why one reading of an ambiguous price was taken without asking:
    // "the file's other numbers", "the price held" or both; empty when the user
    // is asked.
    std::string settledBy;

    bool awaitsConfirmation() const { return readings.size() == 2 && !newPrice; }
};

struct QuotesPlan {
    std::string source;  // the price file's name, for the report's heading
    std::string date;    // today, mm-dd-yy
    std::vector<QuotePreviewRow> rows;
    std::vector<SkippedLine> skipped;
    TextEncoding encoding = TextEncoding::Utf8;
    std::string priceHeading;
    // Why the stored prices could not all be read; the report is good anyway.
    std::string heldPricesProblem;
};

// The price funds stores for each symbol (upper case): the first account that
// has it, going through portfolios 1, 2 and 3 and in each the fund groups the
// import goes through, then the stocks. Reads only.
std::map<std::string, double> HeldPrices(DataHome& home);

// Pairs the quoted entries of the list (those with a symbol) in their order
// with the price file: each gets the price of the first row of its symbol that
// has one (symbols compared without regard to case). An ambiguous price is
// taken as the file's other numbers and the held price (the reading within a
// factor of 10 of it) point; when neither says anything or they disagree, the
// row waits for ConfirmPrice.
QuotesPlan PairPrices(const std::vector<QuoteListEntry>& entries, const PriceFile& file,
                      const std::map<std::string, double>& held);

// Reads quote.log and the price file and pairs them. A missing or malformed
// quote.log or price file throws DataFileError, naming the line.
QuotesPlan PlanQuotes(DataHome& home, const std::string& priceFile);

// Takes `price` for the row (an index of plan.rows), which must be one of the
// readings of its ambiguous price, also where the plan had settled it; anything
// else throws CommandError. None takes a confirmation back: the row waits
// again.
void ConfirmPrice(QuotesPlan& plan, std::size_t row, std::optional<double> price);

// The rows still waiting for a confirmation, as indexes of plan.rows.
std::vector<std::size_t> UnconfirmedRows(const QuotesPlan& plan);

// The report the plan writes: every row's price, "N/A" where there is none
// (also for a row still waiting, which funds then leaves as it was).
QuoteReport ReportOf(const QuotesPlan& plan);

// Writes quote.dat in the data home, whole or not at all, under the home's
// writer lock.
void WriteQuotes(DataHome& home, const QuotesPlan& plan);

}  // namespace tallowmere
