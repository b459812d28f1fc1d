// The fund-group list and its pick, the fund account screen (texts, positions,
// values, menu, printed copy, repaint), the "Accounts screen" command and the
// set choice of the capital-gains methods.
#include <gtest/gtest.h>

#include "accounts/fund_screens.h"
#include "shell/dispatcher.h"
#include "accounts_fixture.h"
#include "view/repaint.h"
#include "view/screen_text.h"
#include "view/printer_output.h"
#include "support/list_on_screen.h"

namespace tallowmere::testing {
namespace {

using FundGroupList = AccountsTest;
using FundAccountScreen = AccountsTest;

// Groups are number and name pairs, and they are sorted by byte comparison of their names.
TEST(SortGroupsByName, CapitalsComeBeforeUnderscoresAndLowerCase)
{
    // Byte order: "A" 65 .. "Z" 90 < "_" 95 < "a" 97.
    const std::vector<SelectedGroup> sorted =
        SortGroupsByName({{1, "Vanguard"}, {16, "_Fidel Broker"}, {13, "my funds"}, {2, "Fidelity"}, {3, "T.Rowe Price"}});
    std::vector<std::string> names;
    for (const auto& group : sorted)
        names.push_back(group.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Fidelity", "T.Rowe Price", "Vanguard", "_Fidel Broker", "my funds"}));
    // The number travels with its name: Fidelity stays group 2 after sorting.
    EXPECT_EQ(sorted.front().number, 2);
}

TEST_F(FundGroupList, ListsTheSelectedGroupsByName)
{
    selectGroups({1, 2, 16});
    showFundGroups();

    const auto title = textAt(1, 1);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, "Portfolio no.1");
    EXPECT_EQ(title->colour, kRed);
    EXPECT_EQ(title->sizeClass, 2);
    EXPECT_EQ(textAtOrEmpty(100, 100), "MUTUAL FUNDS : ");
    // Rows start at y 160 and step by 40 in name order, so the third row sits at 240 and nothing
    // is drawn at 280.
    EXPECT_EQ(textAtOrEmpty(150, 160), "Fidelity");
    EXPECT_EQ(textAtOrEmpty(150, 200), "Vanguard");
    EXPECT_EQ(textAtOrEmpty(150, 240), "_Fidel Broker");
    EXPECT_EQ(textAt(150, 240)->sizeClass, 2);
    EXPECT_FALSE(textAt(150, 280));
    const auto prompt = textAt(100, 650);
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->text, "Click on the desired Fund");
    EXPECT_EQ(prompt->colour, kRed);
    EXPECT_EQ(textAtOrEmpty(750, 5), "Date: Dec 10, 1996");

    // The list uses choice picking with action 3 over its three rows, and it leaves screenState at
    // kNoScreen.
    EXPECT_EQ(PickModeOnScreen(ctx), kPickChoice);
    EXPECT_EQ(PickActionOnScreen(ctx), 3);
    EXPECT_EQ(RowsOnScreen(ctx), 3);
    EXPECT_EQ(ctx.shell.screenState, kNoScreen);
}

TEST_F(FundGroupList, ReadsTheSelectionFromTheConfigurationFile)
{
    selectGroups({3});
    ctx.home().configuration().selection.fill(0);  // only the file counts
    showFundGroups();
    // Group 3, named T.Rowe Price, is found only through the file that selectGroups wrote.
    EXPECT_EQ(textAtOrEmpty(150, 160), "T.Rowe Price");
    EXPECT_EQ(RowsOnScreen(ctx), 1);
}

TEST_F(FundGroupList, DemonstrationPortfolioHasItsOwnTitle)
{
    openPortfolio(kDemonstrationPortfolio);
    showFundGroups();
    EXPECT_EQ(textAtOrEmpty(1, 1), "D E M O");
}

TEST_F(FundGroupList, PickingAGroupOpensItsScreenAndCreatesItsFiles)
{
    selectGroups({1, 2});
    showFundGroups();
    ClickRow(ctx, 2);  // Vanguard, after Fidelity

    // Row 2 is Vanguard because rows follow name order, so the current set becomes group 1 and its
    // empty file pair is created.
    EXPECT_EQ(ctx.shell.currentSet, FundGroupSet(1));
    EXPECT_TRUE(exists(home + "/Vanguard.stk"));
    EXPECT_TRUE(exists(home + "/Vanguard.act"));
    EXPECT_EQ(ctx.shell.screenState, kFundAccountScreen);
    EXPECT_EQ(PickModeOnScreen(ctx), kPickFundAccount);
    EXPECT_EQ(PickActionOnScreen(ctx), 0);
    EXPECT_EQ(RowsOnScreen(ctx), 0);
    EXPECT_EQ(textAtOrEmpty(80, 30), "ACCOUNT SCREEN :   Vanguard");
    // An empty set draws no rows and a total of 0.00.
    EXPECT_EQ(textAtOrEmpty(600, 5), "TOTAL VALUE =        $  0.00");
}

TEST_F(FundGroupList, BrokerageRowOpensTheBrokerageMenuNotAnAccountScreen)
{
    selectGroups({1, 2, 16});
    showFundGroups();
    ClickRow(ctx, 3);  // _Fidel Broker

    // The brokerage row hands its group number to the brokerage opener and sets no current set, so
    // no stock file is created.
    EXPECT_EQ(brokerageOpened, std::vector<int>{16});
    EXPECT_EQ(ctx.shell.currentSet, std::nullopt);
    EXPECT_FALSE(exists(home + "/Fbroker.stk"));
}

TEST_F(FundGroupList, RowPastTheListShowsTheListAgain)
{
    selectGroups({1, 2});
    showFundGroups();
    // Row 3 lies past a two-row list, so no set is chosen and the list with its choice picking
    // comes back.
    ClickRow(ctx, 3);
    EXPECT_EQ(ctx.shell.currentSet, std::nullopt);
    EXPECT_EQ(PickModeOnScreen(ctx), kPickChoice);
    EXPECT_EQ(PickActionOnScreen(ctx), 3);
    EXPECT_EQ(textAtOrEmpty(150, 160), "Fidelity");
}

class FundScreenWithAccounts : public AccountsTest {
protected:
    // Group 2 gets a cash account at price 1.0 and an IRA account, last updated Dec-03-96, and
    // becomes the current set.
    FundScreenWithAccounts()
    {
        Account ira = FundAccount("12", "Magellan IRA", 100, 0, 12.5, "T555", "1234");
        ira.iraFlag = 1;
        writeSet(FundGroupSet(2), {FundAccount("315", "Cash Reserves", 2500.123, 5.2, 1.0, "88-01"), ira}, "Dec-03-96");
        ctx.shell.currentSet = FundGroupSet(2);
    }
};

TEST_F(FundScreenWithAccounts, DrawsEveryColumnAtItsPlace)
{
    ShowFundAccounts(ctx);

    EXPECT_EQ(textAt(1, 1)->colour, kRed);
    EXPECT_EQ(textAtOrEmpty(1, 1), "Portfolio no.1");
    EXPECT_EQ(textAtOrEmpty(80, 30), "ACCOUNT SCREEN :   Fidelity");
    // The column headings are all drawn at y 100 in size class 2.
    const std::pair<int, const char*> headings[] = {{2, "No"},      {40, "Fund"},   {150, "Description"},
                                                    {340, "Acct. #"}, {480, "Code"}, {560, "Shares"},
                                                    {680, "Yield"}, {780, "Price"}, {880, "Value"}};
    for (const auto& [x, heading] : headings) {
        SCOPED_TRACE(heading);
        EXPECT_EQ(textAtOrEmpty(x, 100), heading);
        EXPECT_EQ(textAt(x, 100)->sizeClass, 2);
    }
    // Row 2 at y = 120 + 40 x 2: the IRA marker is gone, the PIN is plain.
    const std::pair<int, const char*> row[] = {{10, "B"},     {50, "12"},         {100, "Magellan IRA"},
                                               {340, "T555"}, {490, "1234"},      {560, "  100.00"},
                                               {670, "  0.00"}, {750, "  12.50"}, {840, "    $1,250.00"}};
    for (const auto& [x, text] : row) {
        SCOPED_TRACE(text);
        EXPECT_EQ(textAtOrEmpty(x, 200), text);
        EXPECT_EQ(textAt(x, 200)->sizeClass, 1);
    }
    // Row 1 is at y 160: 2500.123 shares show as 2500.12, and its value is 2500.123 x 1.00.
    EXPECT_EQ(textAtOrEmpty(560, 160), " 2500.12");
    EXPECT_EQ(textAtOrEmpty(840, 160), "    $2,500.12");
    // 2500.123 x 1.00 + 100 x 12.50
    EXPECT_EQ(textAtOrEmpty(600, 5), "TOTAL VALUE =      $3,750.12");
    EXPECT_EQ(textAtOrEmpty(600, 35), "Last update :  Dec-03-96");
    EXPECT_EQ(RowsOnScreen(ctx), 2);
    EXPECT_EQ(ctx.shell.screenState, kFundAccountScreen);
    EXPECT_EQ(PickModeOnScreen(ctx), kPickFundAccount);
    // Drawing the screen also sets the account-screen mark.
    EXPECT_EQ(ctx.shell.lastScreenMark, kAccountScreenMark);
    ASSERT_EQ(SetOnScreen(ctx).accounts.size(), 2u);
    // The marker is not drawn, but the set kept for the screen still holds the IRA flag.
    EXPECT_EQ(SetOnScreen(ctx).accounts[1].iraFlag, 1);
}

TEST_F(FundScreenWithAccounts, LargeScreenSpacesTheLastUpdateLabel)
{
    ctx.shell.largeScreen = true;
    ShowFundAccounts(ctx);
    // On a large screen the same label is padded wider before the colon.
    EXPECT_EQ(textAtOrEmpty(600, 35), "Last update       :  Dec-03-96");
}

TEST_F(FundScreenWithAccounts, DemonstrationTitleIsSpacedOut)
{
    // The demonstration portfolio has its own files; give it the same set.
    openPortfolio(kDemonstrationPortfolio);
    writeSet(FundGroupSet(2), {FundAccount("315", "Cash Reserves", 10, 5, 1.0)});
    ShowFundAccounts(ctx);
    EXPECT_EQ(textAtOrEmpty(1, 1), "D  E  M  O");
}

TEST_F(FundScreenWithAccounts, PrintsACopyWhileThePrinterIsOn)
{
    // The printer test returns 0 and leaves a single blank at the printer.
    ASSERT_EQ(TestPrinter(ctx), 0);
    ctx.shell.printerSwitch = PrinterSwitch::On;
    ShowFundAccounts(ctx);
    // Widths 3, 5, 18, 14, 6, then 10/2, 6/2, 7/2, 10/2, texts right-aligned.
    EXPECT_EQ(run.backend.printer.received(),
              std::string(" ")  // the printer test's blank
                  + "          ACCOUNT SCREEN : Fidelity\r\n"
                    " \r\n"
                    " NO  FUND    DESCRIPTION        ACCT. #   CODE  SHARES   YIELD  PRICE   VALUE\r\n"
                    " \r\n"
                    "  A  315     Cash Reserves         88-01         2500.12  5.20   1.00   2500.12\r\n"
                    "  B   12      Magellan IRA          T555  1234    100.00  0.00  12.50   1250.00\r\n"
                    "\f\r\n");
}

TEST_F(FundScreenWithAccounts, PrintsNothingWhileThePrinterIsOff)
{
    ASSERT_EQ(TestPrinter(ctx), 0);
    ShowFundAccounts(ctx);
    // With the printer off, only the printer test's blank is received.
    EXPECT_EQ(run.backend.printer.received(), " ");
}

TEST_F(FundScreenWithAccounts, RepaintKeepsWhatWasDrawnAndReadsAndPrintsNothing)
{
    ASSERT_EQ(TestPrinter(ctx), 0);
    ctx.shell.printerSwitch = PrinterSwitch::On;
    ShowFundAccounts(ctx);
    const std::string printed = run.backend.printer.received();
    // The number of items drawn before the repaint, compared with the count after it.
    const std::size_t drawn = texts().size();
    // A file changed behind the screen's back is not read again by a repaint,
    // and the printed copy is not printed again.
    writeSet(FundGroupSet(2), {FundAccount("315", "Cash Reserves", 10, 5, 1.0)});
    Repaint(ctx);
    EXPECT_EQ(texts().size(), drawn);
    // The total still comes from the first read (3,750.12), not from the new 10-share file.
    EXPECT_EQ(textAtOrEmpty(600, 5), "TOTAL VALUE =      $3,750.12");
    EXPECT_EQ(RowsOnScreen(ctx), 2);
    EXPECT_EQ(ctx.shell.screenState, kFundAccountScreen);
    EXPECT_EQ(run.backend.printer.received(), printed);
}

TEST_F(FundAccountScreen, ThirtyAccountsRunPastTheWindow)
{
    std::vector<Account> accounts;
    for (int i = 0; i < 30; ++i)
        accounts.push_back(FundAccount(std::to_string(i), "Fund " + std::to_string(i), 1, 0, 2));
    writeSet(FundGroupSet(1), accounts);
    ctx.shell.currentSet = FundGroupSet(1);
    ShowFundAccounts(ctx);
    // Row 30 sits at y 120 + 40 x 30 = 1320, where the row-letter column shows "^".
    EXPECT_EQ(textAtOrEmpty(10, 1320), "^");
    EXPECT_EQ(RowsOnScreen(ctx), 30);
    EXPECT_EQ(textAtOrEmpty(600, 5), "TOTAL VALUE =        $ 60.00");
}

TEST_F(FundAccountScreen, StartDatesBeforeTheReferenceDateAreClampedWhenRead)
{
    Account old = FundAccount("1", "Old fund", 1, 0, 1);
    // A 1990 start date is read back as 01-01-96.
    old.date = "06-01-90";
    writeSet(FundGroupSet(1), {old});
    ctx.shell.currentSet = FundGroupSet(1);
    ShowFundAccounts(ctx);
    EXPECT_EQ(SetOnScreen(ctx).accounts[0].date, "01-01-96");
}

TEST_F(FundAccountScreen, AccountsScreenCommandRedrawsTheCurrentSet)
{
    writeSet(FundGroupSet(3), {FundAccount("40", "New Horizons", 3, 0, 20)});
    writeSet(SetCode::Stocks, {StockAccount("XYZ", "Xyz Corp.", 10, 0.5, 30)});
    writeSet(SetCode::Bonds, {BondAccount("T", "Treasury", "01-01-95", "01-01-99", 5, 6, 98.5)});
    struct Case {
        SetCode set;
        const char* title;
        int screenState;
    };
    // Each set has its own title and screen state number: 2 for funds, 18 for stocks and 11 for
    // bonds.
    const Case cases[] = {{FundGroupSet(3), "ACCOUNT SCREEN :   T.Rowe Price", 2},
                          {SetCode::Stocks, "ACCOUNT SCREEN :   Stock Market", 18},
                          {SetCode::Bonds, "ACCOUNT SCREEN :  Bonds", 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The client is 800 wide before each draw, and the stored width of 800 shows that
        // ShowCurrentSet measures it; MeasureClient then reads the 1024 x 714 size back.
        run.backend.screen.setClientSize({800, 600});
        ctx.shell.currentSet = c.set;
        ctx.shell.screenState = kNoScreen;
        ShowCurrentSet(ctx);
        EXPECT_EQ(textAtOrEmpty(80, 30), c.title);
        EXPECT_EQ(static_cast<int>(ctx.shell.screenState), c.screenState);
        EXPECT_EQ(ctx.shell.clientWidth, 800);
        run.backend.screen.setClientSize({1024, 714});
        MeasureClient(ctx);
    }
}

TEST_F(FundAccountScreen, AccountsScreenCommandLeavesTheBankScreenAlone)
{
    ctx.shell.currentSet = SetCode::Banks;
    ctx.shell.screenState = kBankScreen;
    // With the bank set on the bank screen, nothing is drawn and the state stays as it was.
    ShowCurrentSet(ctx);
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(ctx.shell.screenState, kBankScreen);
}

TEST_F(FundAccountScreen, SetChoiceListsGroupsWithoutBrokerageThenTheFixedRows)
{
    ctx.home().configuration().selection.fill(0);
    for (int group : {1, 2, 16, 17, 18})
        ctx.home().configuration().selection[static_cast<std::size_t>(group)] = group;
    std::vector<std::optional<SetCode>> picked;
    ShowSetChoice(ctx, [&picked](Context&, const SetChoice& choice) { picked.push_back(choice.code); });

    EXPECT_EQ(textAtOrEmpty(100, 100), "SELECT THE SECURITIES FOR AVERAGING / IDENTIFICATION:");
    const char* rows[] = {"Broker Cash", "Fidelity", "Vanguard", "Stocks", "Bonds", "Exit this procedure"};
    // Rows step by 40 from y 160, which puts Stocks at 280.
    int y = 160;
    for (const char* row : rows) {
        SCOPED_TRACE(row);
        EXPECT_EQ(textAtOrEmpty(150, y), row);
        EXPECT_EQ(textAt(150, y)->sizeClass, 1);
        y += 40;
    }
    EXPECT_EQ(textAt(100, 600)->text, "Click on the desired Fund");
    EXPECT_EQ(textAt(100, 600)->colour, kRed);
    EXPECT_EQ(PickModeOnScreen(ctx), kPickChoice);
    // The choice uses action 8 over its six rows.
    EXPECT_EQ(PickActionOnScreen(ctx), 8);
    EXPECT_EQ(RowsOnScreen(ctx), 6);

    // A click on "Stocks" hands its row to the choice; above the list nothing.
    ctx.shell.portfolioState = PortfolioState::Opened;
    // y 287 falls inside the Stocks row at 280; the click at y 100 lands on the heading above the
    // list and picks nothing.
    HandleLeftClick(ctx, 160, 280 + 7);
    HandleLeftClick(ctx, 160, 100);
    EXPECT_EQ(picked, std::vector<std::optional<SetCode>>{SetCode::Stocks});
}

}  // namespace
}  // namespace tallowmere::testing
