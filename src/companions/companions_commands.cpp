// The commands of the "Quotes" menu that belong to the securities listing.
#include "view/commands.h"
#include "companions/companion_launch.h"
#include "companions/securities_listing.h"
#include "resources/command_numbers.h"

namespace tallowmere {

void AddCompanionsCommands(CommandTable& table)
{
    table[kNewListingCommand] = NewListing;
    table[kCorrectListingCommand] = CorrectListing;
    table[kChangeSymbolsCommand] = ChangeSymbols;
    AddLaunchCommands(table);
}

}  // namespace tallowmere
