#include "accounts/account_maintenance.h"
#include "accounts/fund_screens.h"
#include "accounts/new_account.h"
#include "accounts/other_screens.h"
#include "accounts/portfolio_summary_commands.h"
#include "view/commands.h"
#include "resources/command_numbers.h"

namespace tallowmere {

void AddAccountCommands(CommandTable& table)
{
    table[kMutualFundsCommand] = ShowFundGroups;
    table[kBondsCommand] = OpenBonds;
    table[kStocksCommand] = OpenStocks;
    table[kBanksCommand] = OpenBanks;
    table[kAccountsScreenCommand] = ShowCurrentSet;
    table[kNewAccountCommand] = EnterNewAccount;
    table[kDeleteAccountCommand] = DeleteAccount;
    table[kSortAccountsCommand] = ExchangeAccounts;
    table[kCancelLastTransactionCommand] = CancelLastTransaction;
    table[kStockSplitCommand] = StockSplit;
    table[kPortfolioSummaryCommand] = SummaryThisPortfolio;
    table[kAllPortfoliosSummaryCommand] = SummaryAllPortfolios;
}

}  // namespace tallowmere
