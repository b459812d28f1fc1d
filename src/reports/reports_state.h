// Process-wide state of the reports and calculators: the settings that outlive
// one run of a calculator command.
#pragma once

#include "accounts/bond_yield.h"

namespace tallowmere {

struct ReportsState {
    // The "Moody's iteration" choice of the bond yield calculator, kept between runs.
    IterationMode iterationMode = IterationMode::Standard;
    // The kind of financial question, 1..6 in the order of the choice dialog; 10 is
    // added once its inputs are complete. 0 until a kind has been chosen.
    int calcChoice = 0;
};

}  // namespace tallowmere
