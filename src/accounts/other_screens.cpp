#include "accounts/other_screens.h"

#include <string>
#include <utility>
#include <vector>

#include "accounts/printed_screens.h"
#include "accounts/screen_parts.h"
#include "accounts/valuation.h"
#include "base/commands.h"
#include "base/context.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "base/screen_text.h"
#include "storage/account_files.h"

namespace tallowmere {

namespace {

struct Heading {
    const char* text;
    int x;
};

struct ScreenLayout {
    int pickMode;
    int setCode;
    int screenState;
    const char* title;
    int headingY;
};

constexpr ScreenLayout kBondScreen{3, kBondSet, 11, "ACCOUNT SCREEN :  Bonds", 60};
constexpr ScreenLayout kStockScreen{2, kStockSet, 18, "ACCOUNT SCREEN :   Stock Market", 80};
constexpr ScreenLayout kBankScreen{4, kBankSet, 17, "ACCOUNT SCREEN :   Banking", 100};

constexpr Heading kBondHeadings[] = {{"No", 1},       {"Description", 60}, {"Symbol", 220},
                                     {"Purchased", 310}, {"Matures", 440},  {"Bonds", 570},
                                     {"Rate", 670},    {"Price", 770},      {"Value", 890}};
constexpr Heading kStockHeadings[] = {{"No", 2},       {"Description", 100}, {"Symbol", 340}, {"Shares", 560},
                                      {"Dividend", 660}, {"Price", 780},       {"Value", 880}};
constexpr Heading kBankHeadings[] = {{"No", 2},       {"Type", 50},   {"Description", 130}, {"Matures", 340},
                                     {"Deposit", 490}, {"Yield", 630}, {"Purchased", 710},  {"Value", 880}};

template <std::size_t N>
void beginScreen(Context& ctx, const ScreenLayout& layout, const Heading (&headings)[N])
{
    ctx.shell.pickMode = layout.pickMode;
    ctx.accounts.currentSet = layout.setCode;
    ctx.shell.lastScreenMark = 0;
    ctx.shell.screenState = 0;
    ClearScreen(ctx);
    ShowPortfolioTitle(ctx, "D  E  M  O");
    ShowText(ctx, layout.title, 80, 30, 2);
    for (const Heading& heading : headings)
        ShowText(ctx, heading.text, heading.x, layout.headingY, 2);
}

// Reads the set into ctx.accounts.set, creating it first when its holdings file
// is missing. False when a date could not be read (its message is showing).
bool readSet(Context& ctx, int setCode)
{
    PrepareAccountSet(ctx, setCode);
    ctx.shell.errorFlag = 0;
    ctx.accounts.set = ReadAccountSet(ctx, setCode);
    ctx.shell.rowCount = static_cast<int>(ctx.accounts.set.accounts.size());
    if (ctx.shell.errorFlag == 0)
        return true;
    ctx.shell.pickMode = 0;
    return false;
}

void finishScreen(Context& ctx, const ScreenLayout& layout, double total)
{
    ShowText(ctx, "TOTAL VALUE = " + MoneyText(ctx, total), 600, 5, 2);
    const char* label = ctx.shell.largeScreen ? "Last update      :  " : "Last update : ";
    ShowText(ctx, label + ctx.accounts.set.lastUpdate, 600, 35, 2);
    ctx.shell.screenState = layout.screenState;
}

// The menu of the three screens: no telephone commands and nothing to cancel,
// but accounts can be sorted, entered and deleted.
void adjustMenu(Context& ctx)
{
    for (int command : {221, 2221, 2222, 2223, 2224, 2225, 2226, 2227, 242})
        EnableCommand(ctx, command, false);
    for (int command : {241, 244, 245})
        EnableCommand(ctx, command, true);
}

// Bonds bought lately carry "1" on line 2 for 90 days; the account file is
// rewritten once any mark was seen, so that expired marks disappear from it.
void applyRecentPurchaseRule(Context& ctx, AccountSet& set)
{
    bool marked = false;
    for (Account& account : set.accounts) {
        if (account.detail != kRecentPurchaseMark)
            continue;
        marked = true;
        const int age = DateAge(ctx, account.line5);
        if (ctx.shell.errorFlag == 0 && RecentPurchaseExpired(age))
            account.detail.clear();
    }
    if (marked)
        WriteAccountFile(ctx, set);
}

bool inReportMode(const Context& ctx)
{
    return ctx.accounts.reportMode == kSummaryReportMode || ctx.accounts.reportMode == kBudgetReportMode;
}

}  // namespace

void OpenBonds(Context& ctx)
{
    MeasureClient(ctx);
    adjustMenu(ctx);
    for (int command : {231, 232, 233})
        EnableCommand(ctx, command, true);
    ShowBonds(ctx);
}

void OpenStocks(Context& ctx)
{
    MeasureClient(ctx);
    adjustMenu(ctx);
    for (int command : {231, 232})
        EnableCommand(ctx, command, true);
    ShowStocks(ctx);
}

void OpenBanks(Context& ctx)
{
    MeasureClient(ctx);
    adjustMenu(ctx);
    EnableCommand(ctx, 232, false);
    ShowBanks(ctx);
}

void ShowBonds(Context& ctx)
{
    if (inReportMode(ctx)) {
        ctx.accounts.currentSet = kBondSet;
        if (readSet(ctx, kBondSet))
            applyRecentPurchaseRule(ctx, ctx.accounts.set);
        return;
    }
    beginScreen(ctx, kBondScreen, kBondHeadings);
    if (!readSet(ctx, kBondSet))
        return;
    AccountSet& set = ctx.accounts.set;
    applyRecentPurchaseRule(ctx, set);

    const int top = ctx.shell.largeScreen ? 75 : 65;
    std::vector<double> values;
    double total = 0;
    int row = 0;
    for (const Account& account : set.accounts) {
        const int y = top + 25 * ++row;
        const double value = BondValue(account);
        values.push_back(value);
        const bool swiss = IsSwissBond(account);
        if (!swiss)
            total += value;
        ShowText(ctx, account.letter, 10, y, 1);
        ShowText(ctx, account.description, 40, y, 1);
        ShowText(ctx, account.identification, 250, y, 1);
        ShowText(ctx, account.line5, 310, y, 1);
        const int sinceMaturity = DateAge(ctx, account.line6);
        const bool near = ctx.shell.errorFlag == 0 && MaturityIsNear(sinceMaturity);
        ShowTextIn(ctx, near ? kRed : kBlack, account.line6, 440, y, 1);
        ShowText(ctx, FormatFixed(account.quantity, 8, 2), 550, y, 1);
        ShowText(ctx, FormatFixed(account.rate, 6, 2), 660, y, 1);
        ShowText(ctx, FormatFixed(account.price, 7, 2), 750, y, 1);
        const std::string money = MoneyText(ctx, value);
        ShowText(ctx, swiss ? SwissFrancText(money) : money, 840, y, 1);
    }
    finishScreen(ctx, kBondScreen, total);
    PrintBondScreen(ctx, set, values);
}

void ShowStocks(Context& ctx)
{
    beginScreen(ctx, kStockScreen, kStockHeadings);
    if (!readSet(ctx, kStockSet))
        return;
    const AccountSet& set = ctx.accounts.set;
    std::vector<double> values;
    double total = 0;
    int row = 0;
    for (const Account& account : set.accounts) {
        const int y = 95 + 30 * ++row;
        const double value = ShareValue(account);
        values.push_back(value);
        total += value;
        ShowText(ctx, account.letter, 10, y, 1);
        ShowText(ctx, account.description, 110, y, 1);
        ShowText(ctx, account.identification, 340, y, 1);
        ShowText(ctx, FormatFixed(account.quantity, 8, 2), 530, y, 1);
        ShowText(ctx, FormatFixed(account.rate, 6, 2), 670, y, 1);
        ShowText(ctx, FormatFixed(account.price, 7, 2), 750, y, 1);
        ShowText(ctx, MoneyText(ctx, value), 840, y, 1);
    }
    finishScreen(ctx, kStockScreen, total);
    PrintStockScreen(ctx, set, values);
}

void ShowBanks(Context& ctx)
{
    beginScreen(ctx, kBankScreen, kBankHeadings);
    if (!readSet(ctx, kBankSet))
        return;
    const AccountSet& set = ctx.accounts.set;
    const double exchangeRate = ctx.accounts.exchangeRate;
    std::vector<double> values;
    double total = 0;
    int row = 0;
    for (const Account& account : set.accounts) {
        const int y = 120 + 40 * ++row;
        // A purchase date that cannot be read shows the date message; the value
        // is then taken as of today.
        const double value = BankValue(account.quantity, account.rate, DateAge(ctx, account.date));
        values.push_back(value);
        const bool swiss = IsSwissBankAccount(account);
        if (!swiss)
            total += value;
        else if (exchangeRate > 0)
            total += value / exchangeRate;
        ShowText(ctx, account.letter, 10, y, 1);
        ShowText(ctx, account.detail, 50, y, 1);
        ShowText(ctx, account.description, 110, y, 1);
        ShowText(ctx, account.identification, 330, y, 1);
        ShowText(ctx, FormatFixed(account.quantity, 8, 2), 480, y, 1);
        ShowText(ctx, FormatFixed(account.rate, 6, 2), 620, y, 1);
        ShowText(ctx, account.date.substr(0, 8), 730, y, 1);
        const std::string money = MoneyText(ctx, value);
        ShowText(ctx, swiss ? SwissFrancText(money) : money, 830, y, 1);
    }
    finishScreen(ctx, kBankScreen, total);
    PrintBankScreen(ctx, set, values);
}

}  // namespace tallowmere
