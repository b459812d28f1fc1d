#include "accounts/fund_screens.h"
#include "accounts/new_account.h"
#include "accounts/other_screens.h"
#include "base/commands.h"

namespace tallowmere {

void AddAccountCommands(CommandTable& table)
{
    table[110] = ShowFundGroups;
    table[121] = OpenBonds;
    table[122] = OpenStocks;
    table[123] = OpenBanks;
    table[231] = ShowCurrentSet;
    table[244] = EnterNewAccount;
}

}  // namespace tallowmere
