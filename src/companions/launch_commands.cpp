#include "view/commands.h"
#include "companions/companion_launch.h"
#include "resources/command_numbers.h"

namespace tallowmere {

void AddLaunchCommands(CommandTable& table)
{
    table[kDownloadQuotesCommand] = StartQuotes;
    table[kPlottingCommand] = StartPlotting;
    table[kTransactionsCommand] = StartTransactionEntry;
}

}  // namespace tallowmere
