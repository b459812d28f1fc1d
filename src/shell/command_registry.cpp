/*
 * Builds the run's command table by letting each subsystem add its commands in turn, handing each
 * the part of SubsystemStates it works on; most of them share the telephone state.
 */
#include "shell/command_registry.h"

#include "accounts/account_commands.h"
#include "companions/companions_commands.h"
#include "reports/report_commands.h"
#include "shell/configuration_dialog.h"
#include "shell/portfolio_commands.h"
#include "shell/shell_commands.h"
#include "telephone/brokerage_menu.h"
#include "telephone/telephone_commands.h"
#include "utilities/printer_commands.h"

namespace tallowmere {

CommandTable BuildCommandTable(SubsystemStates& states)
{
    TelephoneState& telephone = states.telephone;
    CommandTable table;
    AddShellCommands(table, telephone);
    AddPortfolioCommands(table, states.configurationDialog, telephone);
    AddReportCommands(table, states.reports);
    // The account commands get a callback that opens the brokerage menu for a group; it captures
    // telephone by reference, so states must outlive the table, and a group BrokerageOfGroup
    // rejects opens nothing.
    AddAccountCommands(table, [&telephone](Context& ctx, int group) {
        Brokerage brokerage = Brokerage::Fidelity;
        if (BrokerageOfGroup(group, brokerage))
            ShowBrokerageMenu(ctx, telephone, brokerage);
    });
    AddUtilityCommands(table);
    AddTelephoneCommands(table, telephone);
    AddConfigurationCommands(table, states.configurationDialog, telephone);
    AddCompanionsCommands(table, states.companions, telephone);
    return table;
}

}  // namespace tallowmere
