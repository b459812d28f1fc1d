// The bond yield calculator's listing: the header, one line per bond and the
// cancellation note, written to the text window and, while the calculator's own
// print flag is set, to the printer; then the "More calculations ?" question.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/bond_yield.h"

namespace tallowmere {

struct Context;

// One row of the bond table: no results when the bond matures too soon.
struct BondRow {
    BondEntry bond;
    std::optional<BondResults> results;
};

enum class Printing { Off, On };

// The two heading lines and the blank line under them.
std::vector<std::string> BondListingHeader(double savingsRate);
std::string BondListingLine(const BondEntry& bond, const BondResults& results);
std::string BondCancelledLine(int bondNumber);

// Clears the text window and writes the listing; printed lines go out with CR LF
// and the printout ends with a form feed, the output left open.
void WriteBondListing(Context& ctx, const std::vector<BondRow>& rows, double savingsRate, Printing printing);

// Asks "More calculations ?" below the listing; clears both windows afterwards.
// True for Y or y.
bool AskMoreCalculations(Context& ctx);

}  // namespace tallowmere
