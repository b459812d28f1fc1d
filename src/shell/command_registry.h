// The run's command table, built from every subsystem's commands with the state
// each keeps between runs. The application owns that state; nothing else holds
// it.
#pragma once

#include "companions/companions_state.h"
#include "reports/reports_state.h"
#include "shell/configuration_state.h"
#include "telephone/telephone_state.h"
#include "view/commands.h"

namespace tallowmere {

struct SubsystemStates {
    TelephoneState telephone;
    ReportsState reports;
    CompanionsState companions;
    ConfigurationDialogState configurationDialog;
};

CommandTable BuildCommandTable(SubsystemStates& states);

}  // namespace tallowmere
