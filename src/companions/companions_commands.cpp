// The commands of the "Quotes" menu: the securities listing and the companion
// programs.
#include "companions/companions_commands.h"

#include "view/commands.h"
#include "companions/companion_launch.h"
#include "companions/securities_listing.h"
#include "resources/command_numbers.h"

namespace tallowmere {

void AddCompanionsCommands(CommandTable& table, CompanionsState& companions, TelephoneState& telephone)
{
    table.add(kNewListingCommand, NewListing, "quotes-listing");
    table.add(kCorrectListingCommand, CorrectListing, "quotes-listing");
    table.add(kChangeSymbolsCommand, ChangeSymbols, "quotes-listing");
    AddLaunchCommands(table, companions, telephone);
}

}  // namespace tallowmere
