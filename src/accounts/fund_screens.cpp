#include "accounts/fund_screens.h"

#include <utility>

#include "accounts/other_screens.h"
#include "accounts/printed_screens.h"
#include "accounts/screen_parts.h"
#include "accounts/valuation.h"
#include "config/configuration_file.h"
#include "config/derived_values.h"
#include "base/commands.h"
#include "base/context.h"
#include "base/numbers.h"
#include "base/screen_text.h"
#include "storage/account_files.h"

namespace tallowmere {

namespace {

// Groups 16 and 18 keep brokerage details, not accounts; their screens belong
// to the brokerage commands.
constexpr int kFidelityBrokerage = 16;
constexpr int kVanguardBrokerage = 18;

bool isBrokerage(int group)
{
    return group == kFidelityBrokerage || group == kVanguardBrokerage;
}

int rowY(int row)
{
    return 120 + 40 * row;
}

std::vector<SelectedGroup> selectedGroupsByName(const Context& ctx)
{
    return SortGroupsByName(SelectedGroups(ctx.config.values.selection, ctx.shell.groupTable));
}

void enableFundScreenCommands(Context& ctx)
{
    const Configuration& values = ctx.config.values;
    EnableCommand(ctx, 221, values.dialPrefix == "ATDT" && values.modemPort != 0);
    for (int command : {231, 232, 241, 242, 244, 245})
        EnableCommand(ctx, command, true);
}

}  // namespace

std::vector<SelectedGroup> SortGroupsByName(std::vector<SelectedGroup> groups)
{
    for (std::size_t i = 0; i < groups.size(); ++i) {
        for (std::size_t j = i + 1; j < groups.size(); ++j) {
            if (groups[j].name < groups[i].name)
                std::swap(groups[i], groups[j]);
        }
    }
    return groups;
}

void ShowFundGroups(Context& ctx)
{
    ctx.shell.screenState = 0;
    ClearScreen(ctx);
    ctx.shell.rowCount = 0;
    ShowDateTime(ctx);
    LoadConfiguration(ctx);
    ShowPortfolioTitle(ctx, "D E M O");
    ShowText(ctx, "MUTUAL FUNDS : ", 100, 100, 2);
    ctx.accounts.groupList = selectedGroupsByName(ctx);
    int row = 0;
    for (const SelectedGroup& group : ctx.accounts.groupList)
        ShowText(ctx, group.name, 150, rowY(++row), 2);
    ShowTextIn(ctx, kRed, "Click on the desired Fund", 100, 650, 2);
    ctx.shell.pickMode = 5;
    ctx.shell.pickAction = 3;
}

void SelectFundGroup(Context& ctx, int row)
{
    const auto& list = ctx.accounts.groupList;
    const bool onList = row >= 1 && row <= static_cast<int>(list.size());
    // The brokerage screens are not part of the account screens; until they are
    // there, their rows leave the list as it is, still pickable.
    if (onList && isBrokerage(list[static_cast<std::size_t>(row - 1)].number))
        return;
    ctx.shell.pickMode = 0;
    ctx.shell.pickAction = 0;
    if (!onList) {
        ShowFundGroups(ctx);
        return;
    }
    const int group = list[static_cast<std::size_t>(row - 1)].number;
    ctx.accounts.currentSet = group;
    PrepareAccountSet(ctx, group);
    ShowFundAccounts(ctx);
}

void ShowFundAccounts(Context& ctx)
{
    const int group = ctx.accounts.currentSet;
    if (group < 1 || group > kGroupCount)
        return;
    ctx.shell.pickMode = 1;
    ctx.shell.screenState = 0;
    ClearScreen(ctx);
    ctx.shell.lastScreenMark = 0;

    const std::string& groupName = ctx.shell.groupTable[static_cast<std::size_t>(group)];
    ShowPortfolioTitle(ctx, "D  E  M  O");
    ShowText(ctx, "ACCOUNT SCREEN :   " + groupName, 80, 30, 2);
    constexpr std::pair<const char*, int> kHeadings[] = {{"No", 2},      {"Fund", 40},   {"Description", 150},
                                                         {"Acct. #", 340}, {"Code", 480}, {"Shares", 560},
                                                         {"Yield", 680}, {"Price", 780}, {"Value", 880}};
    for (const auto& [heading, x] : kHeadings)
        ShowText(ctx, heading, x, 100, 2);

    ctx.shell.errorFlag = 0;
    ctx.accounts.set = ReadAccountSet(ctx, group);
    if (ctx.shell.errorFlag != 0) {
        // A start date that cannot be read: the date message is on the screen.
        ctx.shell.pickMode = 0;
        return;
    }
    const AccountSet& set = ctx.accounts.set;
    std::vector<double> values;
    values.reserve(set.accounts.size());
    double total = 0;
    int row = 0;
    for (const Account& account : set.accounts) {
        const int y = rowY(++row);
        const double value = ShareValue(account);
        values.push_back(value);
        total += value;
        ShowText(ctx, account.letter, 10, y, 1);
        ShowText(ctx, account.detail, 50, y, 1);
        ShowText(ctx, account.description, 100, y, 1);
        ShowText(ctx, account.identification, 340, y, 1);
        ShowText(ctx, account.line6, 490, y, 1);
        ShowText(ctx, FormatFixed(account.quantity, 8, 2), 560, y, 1);
        ShowText(ctx, FormatFixed(account.rate, 6, 2), 670, y, 1);
        ShowText(ctx, FormatFixed(account.price, 7, 2), 750, y, 1);
        ShowText(ctx, MoneyText(ctx, value), 840, y, 1);
    }
    ctx.shell.rowCount = row;
    ShowText(ctx, "TOTAL VALUE =  " + MoneyText(ctx, total), 600, 5, 2);
    const char* label = ctx.shell.largeScreen ? "Last update       :  " : "Last update :  ";
    ShowText(ctx, label + set.lastUpdate, 600, 35, 2);
    enableFundScreenCommands(ctx);
    PrintFundScreen(ctx, groupName, set, values);
    ctx.shell.screenState = 2;
}

void ShowCurrentSet(Context& ctx)
{
    const int code = ctx.accounts.currentSet;
    if (code >= 1 && code <= kGroupCount) {
        MeasureClient(ctx);
        ShowFundAccounts(ctx);
    } else if (code == kStockSet) {
        MeasureClient(ctx);
        ShowStocks(ctx);
    } else if (code == kBondSet) {
        MeasureClient(ctx);
        ShowBonds(ctx);
    }
}

void ShowSetChoice(Context& ctx)
{
    ctx.ports.screen.bringToTop();
    ClearScreen(ctx);
    ShowText(ctx, "SELECT THE SECURITIES FOR AVERAGING / IDENTIFICATION:", 100, 100, 2);
    std::vector<SelectedGroup> groups;
    for (SelectedGroup& group : SelectedGroups(ctx.config.values.selection, ctx.shell.groupTable)) {
        if (!isBrokerage(group.number))
            groups.push_back(std::move(group));
    }
    ctx.accounts.setChoice = SortGroupsByName(std::move(groups));
    int row = 0;
    for (const SelectedGroup& group : ctx.accounts.setChoice)
        ShowText(ctx, group.name, 150, rowY(++row), 1);
    const int groupRows = row;
    for (const char* choice : {"Stocks", "Bonds", "Exit this procedure"})
        ShowText(ctx, choice, 150, rowY(++row), 1);
    ShowTextIn(ctx, kRed, "Click on the desired Fund", 100, 600, 1);
    ctx.shell.pickMode = 5;
    ctx.shell.pickAction = 8;
    ctx.shell.rowCount = groupRows;
}

}  // namespace tallowmere
