/*
 * Registers the four commands that start companion programs, each with its command number and a
 * name. Only the quotes command needs the companions and telephone state, so its lambda captures
 * both by reference, and they must outlive the table.
 */
#include "view/commands.h"
#include "companions/companion_launch.h"
#include "resources/command_numbers.h"

namespace tallowmere {

void AddLaunchCommands(CommandTable& table, CompanionsState& companions, TelephoneState& telephone)
{
    table.add(
        kDownloadQuotesCommand, [&companions, &telephone](Context& ctx) { StartQuotes(ctx, companions, telephone); },
        "quotes-listing");
    table.add(kPlottingCommand, StartPlotting, "plots-charts");
    table.add(kTransactionsCommand, StartTransactionEntry, "plots-transactions");
    table.add(kImportStatementsCommand, StartStatements, "statements");
}

}  // namespace tallowmere
