/*
 * Registers the account screens' commands in a CommandTable: the investment sets, the current
 * account screen, account maintenance and the two portfolio summaries. Each entry ties a command
 * number to its handler and a topic text, which several commands share.
 */
#include "accounts/account_commands.h"

#include "accounts/account_maintenance.h"
#include "accounts/fund_screens.h"
#include "accounts/new_account.h"
#include "accounts/other_screens.h"
#include "accounts/portfolio_summary_commands.h"
#include "view/commands.h"
#include "resources/command_numbers.h"

namespace tallowmere {

void AddAccountCommands(CommandTable& table, BrokerageMenuOpener openBrokerage)
{
    // Only the mutual funds handler is a lambda, holding its own copy of openBrokerage so the
    // group list it shows can open a brokerage's menu when that group is clicked.
    table.add(
        kMutualFundsCommand, [openBrokerage](Context& ctx) { ShowFundGroups(ctx, openBrokerage); }, "mutual funds");
    table.add(kBondsCommand, OpenBonds, "Other investments");
    table.add(kStocksCommand, OpenStocks, "Other investments");
    table.add(kBanksCommand, OpenBanks, "Other investments");
    table.add(kAccountsScreenCommand, ShowCurrentSet, "transactions");
    table.add(kNewAccountCommand, EnterNewAccount, "account-maintenance");
    table.add(kDeleteAccountCommand, DeleteAccount, "account-maintenance");
    table.add(kSortAccountsCommand, ExchangeAccounts, "account-maintenance");
    table.add(kCancelLastTransactionCommand, CancelLastTransaction, "account-maintenance");
    table.add(kStockSplitCommand, StockSplit, "account-maintenance");
    table.add(kPortfolioSummaryCommand, SummaryThisPortfolio, "analysis of investments");
    table.add(kAllPortfoliosSummaryCommand, SummaryAllPortfolios, "analysis of investments");
}

}  // namespace tallowmere
