/*
 * Works out which menu commands are enabled, in three steps. MenuFactsOf reads plain facts from
 * the context, the telephone state and the companions state. EnabledCommands turns those facts
 * into command numbers without touching any port. UpdateMenu applies the result to every menu
 * item. Because the rule sits in EnabledCommands alone, it can be checked from a MenuFacts value.
 * EnabledCommands adds the account-screen commands last, through addAccountCommands.
 */
#include "shell/menu_state.h"

#include <array>

#include "companions/companion_launch.h"
#include "companions/companions_state.h"
#include "resources/command_numbers.h"
#include "resources/menu_resource.h"
#include "storage/portfolio_files.h"
#include "telephone/keypad_sequences.h"
#include "telephone/telephone_state.h"
#include "view/commands.h"
#include "view/context.h"

namespace tallowmere {

namespace {

// This set is the whole answer before the first opening and the base of every later answer. A
// command listed here is enabled in every state, as long as the command table has it.
constexpr std::array kUsableAtStart{kOpenPortfolio1Command, kExitCommand,        kPortfolioSummaryCommand,
                                    kAllPortfoliosSummaryCommand, kStockSplitCommand, kHelpContentsCommand,
                                    kHelpSearchCommand,    kHelpOnHelpCommand,  kAboutCommand};

// Usable from the first opening on, whatever is shown.
constexpr std::array kOpenedCommands{
    kMutualFundsCommand, kPlottingCommand, kBondsCommand, kStocksCommand, kBanksCommand, kBondYieldCommand,
    kCustomizedSetupCommand, kCustomizedCorrectionCommand, kBudgetCommand, kAnnualIncomeCommand,
    kViewDataFilesCommand, kDeleteDataFilesCommand, kDeleteAllLogRecordsCommand, kDeleteDividendRecordsCommand,
    kArchiveDataFilesCommand, kTransactionsCommand, kProgramConfigurationCommand, kFirstInFirstOutCommand,
    kSpecificIdentificationCommand, kCategoryAveragingCommand, kSystemInformationCommand, kTransactionsLogCommand,
    kChangeSymbolsCommand, kPrinterOnCommand, kPrinterOffCommand, kNewListingCommand, kCorrectListingCommand,
    kCoffermillCommand, kFinancialCalculationsCommand, kOpenPortfolio2Command, kOpenPortfolio3Command,
    kIncludeDemonstrationCommand, kRemoveDemonstrationCommand, kPrintManualCommand, kRepeatCalculationCommand};

// Only the two fund-group cases reach the dialling and call commands below. None returns at once,
// and Banks, Stocks and Bonds return after adding their own commands.
void addAccountCommands(const MenuFacts& facts, std::set<int>& enabled)
{
    const auto add = [&enabled](std::initializer_list<int> commands) { enabled.insert(commands); };
    switch (facts.accountMenu) {
    case AccountMenu::None:
        return;
    case AccountMenu::Banks:
        add({kSortAccountsCommand, kNewAccountCommand, kDeleteAccountCommand});
        return;
    case AccountMenu::Stocks:
    case AccountMenu::Bonds:
        add({kAccountsScreenCommand, kGainLossScreenCommand, kSortAccountsCommand, kNewAccountCommand,
             kDeleteAccountCommand});
        return;
    case AccountMenu::FundGroup:
        // Only the fund group's own screen can cancel its last transaction. It then falls through
        // to the commands it shares with the gain/loss report.
        enabled.insert(kCancelLastTransactionCommand);
        [[fallthrough]];
    case AccountMenu::FundGroupReport:
        add({kAccountsScreenCommand, kGainLossScreenCommand, kSortAccountsCommand, kNewAccountCommand,
             kDeleteAccountCommand});
        break;
    }
    // A fund group's screen: its service can be dialled (unless the quotes
    // program holds the modem port), and while the call to it is on, its keys
    // keyed.
    if (facts.modemConfigured && facts.toneDialling && !facts.quotesRunning)
        enabled.insert(kDialHostCommand);
    // The call commands need an open line to a group (calledGroup stays 0 otherwise) and that
    // group's set to be the one shown. With no set shown, the empty optional compares unequal and
    // nothing is added.
    if (facts.calledGroup == 0 || facts.currentSet != FundGroupSet(facts.calledGroup))
        return;
    const int group = facts.calledGroup;
    enabled.insert(kAccountBalanceCommand);
    if (facts.accountPicked)
        add({kLastPurchaseCommand, kLastSaleCommand});
    // Broker Cash gets the balance and, once an account is picked, the last purchase and sale, but
    // no prices, exchange or transfer.
    if (group != kBrokerCash)
        add({kSharePricesCommand, kExchangeCommand, kBankTransferCommand});
    if (group == kVanguard || group == kMerrillLynch || group == kBenham)
        enabled.insert(kNextInstructionCommand);
}

}  // namespace

// Each fact is read once here, so EnabledCommands needs no context or ports.
MenuFacts MenuFactsOf(const Context& ctx, const TelephoneState& telephone, const CompanionsState& companions)
{
    MenuFacts facts;
    facts.portfolioOpened = ctx.shell.portfolioState != PortfolioState::NotOpened;
    // Without a home, modemConfigured and toneDialling stay false, so neither dialling command is
    // offered.
    if (ctx.hasHome()) {
        const Configuration& values = ctx.home().configuration();
        facts.modemConfigured = values.modemPort != 0;
        // Tone dialling means exactly "ATDT". Any other prefix, lower-case "atdt" included, counts
        // as not tone.
        facts.toneDialling = values.dialPrefix == "ATDT";
    }
    facts.quotesInstalled = QuotesInstalled(ctx);
    // quotesRunning is a count here, and any positive count means the quotes program holds the
    // modem port.
    facts.quotesRunning = companions.quotesRunning > 0;
    facts.statementsInstalled = StatementsInstalled(ctx);
    facts.accountMenu = ctx.shell.accountMenu;
    facts.currentSet = ctx.shell.currentSet;
    // Unless the line is open, calledGroup stays 0, which switches off every call command in
    // addAccountCommands.
    if (telephone.lineState == kLineOpen)
        facts.calledGroup = telephone.calledGroup;
    facts.accountPicked = telephone.pickedAccount != 0;
    return facts;
}

std::set<int> EnabledCommands(const MenuFacts& facts)
{
    // Before the first opening the start set is returned as it is. No modem, quotes or account
    // fact can add to it.
    if (!facts.portfolioOpened)
        return {kUsableAtStart.begin(), kUsableAtStart.end()};
    std::set<int> enabled(kUsableAtStart.begin(), kUsableAtStart.end());
    enabled.insert(kOpenedCommands.begin(), kOpenedCommands.end());
    if (facts.modemConfigured)
        enabled.insert({kCustomizedDialingCommand, kHangUpCommand});
    // The quotes program reads a price file the user brings: no modem needed.
    if (facts.quotesInstalled)
        enabled.insert(kDownloadQuotesCommand);
    if (facts.statementsInstalled && !facts.quotesRunning)
        enabled.insert(kImportStatementsCommand);
    addAccountCommands(facts, enabled);
    return enabled;
}

void UpdateMenu(Context& ctx, const CommandTable& table, const TelephoneState& telephone,
                const CompanionsState& companions)
{
    const std::set<int> enabled = EnabledCommands(MenuFactsOf(ctx, telephone, companions));
    // Every item of the menu resource is set each time, so a command that left the set is greyed
    // again. Being in the set is not enough without a handler in the table.
    for (int command : MenuCommandNumbers())
        ctx.ports.menu.setEnabled(command, enabled.contains(command) && table.contains(command));
}

}  // namespace tallowmere
