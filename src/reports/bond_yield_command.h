// Command 130, the bond yield calculator: the settings dialog, the entry of up to
// a hundred bonds, the listing and the offer of more calculations.
#pragma once

#include "reports/reports_state.h"

namespace tallowmere {

struct Context;

void bondYieldCommand(Context& ctx, ReportsState& reports);

}  // namespace tallowmere
