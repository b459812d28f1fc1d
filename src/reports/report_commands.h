// The commands of the reports and calculators; `reports` keeps the calculators'
// choices from one run to the next.
#pragma once

#include "reports/reports_state.h"
#include "view/commands.h"

namespace tallowmere {

void AddReportCommands(CommandTable& table, ReportsState& reports);

}  // namespace tallowmere
