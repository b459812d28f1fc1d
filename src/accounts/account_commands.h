// The commands of the account screens, the summary and account maintenance.
#pragma once

#include "accounts/fund_screens.h"
#include "view/commands.h"

namespace tallowmere {

// `openBrokerage` is what a click on a brokerage group of the group list opens.
void AddAccountCommands(CommandTable& table, BrokerageMenuOpener openBrokerage);

}  // namespace tallowmere
