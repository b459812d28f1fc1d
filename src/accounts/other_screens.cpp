/*
 * Draws the bond, stock and bank account screens, each in the same order. beginScreen clears the
 * window, draws the title and headings, and makes the set current. readSet reads the holdings, and
 * each account then becomes one row of an AccountListScreen while its value is added to the total.
 * A printed copy is made, and finishScreen draws the rows, total and last update and hands the
 * list to the shell. If the set cannot be read, the screen keeps only its title and headings and
 * its state stays kNoScreen, so clicks are not taken as picks. The Open commands measure the
 * window and choose the menu before drawing.
 */
#include "accounts/other_screens.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "accounts/account_screen.h"
#include "accounts/bond_set.h"
#include "accounts/screen_parts.h"
#include "accounts/valuation.h"
#include "view/commands.h"
#include "view/context.h"
#include "view/entry.h"
#include "view/list_screen.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "view/screen_text.h"
#include "platform/clock.h"
#include "resources/command_numbers.h"
#include "storage/account_files.h"

namespace tallowmere {

namespace {

// One column heading: its text and its x position, drawn at the layout's heading height.
struct Heading {
    const char* text;
    int x;
};

// What differs between the three screens: the set made current, the screen state set once drawing
// is done, the title and the height of the headings.
struct ScreenLayout {
    SetCode setCode;
    ScreenState screenState;
    const char* title;
    int headingY;
};

constexpr ScreenLayout kBondLayout{SetCode::Bonds, kBondScreen, "ACCOUNT SCREEN :  Bonds", 60};
constexpr ScreenLayout kStockLayout{SetCode::Stocks, kStockScreen, "ACCOUNT SCREEN :   Stock Market", 80};
constexpr ScreenLayout kBankLayout{SetCode::Banks, kBankScreen, "ACCOUNT SCREEN :   Banking", 100};

// Heading positions are only for the drawn headings; the rows take their positions from the
// ListColumn lists in the Show functions.
constexpr Heading kBondHeadings[] = {{"No", 1},       {"Description", 60}, {"Symbol", 220},
                                     {"Purchased", 310}, {"Matures", 440},  {"Bonds", 570},
                                     {"Rate", 670},    {"Price", 770},      {"Value", 890}};
constexpr Heading kStockHeadings[] = {{"No", 2},       {"Description", 100}, {"Symbol", 340}, {"Shares", 560},
                                      {"Dividend", 660}, {"Price", 780},       {"Value", 880}};
constexpr Heading kBankHeadings[] = {{"No", 2},       {"Type", 50},   {"Description", 130}, {"Matures", 340},
                                     {"Deposit", 490}, {"Yield", 630}, {"Purchased", 710},  {"Value", 880}};

// The screen state is reset here and set again only by finishScreen, so a screen stopped by a
// refused date never reads as drawn.
template <std::size_t N>
void beginScreen(Context& ctx, const ScreenLayout& layout, const Heading (&headings)[N])
{
    ctx.shell.currentSet = layout.setCode;
    ctx.shell.lastScreenMark = kAccountScreenMark;
    ctx.shell.screenState = kNoScreen;
    ClearScreen(ctx);
    ShowPortfolioTitle(ctx, "D  E  M  O");
    ShowText(ctx, layout.title, 80, 30, 2);
    for (const Heading& heading : headings)
        ShowText(ctx, heading.text, heading.x, layout.headingY, 2);
}

// Reads the set, creating it first when its holdings file is missing; the bond
// set as ReadBondSet reads it. Nothing when a date could not be read (its
// message is showing).
std::optional<AccountSet> readSet(Context& ctx, SetCode setCode)
{
    PrepareAccountSet(ctx.portfolio(), setCode);
    AccountSet set =
        setCode == SetCode::Bonds ? ReadBondSet(ctx.portfolio()) : ReadAccountSet(ctx.portfolio(), setCode);
    // One unreadable date refuses the whole set; the date message is shown instead of any rows.
    if (set.unreadableDates.empty())
        return set;
    RefuseDate(ctx);
    return std::nullopt;
}

// Draws the rows, the total and the last update, and puts the list in charge of
// the clicks.
void finishScreen(Context& ctx, const ScreenLayout& layout, std::shared_ptr<AccountListScreen> screen,
                  double total)
{
    // The rows are drawn while the screen is still held here; only then is it moved to the shell,
    // and the state is set last.
    screen->drawRows(ctx);
    ShowText(ctx, "TOTAL VALUE = " + TotalText(ctx, total), 600, 5, 2);
    const char* label = ctx.shell.largeScreen ? "Last update      :  " : "Last update : ";
    ShowText(ctx, label + screen->set().lastUpdate, 600, 35, 2);
    SetListScreen(ctx, std::move(screen));
    ctx.shell.screenState = layout.screenState;
}

// A stored date shown as it is, or the marker in red when it cannot be read.
ListCell DateCell(const std::string& date, int printWidth, const ClockReading& today)
{
    // A date that DaysBefore cannot read shows a red marker on the window, while the printed copy
    // keeps the stored text. A blank date stays blank.
    ListCell cell = TextCell(date, printWidth);
    if (!date.empty() && !DaysBefore(date, today))
        cell = {ValueMarker(8), cell.printed, kRed};
    return cell;
}

// A maturity date, in red from shortly before the bond matures until shortly after.
ListCell MaturityCell(const std::string& date, int printWidth, const ClockReading& today)
{
    ListCell cell = DateCell(date, printWidth, today);
    // An empty maturity date means today, so it is drawn red.
    const std::optional<int> sinceMaturity = DateAge(date, today);
    // The red of a near maturity is laid over the cell, so a near date that reads is red with its
    // own text.
    if (sinceMaturity && MaturityIsNear(*sinceMaturity))
        cell.colour = kRed;
    return cell;
}

}  // namespace

void OpenBonds(Context& ctx)
{
    MeasureClient(ctx);
    ctx.shell.accountMenu = AccountMenu::Bonds;
    ShowBonds(ctx);
}

void OpenStocks(Context& ctx)
{
    MeasureClient(ctx);
    ctx.shell.accountMenu = AccountMenu::Stocks;
    ShowStocks(ctx);
}

void OpenBanks(Context& ctx)
{
    MeasureClient(ctx);
    ctx.shell.accountMenu = AccountMenu::Banks;
    ShowBanks(ctx);
}

void ShowBonds(Context& ctx)
{
    beginScreen(ctx, kBondLayout, kBondHeadings);
    std::optional<AccountSet> set = readSet(ctx, SetCode::Bonds);
    if (!set)
        return;

    const ClockReading today = ctx.ports.clock.now();
    // The nine ListColumn entries follow, in order, the nine cells that each row adds below.
    auto screen = std::make_shared<AccountListScreen>(
        kPickBond, ctx.shell.largeScreen ? 75 : 65, 25,
        std::vector<ListColumn>{{10, 0}, {40, 0}, {250, 0}, {310, 0}, {440, 0}, {550, 110}, {660, 90}, {750, 120},
                                {840, 0}},
        std::move(*set));
    double total = 0;
    for (const Account& account : screen->set().accounts) {
        const double value = BondValue(account);
        // Swiss bonds stay out of the total. Their value is shown in francs only when
        // ShowableAmount allows the amount.
        const bool swiss = IsSwissBond(account);
        if (!swiss)
            total += value;
        ListCell money = MoneyCell(ctx, value, 10, 2);
        if (swiss && ShowableAmount(value))
            money.shown = SwissFrancText(money.shown);
        // Widths on the printed copy: 3, 15, 6, 11, 11, then 10/2, 6/2, 7/2, 10/2.
        screen->addRow({TextCell(account.letter, 3), TextCell(account.description, 15),
                        TextCell(account.identification, 6), DateCell(account.line5, 11, today),
                        MaturityCell(account.line6, 11, today), NumberCell(account.quantity, ValueKind::Quantity, 8, 10, 2),
                        NumberCell(account.rate, ValueKind::Yield, 6, 6, 2),
                        NumberCell(account.price, ValueKind::Price, 7, 7, 2), money});
    }
    // The printed copy is made from the filled screen before finishScreen moves it to the shell.
    PrintListCopy(ctx, "          ACCOUNT SCREEN : Bonds",
                  {" NO  DESCRIPTION  SYMBOL  PURCHASED    MATURES     BONDS RATE   PRICE   VALUE"}, *screen);
    finishScreen(ctx, kBondLayout, std::move(screen), total);
}

void ShowStocks(Context& ctx)
{
    beginScreen(ctx, kStockLayout, kStockHeadings);
    std::optional<AccountSet> set = readSet(ctx, SetCode::Stocks);
    if (!set)
        return;
    auto screen = std::make_shared<AccountListScreen>(
        kPickStock, 95, 30,
        std::vector<ListColumn>{{10, 0}, {110, 0}, {340, 0}, {530, 140}, {670, 80}, {750, 130}, {840, 0}},
        std::move(*set));
    double total = 0;
    // Every stock counts in the total at its ShareValue; the stock screen has no Swiss case.
    for (const Account& account : screen->set().accounts) {
        const double value = ShareValue(account);
        total += value;
        // Widths on the printed copy: 3, 23, 14, six blanks and 10/2, 6/2, 7/2, 10/2.
        ListCell shares = NumberCell(account.quantity, ValueKind::Quantity, 8, 10, 2);
        shares.printed.insert(0, 6, ' ');
        screen->addRow({TextCell(account.letter, 3), TextCell(account.description, 23),
                        TextCell(account.identification, 14), shares,
                        NumberCell(account.rate, ValueKind::Yield, 6, 6, 2),
                        NumberCell(account.price, ValueKind::Price, 7, 7, 2), MoneyCell(ctx, value, 10, 2)});
    }
    PrintListCopy(ctx, "          ACCOUNT SCREEN : Stock Market",
                  {"                                                 DIVIDEND",
                   " NO      DESCRIPTION           SYMBOL      SHARES  YIELD   PRICE   VALUE"},
                  *screen);
    finishScreen(ctx, kStockLayout, std::move(screen), total);
}

void ShowBanks(Context& ctx)
{
    beginScreen(ctx, kBankLayout, kBankHeadings);
    std::optional<AccountSet> set = readSet(ctx, SetCode::Banks);
    if (!set)
        return;
    // One exchange rate and one clock reading serve every row.
    const double exchangeRate = ctx.shell.exchangeRate;
    const ClockReading today = ctx.ports.clock.now();
    // Line 6 is printed but not shown; the purchase date cannot be picked.
    auto screen = std::make_shared<AccountListScreen>(
        kPickBankAccount, 120, 40,
        std::vector<ListColumn>{{10, 0}, {50, 0}, {110, 0}, {330, 0}, {-1, 0}, {480, 140}, {620, 110}, {730, 0},
                                {830, 0}},
        std::move(*set));
    double total = 0;
    for (const Account& account : screen->set().accounts) {
        // A purchase date that cannot be read is marked, and the deposit valued as
        // of today; a rate no bank pays cannot be compounded and marks the value.
        const std::string purchased = account.date.substr(0, 8);
        const std::optional<int> age = DaysBefore(purchased, today);
        const double value = InValueRange(ValueKind::BankRate, account.rate)
            ? BankValue(account.quantity, account.rate, age.value_or(0))
            : std::numeric_limits<double>::quiet_NaN();
        const bool swiss = IsSwissBankAccount(account);
        // A Swiss deposit counts only when the exchange rate is positive, divided by it: 1000
        // francs at a rate of 1.25 add 800. It is left out otherwise.
        if (!swiss)
            total += value;
        else if (exchangeRate > 0)
            total += value / exchangeRate;
        ListCell money = MoneyCell(ctx, value, 8, 1);
        if (swiss && ShowableAmount(value))
            money.shown = SwissFrancText(money.shown);
        ListCell date = TextCell(purchased, 10);
        // A date that is present but cannot be read shows the red marker; an empty one stays
        // blank.
        if (!age && !purchased.empty())
            date = {ValueMarker(8), date.printed, kRed};
        // Widths on the printed copy: 3, 5, 18, 12, 6, then 9/2, 6/2, 10 and 8/1.
        screen->addRow({TextCell(account.letter, 3), TextCell(account.detail, 5), TextCell(account.description, 18),
                        TextCell(account.identification, 12), TextCell(account.line6, 6),
                        NumberCell(account.quantity, ValueKind::Quantity, 8, 9, 2),
                        NumberCell(account.rate, ValueKind::BankRate, 6, 6, 2), date, money});
    }
    PrintListCopy(ctx, "          ACCOUNT SCREEN : Banking ",
                  {" NO  TYPE    DESCRIPTION      MATURES        DEPOSIT  YIELD PURCHASED VALUE"}, *screen);
    finishScreen(ctx, kBankLayout, std::move(screen), total);
}

}  // namespace tallowmere
