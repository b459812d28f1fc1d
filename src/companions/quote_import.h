// The quote import: the prices of the quote report quote.dat go into the fund
// and stock holdings of portfolios 1, 2 and 3, each stored price with an entry in
// the portfolio's price history. Every change is worked out before anything is
// written, all files change in one storage update, and a summary shows what
// changed and what was left as it was. Afterwards portfolio 1 is the open one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "companions/quote_list.h"
#include "companions/quote_report.h"

namespace tallowmere {

struct Context;
class DataHome;

// What the import would do with a report and a quote list, or why it refuses.
struct ImportCheck {
    // Empty when the report answers the list; else the lines of the refusal.
    std::vector<std::string> refusal;
    // The quoted symbols with their prices, in list order; no price where the
    // price columns hold no number that shows as a price (0.01 or more at two
    // decimals), or one outside the range of a typed price.
    struct Price {
        std::string symbol;
        std::string priceText;
        std::optional<double> price;
        bool outOfRange = false;
    };
    std::vector<Price> prices;
};

// Matches a report with the quoted entries of the list: the counts must agree,
// and a line that carries its symbol must carry the one listed at its place.
ImportCheck MatchQuotes(const std::vector<QuoteLine>& quotes, const std::vector<QuoteListEntry>& quoted);

// True for a fund priced like a money-market fund (1.00 to one decimal), whose
// price the import keeps.
bool IsMoneyMarketPrice(double price);

// The whole import with its summary on the main window. The caller has set the
// screen state to 0.
void ImportQuotes(Context& ctx);

// quote.dat in the data home.
std::string QuoteReportPath(const DataHome& home);

}  // namespace tallowmere
