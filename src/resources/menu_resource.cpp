/*
 * Builds the main menu tree once and answers questions about it. The helpers item, popup and
 * separator fill a MenuEntry in its member order (kind, text, command, entries), so popups and
 * separators carry command 0 and only popups have entries. MainMenu keeps the tree in a
 * function-local static built on first use. MenuCommandNumbers and MenuItemText walk that same
 * tree depth-first, in the order the entries are listed.
 */
#include "resources/menu_resource.h"
#include "resources/command_numbers.h"

namespace tallowmere {

namespace {

MenuEntry item(int command, std::string text)
{
    return {MenuEntry::Kind::Item, std::move(text), command, {}};
}

MenuEntry popup(std::string text, std::vector<MenuEntry> entries)
{
    return {MenuEntry::Kind::Popup, std::move(text), 0, std::move(entries)};
}

MenuEntry separator()
{
    return {MenuEntry::Kind::Separator, {}, 0, {}};
}

// The nesting of the braces is the nesting of the menu: the File popup holds Open...,
// Demonstration data and Printer... as sub-popups, and Reports holds Investment analysis, which in
// turn holds Portfolio summary. Separators appear only in File, Printer... and Help.
std::vector<MenuEntry> buildMainMenu()
{
    return {
        popup("&File",
              {popup("&Open...", {item(kOpenPortfolio1Command, "Portfolio #&1"), item(kOpenPortfolio2Command, "Portfolio #&2"), item(kOpenPortfolio3Command, "Portfolio #&3")}),
               popup("&Demonstration data", {item(kIncludeDemonstrationCommand, "&Include with program"), item(kRemoveDemonstrationCommand, "&Remove from program")}),
               popup("&Printer...", {item(kPrinterOnCommand, "Turn printer &on"), item(kPrinterOffCommand, "Turn printer of&f"), separator(),
                                     item(kPrintManualCommand, "Print &manual")}),
               separator(), item(kExitCommand, "&Exit this program")}),
        popup("&Investments", {item(kMutualFundsCommand, "&Mutual funds"), item(kBondsCommand, "&Bonds"), item(kStocksCommand, "&Stocks"),
                               item(kBanksCommand, "Ba&nks"), item(kTransactionsCommand, "&Transactions")}),
        popup("&Reports",
              {popup("&Capital gains calculation",
                     {item(kFirstInFirstOutCommand, "\"&First-in, first-out\""), item(kSpecificIdentificationCommand, "&Specific identification method"),
                      item(kCategoryAveragingCommand, "&Category averaging method")}),
               popup("&Investment analysis",
                     {popup("&Portfolio summary", {item(kPortfolioSummaryCommand, "&This portfolio only"), item(kAllPortfoliosSummaryCommand, "&All portfolios")}),
                      item(kBudgetCommand, "&Budget"), item(kAnnualIncomeCommand, "&Annual income")})}),
        popup("&Communication",
              {item(kDialHostCommand, "&Dial host computer"), item(kHangUpCommand, "&Hang-up telephone"),
               popup("Customized &dialing", {item(kCustomizedDialingCommand, "&Dialing"), item(kCustomizedSetupCommand, "&Setup"), item(kCustomizedCorrectionCommand, "&Correction")})}),
        popup("&Account info.", {item(kAccountBalanceCommand, "&Account balance"), item(kLastPurchaseCommand, "Last &purchase"),
                                 item(kLastSaleCommand, "Last &sale"), item(kSharePricesCommand, "S&hare prices"),
                                 item(kExchangeCommand, "&Exchange between accounts"), item(kBankTransferCommand, "&Transfer from bank"),
                                 item(kNextInstructionCommand, "&Next instruction")}),
        popup("&View", {item(kAccountsScreenCommand, "&Accounts screen"), item(kGainLossScreenCommand, "&Gain/Loss screen"),
                        item(kTransactionsLogCommand, "&Transactions' log")}),
        popup("&Utilities",
              {item(kPlottingCommand, "&Plotting"), item(kViewDataFilesCommand, "&View data files"), item(kDeleteDataFilesCommand, "&Delete data files"),
               popup("Delete Transactions' &log data",
                     {item(kDeleteAllLogRecordsCommand, "delete &all records"), item(kDeleteDividendRecordsCommand, "&dividents and Money Market")}),
               item(kArchiveDataFilesCommand, "&Archive all data files"), item(kProgramConfigurationCommand, "Program &configuration"),
               item(kSystemInformationCommand, "&System information")}),
        popup("Ca&lculations", {item(kBondYieldCommand, "&Yield of bonds"), item(kFinancialCalculationsCommand, "&Financial calculations"),
                                item(kRepeatCalculationCommand, "&Repeat calculation")}),
        popup("&Quotes", {item(kDownloadQuotesCommand, "&Download quotes "),
                          item(kImportStatementsCommand, "&Import statements"),
                          popup("&Listing of investments", {item(kNewListingCommand, "&New listing"),
                                                            item(kCorrectListingCommand, "&Correct existing listing")}),
                          item(kChangeSymbolsCommand, "&Change securities' symbols")}),
        popup("&Tools", {item(kNewAccountCommand, "&Enter new account"), item(kDeleteAccountCommand, "&Delete existing account"),
                         item(kSortAccountsCommand, "Sort &accounts"), item(kCancelLastTransactionCommand, "&Cancel last share transaction"),
                         item(kStockSplitCommand, "&Stock split"), item(kCoffermillCommand, "Data from &Coffermill")}),
        popup("&Help", {item(kHelpContentsCommand, "&Contents"), item(kHelpSearchCommand, "&Search for help on..."), item(kHelpOnHelpCommand, "&Help on help"),
                        separator(), item(kAboutCommand, "&About...")}),
    };
}

// Appends the command of each item and recurses into popups in place, so sub-menu commands appear
// where their popup stands; separators add nothing. For the File popup this gives the three
// open-portfolio commands, the two demonstration commands, printer on, printer off, print manual
// and then exit.
void collect(const std::vector<MenuEntry>& entries, std::vector<int>& numbers)
{
    for (const auto& entry : entries) {
        if (entry.kind == MenuEntry::Kind::Item)
            numbers.push_back(entry.command);
        else if (entry.kind == MenuEntry::Kind::Popup)
            collect(entry.entries, numbers);
    }
}

// Searches depth-first for the first Item with that command. Popups are only descended, never
// matched, so their command 0 is never found through them. When a number occurs twice, the one met
// first in menu order wins.
const MenuEntry* find(const std::vector<MenuEntry>& entries, int command)
{
    for (const auto& entry : entries) {
        if (entry.kind == MenuEntry::Kind::Item && entry.command == command)
            return &entry;
        if (entry.kind == MenuEntry::Kind::Popup) {
            if (const MenuEntry* found = find(entry.entries, command))
                return found;
        }
    }
    return nullptr;
}

}  // namespace

const std::vector<MenuEntry>& MainMenu()
{
    // The menu is built on the first call and kept for the program's life, so the returned
    // reference and any pointer that find hands out stay valid.
    static const std::vector<MenuEntry> menu = buildMainMenu();
    return menu;
}

std::vector<int> MenuCommandNumbers()
{
    // Builds a fresh vector on each call, with one entry per item, so a command listed twice
    // appears twice.
    std::vector<int> numbers;
    collect(MainMenu(), numbers);
    return numbers;
}

std::string MenuItemText(int command)
{
    const MenuEntry* entry = find(MainMenu(), command);
    // The text keeps its & marks: the first Open item gives "Portfolio #&1". A command with no
    // item gives an empty string.
    return entry ? entry->text : std::string();
}

}  // namespace tallowmere
