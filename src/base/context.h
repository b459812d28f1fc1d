// The one object that holds the state of a run, grouped by the subsystem that
// owns it, together with the platform services. Every operation takes it; there
// is no other process-wide state, so a test makes a fresh one.
#pragma once

#include "accounts/accounts_state.h"
#include "companions/companions_state.h"
#include "config/configuration.h"
#include "platform/ports.h"
#include "reports/reports_state.h"
#include "base/shell_state.h"
#include "shell/configuration_state.h"
#include "storage/storage_state.h"
#include "telephone/telephone_state.h"
#include "utilities/utilities_state.h"

namespace tallowmere {

struct Context {
    explicit Context(Ports ports)
        : ports(ports)
    {
        shell.groupTable = InitialGroupTable();
    }

    Ports ports;
    ShellState shell;
    ConfigState config;
    StorageState storage;
    UtilitiesState utilities;
    ReportsState reports;
    AccountsState accounts;
    TelephoneState telephone;
    CompanionsState companions;
    ConfigurationDialogState configurationDialog;
};

}  // namespace tallowmere
