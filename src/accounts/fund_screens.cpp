/*
 * Builds the screens that lead from the fund groups to their accounts, and the set choice for the
 * capital-gains methods. Each screen clears the window, draws its text and hands a list screen to
 * SetListScreen. A click on a row then calls back with the row's 1-based number, which indexes the
 * copy of the rows captured when the list was built. The chosen account set lives in
 * ctx.shell.currentSet: selectFundGroup sets it and prepares its files before ShowFundAccounts
 * reads it, and ShowCurrentSet redraws whatever it holds. screenState is reset to kNoScreen when a
 * screen starts and is set again only once the account screen is complete.
 */
#include "accounts/fund_screens.h"

#include <utility>

#include "accounts/account_screen.h"
#include "accounts/other_screens.h"
#include "accounts/screen_parts.h"
#include "accounts/valuation.h"
#include "config/configuration_file.h"
#include "config/derived_values.h"
#include "resources/command_numbers.h"
#include "view/commands.h"
#include "view/list_screen.h"
#include "view/context.h"
#include "view/entry.h"
#include "base/numbers.h"
#include "view/screen_text.h"
#include "storage/account_files.h"

namespace tallowmere {

namespace {

std::vector<SelectedGroup> selectedGroupsByName(const Context& ctx)
{
    return SortGroupsByName(ctx.home().selectedGroups());
}

}  // namespace

std::vector<SelectedGroup> SortGroupsByName(std::vector<SelectedGroup> groups)
{
    // Each later name smaller than the one at position i is swapped in, so after pass i the
    // smallest remaining name sits at i: ["b","c","a"] becomes ["a","c","b"] after pass 0 and
    // ["a","b","c"] after pass 1.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        for (std::size_t j = i + 1; j < groups.size(); ++j) {
            if (groups[j].name < groups[i].name)
                std::swap(groups[i], groups[j]);
        }
    }
    return groups;
}

namespace {

// A row of the group list was clicked: makes its group the current account set
// (creating the group's files when missing) and shows its account screen. A row
// past the list shows the list again.
void selectFundGroup(Context& ctx, const BrokerageMenuOpener& openBrokerage, const std::vector<SelectedGroup>& list,
                     int row)
{
    // Rows are 1-based, so row 0 or any row past the last group is off the list.
    const bool onList = row >= 1 && row <= static_cast<int>(list.size());
    // The brokerage groups hold no accounts: their row opens the brokerage menu.
    if (onList && IsBrokerageGroup(list[static_cast<std::size_t>(row - 1)].number)) {
        openBrokerage(ctx, list[static_cast<std::size_t>(row - 1)].number);
        return;
    }
    SetListScreen(ctx, nullptr);
    if (!onList) {
        ShowFundGroups(ctx, openBrokerage);
        return;
    }
    const SetCode set = FundGroupSet(list[static_cast<std::size_t>(row - 1)].number);
    // The current set is stored before the files are prepared and the screen drawn, because
    // ShowFundAccounts takes the set from ctx.shell.currentSet.
    ctx.shell.currentSet = set;
    PrepareAccountSet(ctx.portfolio(), set);
    ShowFundAccounts(ctx);
}

}  // namespace

void ShowFundGroups(Context& ctx, const BrokerageMenuOpener& openBrokerage)
{
    ctx.shell.screenState = kNoScreen;
    ClearScreen(ctx);
    ShowDateTime(ctx);
    // The configuration is loaded before the groups are read, so the list follows the
    // configuration as it stands now.
    LoadConfiguration(ctx.home());
    ShowPortfolioTitle(ctx, "D E M O");
    ShowText(ctx, "MUTUAL FUNDS : ", 100, 100, 2);
    std::vector<SelectedGroup> groups = selectedGroupsByName(ctx);
    // The callback keeps its own copy of the sorted groups, so a row number maps to the name drawn
    // on that row.
    auto list = std::make_shared<ChoiceListScreen>(
        kChooseFundGroup, 150, 2, [openBrokerage, groups](Context& picked, int row) {
            selectFundGroup(picked, openBrokerage, groups, row);
        });
    for (const SelectedGroup& group : groups)
        list->addChoice(group.name);
    list->drawRows(ctx);
    ShowTextIn(ctx, kRed, "Click on the desired Fund", 100, 650, 2);
    SetListScreen(ctx, std::move(list));
}

void ShowFundAccounts(Context& ctx)
{
    // Does nothing when no set is current or when the current set is not a fund group.
    if (!ctx.shell.currentSet || !IsFundGroupSet(*ctx.shell.currentSet))
        return;
    const SetCode fundSet = *ctx.shell.currentSet;
    // The state stays at kNoScreen until the screen is complete, so an early return through
    // RefuseDate does not mark a fund account screen as shown.
    ctx.shell.screenState = kNoScreen;
    ClearScreen(ctx);
    ctx.shell.lastScreenMark = kAccountScreenMark;

    const std::string& groupName = ctx.home().groupName(GroupNumber(fundSet));
    ShowPortfolioTitle(ctx, "D  E  M  O");
    ShowText(ctx, "ACCOUNT SCREEN :   " + groupName, 80, 30, 2);
    constexpr std::pair<const char*, int> kHeadings[] = {{"No", 2},      {"Fund", 40},   {"Description", 150},
                                                         {"Acct. #", 340}, {"Code", 480}, {"Shares", 560},
                                                         {"Yield", 680}, {"Price", 780}, {"Value", 880}};
    for (const auto& [heading, x] : kHeadings)
        ShowText(ctx, heading, x, 100, 2);

    AccountSet set = ReadAccountSet(ctx.portfolio(), fundSet);
    if (!set.unreadableDates.empty()) {
        // A start date that cannot be read: the date message takes the screen.
        RefuseDate(ctx);
        return;
    }
    // Letter, fund, description, account number, code, then the value columns
    // shares, yield and price, which a click changes, and the value.
    auto screen = std::make_shared<AccountListScreen>(
        kPickFundAccount, 120, 40,
        std::vector<ListColumn>{{10, 0}, {50, 0}, {100, 0}, {340, 0}, {490, 0}, {560, 110}, {670, 80}, {750, 130},
                                {840, 0}},
        std::move(set));
    // The total is the sum of ShareValue over every account listed, added in the order of the set.
    double total = 0;
    for (const Account& account : screen->set().accounts) {
        const double value = ShareValue(account);
        total += value;
        // Widths on the printed copy: 3, 5, 18, 14, 6, then 10/2, 6/2, 7/2, 10/2.
        screen->addRow({TextCell(account.letter, 3), TextCell(account.detail, 5), TextCell(account.description, 18),
                        TextCell(account.identification, 14), TextCell(account.line6, 6),
                        NumberCell(account.quantity, ValueKind::Quantity, 8, 10, 2),
                        NumberCell(account.rate, ValueKind::Yield, 6, 6, 2),
                        NumberCell(account.price, ValueKind::Price, 7, 7, 2), MoneyCell(ctx, value, 10, 2)});
    }
    screen->drawRows(ctx);
    ShowText(ctx, "TOTAL VALUE =  " + TotalText(ctx, total), 600, 5, 2);
    const char* label = ctx.shell.largeScreen ? "Last update       :  " : "Last update :  ";
    ShowText(ctx, label + screen->set().lastUpdate, 600, 35, 2);
    ctx.shell.accountMenu = AccountMenu::FundGroup;
    PrintListCopy(ctx, "          ACCOUNT SCREEN : " + groupName,
                  {" NO  FUND    DESCRIPTION        ACCT. #   CODE  SHARES   YIELD  PRICE   VALUE"}, *screen);
    SetListScreen(ctx, std::move(screen));
    ctx.shell.screenState = kFundAccountScreen;
}

void ShowCurrentSet(Context& ctx)
{
    if (!ctx.shell.currentSet)
        return;
    const SetCode code = *ctx.shell.currentSet;
    // Each branch measures the window before drawing; a bank set matches no branch, so nothing is
    // measured or drawn.
    if (IsFundGroupSet(code)) {
        MeasureClient(ctx);
        ShowFundAccounts(ctx);
    } else if (code == SetCode::Stocks) {
        MeasureClient(ctx);
        ShowStocks(ctx);
    } else if (code == SetCode::Bonds) {
        MeasureClient(ctx);
        ShowBonds(ctx);
    }
}

void ShowSetChoice(Context& ctx, SetChoiceFunction onPick)
{
    ctx.ports.screen.bringToTop();
    ClearScreen(ctx);
    ShowText(ctx, "SELECT THE SECURITIES FOR AVERAGING / IDENTIFICATION:", 100, 100, 2);
    // Brokerage groups are dropped before sorting, so they never appear in this list.
    std::vector<SelectedGroup> groups;
    for (SelectedGroup& group : ctx.home().selectedGroups()) {
        if (!IsBrokerageGroup(group.number))
            groups.push_back(std::move(group));
    }
    std::vector<SetChoice> choices;
    for (const SelectedGroup& group : SortGroupsByName(std::move(groups)))
        choices.push_back({FundGroupSet(group.number), group.name});
    choices.push_back({SetCode::Stocks, "Stocks"});
    choices.push_back({SetCode::Bonds, "Bonds"});
    // This last row carries no code; onPick is called with it like any other row.
    choices.push_back({std::nullopt, "Exit this procedure"});
    auto list = std::make_shared<ChoiceListScreen>(
        kChooseGainsSet, 150, 1, [choices, onPick = std::move(onPick)](Context& picked, int row) {
            if (row >= 1 && row <= static_cast<int>(choices.size()))
                onPick(picked, choices[static_cast<std::size_t>(row - 1)]);
        });
    for (const SetChoice& choice : choices)
        list->addChoice(choice.name);
    list->drawRows(ctx);
    ShowTextIn(ctx, kRed, "Click on the desired Fund", 100, 600, 1);
    SetListScreen(ctx, std::move(list));
}

}  // namespace tallowmere
