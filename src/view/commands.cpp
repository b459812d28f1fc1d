#include "view/commands.h"

#include <algorithm>
#include <array>

#include "resources/menu_resource.h"
#include "view/context.h"
#include "resources/command_numbers.h"

namespace tallowmere {

CommandTable BuildCommandTable()
{
    CommandTable table;
    AddShellCommands(table);
    AddPortfolioCommands(table);
    AddReportCommands(table);
    AddAccountCommands(table);
    AddUtilityCommands(table);
    AddTelephoneCommands(table);
    AddConfigurationCommands(table);
    AddCompanionsCommands(table);
    return table;
}

void EnableCommand(Context& ctx, const CommandTable& table, int command, bool enabled)
{
    ctx.ports.menu.setEnabled(command, enabled && table.contains(command));
}

void EnableCommand(Context& ctx, int command, bool enabled)
{
    ctx.ports.menu.setEnabled(command, enabled && ctx.shell.commands && ctx.shell.commands->contains(command));
}

void ApplyInitialMenuState(Context& ctx, const CommandTable& table)
{
    // Open portfolio 1, exit, the two portfolio summaries, stock split and help.
    constexpr std::array kUsableAtStart{kOpenPortfolio1Command, kExitCommand, kPortfolioSummaryCommand, kAllPortfoliosSummaryCommand, kStockSplitCommand, kHelpContentsCommand, kHelpSearchCommand, kHelpOnHelpCommand, kAboutCommand};
    for (int command : MenuCommandNumbers()) {
        const bool usable = std::find(kUsableAtStart.begin(), kUsableAtStart.end(), command) != kUsableAtStart.end();
        EnableCommand(ctx, table, command, usable);
    }
}

}  // namespace tallowmere
