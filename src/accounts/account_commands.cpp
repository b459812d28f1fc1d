#include "accounts/fund_screens.h"
#include "accounts/new_account.h"
#include "accounts/other_screens.h"
#include "base/commands.h"
#include "base/repaint.h"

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

void AddAccountRedraws(RedrawTable& table)
{
    table[2] = ShowFundAccounts;
    table[11] = ShowBonds;
    table[17] = ShowBanks;
    table[18] = ShowStocks;
}

}  // namespace tallowmere
