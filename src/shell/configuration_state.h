// What the program configuration keeps from one use to the next within a run:
// the boxes it does not fill from funds.cfg.
#pragma once

#include <array>

namespace tallowmere {

struct ConfigurationDialogState {
    // "Permit downloading quotes from CompuServe": ticked at start, unticked
    // whenever no CompuServe user ID is stored.
    bool quoteService = true;
    // "Permit change of 'phone numbers": never stored.
    bool phoneChange = false;
    // The portfolios of "DATA FOR COFFERMILL"; only the first at start.
    std::array<bool, 3> coffermillPortfolios{true, false, false};
};

}  // namespace tallowmere
