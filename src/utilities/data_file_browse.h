// Browsing the price history of the open portfolio: a list of account sets
// (the selected fund groups but the brokerage groups, the stocks and the
// bonds), then the accounts of the set picked, then the prices recorded for
// the account picked, in the text window. The entries shown are those of that
// set and that description, so a fund and a stock of one name keep their
// histories apart.
#pragma once

#include <string>
#include <vector>

#include "storage/price_history.h"

namespace tallowmere {

struct Context;

// The listing line of a price entry: the group's name (fund groups only,
// empty otherwise) in 14, the description in 20, the date in 12 and the price
// with 2 decimals in 10.
std::string PriceHistoryViewLine(const Context& ctx, const PriceHistoryEntry& entry);

// The entries of one account: its set and its description (as the history
// keeps it, at most 18 characters; trailing blanks do not count).
std::vector<PriceHistoryEntry> EntriesOfAccount(const std::vector<PriceHistoryEntry>& history, SetCode setCode,
                                                const std::string& description);

// The first list: "SELECT THE SECURITIES FOR VIEWING:", the sets and "Exit
// this procedure", picked with pickMode 21 and pickAction 1.
void ShowViewedSets(Context& ctx);

}  // namespace tallowmere
