// The bond, stock and bank screens: positions, the valuation rules and their
// edge cases, Swiss-franc holdings, red maturity dates, the recent-purchase
// rule, the menu, printed copies, silent reading and repainting.
#include <gtest/gtest.h>

#include "accounts/bond_set.h"
#include "accounts/other_screens.h"
#include "accounts/valuation.h"
#include "accounts_fixture.h"
#include "view/repaint.h"
#include "view/printer_output.h"
#include "support/list_on_screen.h"

namespace tallowmere::testing {
namespace {

using OtherScreens = AccountsTest;

// The clock stands at 12-10-96. With this program's 365-day years and fixed
// month lengths, 12-10-95 is 365 days old, 01-08-97 lies 29 days ahead
// (-365 + 2 + 334) and 11-30-96 is 10 days old (30 - 20).

TEST(BankValue, CompoundsOverA365DayYear)
{
    struct Case {
        const char* name;
        double deposit;
        double rate;
        int days;
        double value;
    };
    const Case cases[] = {
        {"one year at 5 %", 1000, 5, 365, 1050.00},
        {"bought today", 1000, 5, 0, 1000.00},
        {"two years at 10 % compound", 1000, 10, 730, 1210.00},
        {"bought in the future", 1000, 5, -365, 1000 / 1.05},
        {"no interest", 1500, 0, 200, 1500.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases fit deposit × (1 + rate/100)^(days/365). For example, 1000 at 10 % for 730
        // days is 1000 × 1.1² = 1210, and -365 days divides by 1.05 instead of multiplying.
        EXPECT_NEAR(BankValue(c.deposit, c.rate, c.days), c.value, 1e-9);
    }
}

TEST(SwissFrancText, ReplacesEverythingUpToTheDollar)
{
    // The text up to and including the "$" becomes "SFr" in the same width. So "    $" turns into
    // "  SFr" and the amount keeps its column.
    EXPECT_EQ(SwissFrancText("    $4,925.00"), "  SFr4,925.00");
    EXPECT_EQ(SwissFrancText("      $  5.00"), "    SFr  5.00");
    // Parentheses of a negative amount stand before the "$" and go with it.
    EXPECT_EQ(SwissFrancText("  ($1,234.50)"), " SFr1,234.50)");
    // No "$" (another currency symbol): "SFr" goes in front of the whole text.
    EXPECT_EQ(SwissFrancText("   EUR 123.00"), "SFr   EUR 123.00");
    // With only one blank before the "$", that prefix is two characters, shorter than "SFr", so
    // the result is one character longer than the input.
    EXPECT_EQ(SwissFrancText(" $1234,567.89"), "SFr1234,567.89");
}

TEST(MaturityIsNear, FromTwentyNineDaysBeforeToNineDaysAfter)
{
    // The argument counts days past maturity. So -29, a date 29 days ahead, is near, and so is 9
    // days after; -30 and 10 are not.
    EXPECT_FALSE(MaturityIsNear(-30));
    EXPECT_TRUE(MaturityIsNear(-29));
    EXPECT_TRUE(MaturityIsNear(0));
    EXPECT_TRUE(MaturityIsNear(9));
    EXPECT_FALSE(MaturityIsNear(10));
}

TEST_F(OtherScreens, BondScreenLaysOutItsColumns)
{
    // The last argument is the set's last-update text, which comes back on the "Last update" line.
    writeSet(SetCode::Bonds, {BondAccount("T", "Treasury 6%", "01-01-95", "01-01-99", 5, 6, 98.5)}, " 12-01-96");
    OpenBonds(ctx);

    // The portfolio title is at the top left, the screen title at (80, 30), and the headings sit
    // on y = 60.
    EXPECT_EQ(textAtOrEmpty(1, 1), "Portfolio no.1");
    EXPECT_EQ(textAtOrEmpty(80, 30), "ACCOUNT SCREEN :  Bonds");
    const std::pair<int, const char*> headings[] = {{1, "No"},       {60, "Description"}, {220, "Symbol"},
                                                    {310, "Purchased"}, {440, "Matures"},   {570, "Bonds"},
                                                    {670, "Rate"},    {770, "Price"},      {890, "Value"}};
    for (const auto& [x, heading] : headings)
        EXPECT_EQ(textAtOrEmpty(x, 60), heading) << heading;
    // Row 1 at y = 25 + 65 on a small screen; 5 x 10 x 98.50.
    const std::pair<int, const char*> row[] = {{10, "A"},        {40, "Treasury 6%"}, {250, "T"},
                                               {310, "01-01-95"}, {440, "01-01-99"},  {550, "    5.00"},
                                               {660, "  6.00"},   {750, "  98.50"},   {840, "    $4,925.00"}};
    for (const auto& [x, text] : row)
        EXPECT_EQ(textAtOrEmpty(x, 90), text) << text;
    // This maturity is more than two years ahead, so the date stays black.
    EXPECT_EQ(textAt(440, 90)->colour, kBlack);
    // The total and the row value use the same currency text, padded to 13 characters.
    EXPECT_EQ(textAtOrEmpty(600, 5), "TOTAL VALUE =     $4,925.00");
    EXPECT_EQ(textAtOrEmpty(600, 35), "Last update :  12-01-96");
    EXPECT_EQ(ctx.shell.screenState, kBondScreen);
    // Opening the screen also sets the pick mode, the current set and the row count that clicks
    // rely on.
    EXPECT_EQ(PickModeOnScreen(ctx), kPickBond);
    EXPECT_EQ(ctx.shell.currentSet, SetCode::Bonds);
    EXPECT_EQ(RowsOnScreen(ctx), 1);
}

TEST_F(OtherScreens, BondRowsSitLowerOnALargeScreen)
{
    writeSet(SetCode::Bonds, {BondAccount("T", "Treasury", "01-01-95", "01-01-99", 5, 6, 98.5),
                        BondAccount("M", "Muni", "01-01-95", "01-01-99", 1, 5, 100)});
    ctx.shell.largeScreen = true;
    ShowBonds(ctx);
    // On a large screen the rows start at y = 100, still 25 apart, and the last-update label is
    // spaced differently.
    EXPECT_EQ(textAtOrEmpty(10, 100), "A");
    EXPECT_EQ(textAtOrEmpty(10, 125), "B");
    EXPECT_EQ(textAtOrEmpty(600, 35), "Last update      :   12-01-96");
}

TEST_F(OtherScreens, MaturityDatesNearTodayAreRed)
{
    struct Case {
        const char* matures;
        Colour colour;
    };
    const Case cases[] = {{"01-08-97", kRed},     // in 29 days
                          {"01-09-97", kBlack},   // in 30 days
                          {"12-10-96", kRed},     // today
                          {"12-01-96", kRed},     // 9 days ago
                          {"11-30-96", kBlack},   // 10 days ago
                          {"", kRed}};            // an empty date means today
    std::vector<Account> bonds;
    for (const Case& c : cases)
        bonds.push_back(BondAccount("T", "Treasury", "01-01-95", c.matures, 1, 5, 100));
    writeSet(SetCode::Bonds, bonds);
    ShowBonds(ctx);
    // Bond rows start at y = 90 on a small screen and stand 25 apart.
    int y = 90;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.matures);
        const auto date = textAt(440, y);
        ASSERT_TRUE(date);
        EXPECT_EQ(date->text, c.matures);
        EXPECT_EQ(date->colour, c.colour);
        y += 25;
    }
    // After drawing red dates, the shell's text colour is back to black for whatever is drawn
    // next.
    EXPECT_EQ(ctx.shell.textColour, kBlack);
}

TEST_F(OtherScreens, SwissBondShowsFrancsAndStaysOutOfTheTotal)
{
    writeSet(SetCode::Bonds, {BondAccount("T", "Treasury", "01-01-95", "01-01-99", 5, 6, 98.5),
                        BondAccount("CH", "Swiss Confed.", "01-01-95", "01-01-99", 5, 4, 100)});
    // Even with an exchange rate set, the Swiss bond is shown in francs (5 × 10 × 100 = 5000), and
    // only the other bond's 4925.00 makes the total. Bank accounts treat the same rate
    // differently, as shown further down.
    ctx.shell.exchangeRate = 1.5;
    ShowBonds(ctx);
    EXPECT_EQ(textAtOrEmpty(840, 115), "  SFr5,000.00");
    EXPECT_EQ(textAtOrEmpty(600, 5), "TOTAL VALUE =     $4,925.00");
}

TEST_F(OtherScreens, RecentPurchaseMarkExpiresAfterNinetyDays)
{
    Account fresh = BondAccount("T", "Fresh", "11-10-96", "01-01-99", 1, 5, 100);  // 30 days old
    // A detail of "1" is the recent-purchase mark. The stale bond is also an IRA holding, so the
    // rewrite can be seen to keep its marker.
    fresh.detail = "1";
    Account stale = BondAccount("T", "Stale", "09-01-96", "01-01-99", 1, 5, 100);  // 100 days old
    stale.detail = "1";
    stale.iraFlag = 1;
    writeSet(SetCode::Bonds, {fresh, stale});
    ShowBonds(ctx);

    // The mark survives at 30 days and is cleared at 100, both in the set held for the screen and
    // in the file.
    EXPECT_EQ(SetOnScreen(ctx).accounts[0].detail, "1");
    EXPECT_EQ(SetOnScreen(ctx).accounts[1].detail, "");
    // The account file was rewritten: the IRA marker stays, the mark is gone.
    const std::string file = readFile(home + "/bonds.act");
    EXPECT_NE(file.find("A\r\n1\r\nT\r\nFresh\r\n"), std::string::npos);
    EXPECT_NE(file.find("B\r\n~\r\nT\r\nStale\r\n"), std::string::npos);
}

TEST_F(OtherScreens, BondsWithoutTheMarkLeaveTheAccountFileAlone)
{
    writeSet(SetCode::Bonds, {BondAccount("T", "Treasury", "01-01-95", "01-01-99", 1, 5, 100)});
    // The file's time is moved back an hour, so any rewrite during ShowBonds would show up as a
    // changed time.
    const auto written = std::filesystem::last_write_time(home + "/bonds.act");
    std::filesystem::last_write_time(home + "/bonds.act", written - std::chrono::hours(1));
    ShowBonds(ctx);
    EXPECT_EQ(std::filesystem::last_write_time(home + "/bonds.act"), written - std::chrono::hours(1));
}

TEST_F(OtherScreens, ReadingTheBondSetClearsAnExpiredMarkWithoutDrawingOrPrinting)
{
    Account stale = BondAccount("T", "Stale", "09-01-96", "01-01-99", 1, 5, 100);
    stale.detail = "1";
    writeSet(SetCode::Bonds, {stale, BondAccount("T", "Treasury", "01-01-95", "01-01-99", 2, 5, 100)});
    // The printer is switched on and a non-account screen is marked current. So any drawing,
    // printing or change of screen by ReadBondSet would show up.
    ASSERT_EQ(TestPrinter(ctx), 0);
    ctx.shell.printerSwitch = PrinterSwitch::On;
    ctx.shell.screenState = kBudgetScreen;
    const AccountSet read = ReadBondSet(ctx.portfolio());
    EXPECT_TRUE(texts().empty());
    // Only a single blank reached the printer, so no copy of the set was printed.
    EXPECT_EQ(run.backend.printer.received(), " ");
    EXPECT_EQ(ctx.shell.screenState, kBudgetScreen);
    ASSERT_EQ(read.accounts.size(), 2u);
    EXPECT_EQ(read.accounts[0].detail, "");
    // The cleared mark is also written back: no line holding just "1" is left in the file.
    EXPECT_EQ(readFile(home + "/bonds.act").find("\r\n1\r\n"), std::string::npos);
}

TEST_F(OtherScreens, StockScreenLaysOutItsColumns)
{
    // Value is shares × price: 10 × 30 = 300 and 3 × 12.25 = 36.75, for a total of 336.75. The
    // dividend takes no part in the value.
    writeSet(SetCode::Stocks, {StockAccount("XYZ", "Xyz Corp.", 10, 0.5, 30), StockAccount("ABC", "Abc Inc.", 3, 0, 12.25)});
    OpenStocks(ctx);

    // Stock headings sit on y = 80, lower than the bond headings at 60.
    EXPECT_EQ(textAtOrEmpty(80, 30), "ACCOUNT SCREEN :   Stock Market");
    const std::pair<int, const char*> headings[] = {{2, "No"},         {100, "Description"}, {340, "Symbol"},
                                                    {560, "Shares"},   {660, "Dividend"},    {780, "Price"},
                                                    {880, "Value"}};
    for (const auto& [x, heading] : headings)
        EXPECT_EQ(textAtOrEmpty(x, 80), heading) << heading;
    // Row 2 at y = 95 + 30 x 2.
    const std::pair<int, const char*> row[] = {{10, "B"},        {110, "Abc Inc."}, {340, "ABC"},
                                               {530, "    3.00"}, {670, "  0.00"},  {750, "  12.25"},
                                               {840, "      $ 36.75"}};
    for (const auto& [x, text] : row)
        EXPECT_EQ(textAtOrEmpty(x, 155), text) << text;
    EXPECT_EQ(textAtOrEmpty(600, 5), "TOTAL VALUE =       $336.75");
    EXPECT_EQ(ctx.shell.screenState, kStockScreen);
    EXPECT_EQ(PickModeOnScreen(ctx), kPickStock);
    EXPECT_EQ(ctx.shell.currentSet, SetCode::Stocks);
    EXPECT_EQ(RowsOnScreen(ctx), 2);
}

TEST_F(OtherScreens, BankScreenCompoundsDepositsToToday)
{
    // The CD bought a year before the clock is worth 1050.00 at 5 %, and the savings account
    // bought today keeps its 1000.00, giving a total of 2050.00.
    writeSet(SetCode::Banks, {BankAccount("CD", "First Bank CD", "06-01-97", 1000, 5, "12-10-95"),
                        BankAccount("SAV", "Savings", "", 1000, 5, "12-10-96")});
    OpenBanks(ctx);

    EXPECT_EQ(textAtOrEmpty(80, 30), "ACCOUNT SCREEN :   Banking");
    const std::pair<int, const char*> headings[] = {{2, "No"},        {50, "Type"},   {130, "Description"},
                                                    {340, "Matures"},   {490, "Deposit"}, {630, "Yield"},
                                                    {710, "Purchased"}, {880, "Value"}};
    for (const auto& [x, heading] : headings)
        EXPECT_EQ(textAtOrEmpty(x, 100), heading) << heading;
    // Bank rows stand 40 apart, the first at y = 160 and the second at 200.
    const std::pair<int, const char*> row[] = {{10, "A"},        {50, "CD"},       {110, "First Bank CD"},
                                               {330, "06-01-97"}, {480, " 1000.00"}, {620, "  5.00"},
                                               {730, "12-10-95"}, {830, "    $1,050.00"}};
    for (const auto& [x, text] : row)
        EXPECT_EQ(textAtOrEmpty(x, 160), text) << text;
    EXPECT_EQ(textAtOrEmpty(830, 200), "    $1,000.00");
    EXPECT_EQ(textAtOrEmpty(600, 5), "TOTAL VALUE =     $2,050.00");
    EXPECT_EQ(ctx.shell.screenState, kBankScreen);
    EXPECT_EQ(PickModeOnScreen(ctx), kPickBankAccount);
    EXPECT_EQ(ctx.shell.currentSet, SetCode::Banks);
}

TEST_F(OtherScreens, SwissBankAccountCountsAtTheExchangeRate)
{
    // Neither account earns interest, so each value is just its deposit.
    writeSet(SetCode::Banks, {BankAccount("SAV", "Savings", "", 500, 0, "12-10-96"),
                        BankAccount("CH", "Zurich account", "", 1500, 0, "12-10-96")});
    struct Case {
        double rate;
        const char* total;
    };
    // 1500 francs at 1.5 francs a dollar add 1000.00; without a rate nothing.
    const Case cases[] = {{1.5, "TOTAL VALUE =     $1,500.00"},
                          {0, "TOTAL VALUE =       $500.00"},
                          {-2, "TOTAL VALUE =       $500.00"}};
    // A rate of 0 or below adds nothing for the franc account, which is still shown in francs
    // either way.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        ctx.shell.exchangeRate = c.rate;
        ShowBanks(ctx);
        EXPECT_EQ(textAtOrEmpty(830, 200), "  SFr1,500.00");
        EXPECT_EQ(textAtOrEmpty(600, 5), c.total);
    }
}

TEST_F(OtherScreens, MissingSetsAreCreatedEmpty)
{
    struct Case {
        void (*open)(Context&);
        const char* accountFile;
        const char* holdingsFile;
    };
    const Case cases[] = {{OpenBonds, "/bonds.act", "/bonds.stk"},
                          {OpenStocks, "/stock.act", "/stock.stk"},
                          {OpenBanks, "/banks.act", "/banks.stk"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holdingsFile);
        // Opening a set whose files are absent creates both files with just a header of zeros and
        // shows an empty screen.
        c.open(ctx);
        // The fixed sets' headers carry no last-update date.
        EXPECT_EQ(readFile(home + c.holdingsFile), "     0  0.000000     0\r\n");
        EXPECT_EQ(readFile(home + c.accountFile), "  0.000000     0     0\r\n");
        EXPECT_EQ(textAtOrEmpty(600, 5), "TOTAL VALUE =       $  0.00");
        EXPECT_EQ(textAtOrEmpty(600, 35), "Last update :  ");
        EXPECT_EQ(RowsOnScreen(ctx), 0);
    }
}

TEST_F(OtherScreens, PrintedCopies)
{
    writeSet(SetCode::Bonds, {BondAccount("T", "Treasury", "01-01-95", "01-01-99", 5, 6, 98.5)});
    writeSet(SetCode::Stocks, {StockAccount("XYZ", "Xyz Corp.", 10, 0.5, 30)});
    writeSet(SetCode::Banks, {BankAccount("CD", "First Bank CD", "06-01-97", 1000, 5, "12-10-95")});
    struct Case {
        const char* name;
        void (*show)(Context&);
        std::string printed;
    };
    // Texts right-aligned in their widths; n/d is a number in n characters with
    // d decimals. Bonds: 3, 15, 6, 11, 11, 10/2, 6/2, 7/2, 10/2.
    const Case cases[] = {
        {"bonds", ShowBonds,
         "          ACCOUNT SCREEN : Bonds\r\n \r\n"
         " NO  DESCRIPTION  SYMBOL  PURCHASED    MATURES     BONDS RATE   PRICE   VALUE\r\n \r\n"
         "  A       Treasury     T   01-01-95   01-01-99      5.00  6.00  98.50   4925.00\r\n\f\r\n"},
        // Stocks: 3, 23, 14, six blanks, 10/2, 6/2, 7/2, 10/2.
        {"stocks", ShowStocks,
         "          ACCOUNT SCREEN : Stock Market\r\n \r\n"
         "                                                 DIVIDEND\r\n"
         " NO      DESCRIPTION           SYMBOL      SHARES  YIELD   PRICE   VALUE\r\n \r\n"
         "  A              Xyz Corp.           XYZ           10.00  0.50  30.00    300.00\r\n\f\r\n"},
        // Banks: 3, 5, 18, 12, line 6 in 6, 9/2, 6/2, 10, 8/1.
        {"banks", ShowBanks,
         "          ACCOUNT SCREEN : Banking \r\n \r\n"
         " NO  TYPE    DESCRIPTION      MATURES        DEPOSIT  YIELD PURCHASED VALUE\r\n \r\n"
         "  A   CD     First Bank CD    06-01-97        1000.00  5.00  12-10-95  1050.0\r\n\f\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case checks the printer and turns printing on first, then compares only what
        // arrived after its own screen was shown.
        ASSERT_EQ(TestPrinter(ctx), 0);
        ctx.shell.printerSwitch = PrinterSwitch::On;
        const std::size_t before = run.backend.printer.received().size();
        c.show(ctx);
        EXPECT_EQ(run.backend.printer.received().substr(before), c.printed);
    }
}

TEST_F(OtherScreens, RepaintKeepsEachScreenAsDrawn)
{
    writeSet(SetCode::Stocks, {StockAccount("XYZ", "Xyz Corp.", 10, 0.5, 30)});
    struct Case {
        CommandFunction show;
        int screenState;
        const char* title;
    };
    const Case cases[] = {{OpenBonds, 11, "ACCOUNT SCREEN :  Bonds"},
                          {OpenBanks, 17, "ACCOUNT SCREEN :   Banking"},
                          {OpenStocks, 18, "ACCOUNT SCREEN :   Stock Market"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        c.show(ctx);
        const std::size_t drawn = texts().size();
        Repaint(ctx);
        EXPECT_EQ(textAtOrEmpty(80, 30), c.title);
        // An equal count shows that the repaint redrew the screen instead of adding texts to it.
        EXPECT_EQ(texts().size(), drawn);
        EXPECT_EQ(static_cast<int>(ctx.shell.screenState), c.screenState);
    }
}

}  // namespace
}  // namespace tallowmere::testing
