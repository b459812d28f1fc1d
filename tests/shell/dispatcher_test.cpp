/*
 * Tests how clicks and keyboard picks on the fund account screen become value edits written to the
 * holdings file, the price history and the transaction log. FundScreen opens portfolio 1, writes
 * three accounts into the first fund group's set, shows the group list and clicks its third row to
 * open the account screen. Each test queues input and yes/no answers before the click that
 * consumes them. Rows follow a list of pitch 40 from 120, and the click's x chooses the column:
 * 800 lands on the price, 600 on the quantity and 300 on the description.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "shell/dispatcher.h"
#include "accounts/value_change.h"
#include "storage/account_files.h"
#include "storage/file_access.h"
#include "storage/portfolio_files.h"
#include "storage/price_history.h"
#include "storage/transaction_log.h"
#include "support/scripted_program.h"
#include "support/list_on_screen.h"

namespace tallowmere {
namespace {

using testing::ScriptedProgram;

// Portfolio 1 opened, with Vanguard holding three accounts: two of fund 12 and
// a money-market fund.
struct FundScreen : ScriptedProgram {
    FundScreen()
    {
        program.command(910);
        // The set is prepared before the accounts are appended; their letters come from
        // AccountLetter of a running count 1, 2, 3, in the order of add.
        PrepareAccountSet(ctx().portfolio(), FundGroupSet(1));
        // The first two share fund number 12, which is what carries a price typed on either to
        // both; the third has another fund number and a price of 1.
        add("12", "Wellington", 100, 20.0);
        add("12", "Wellington IRA", 50, 20.0);
        add("30", "Money Market", 1000, 1.0);
        program.command(110);
        click(500, rowY(3));  // the list reads Fidelity, T.Rowe Price, Vanguard
    }

    void add(const std::string& fund, const std::string& description, double shares, double price)
    {
        Account account;
        account.letter = AccountLetter(++m_added);
        account.detail = fund;
        account.identification = "88-1234";
        account.description = description;
        account.symbol = "VWELX";
        account.quantity = shares;
        account.rate = 3.5;
        account.price = price;
        account.date = "01-02-96";
        AppendAccount(ctx().portfolio(), FundGroupSet(1), account);
    }

    // A logical y inside the band of row `row` on a list of pitch 40 from 120.
    static int rowY(int row) { return 135 + 40 * row; }
    void click(int x, int y) { program.leftClick(x, y); }
    void answerInput(const std::string& text) { backend.answers.push({ScriptAnswer::Kind::Input, 0, "", true, {}, text}); }
    void answerYesNo(bool yes) { backend.answers.push({ScriptAnswer::Kind::MessageBox, 0, yes ? "yes" : "no", true, {}, ""}); }
    // Read from the files, not from the screen, so tests see what was actually written.
    AccountSet stored() { return ReadAccountSet(ctx().portfolio(), FundGroupSet(1)); }

private:
    int m_added = 0;
};

TEST(ValueChange, APriceGoesToEveryAccountOfTheFundAndIntoTheHistory)
{
    // A price typed on row 1 reaches both fund-12 accounts but not the third. The set's last
    // update is stamped from the scripted clock, and one history entry is added for each account
    // whose price changed.
    FundScreen run;
    ASSERT_EQ(run.ctx().shell.screenState, kFundAccountScreen);
    ASSERT_EQ(RowsOnScreen(run.ctx()), 3);
    run.answerInput("25.5");
    run.click(800, FundScreen::rowY(1));
    const AccountSet set = run.stored();
    EXPECT_DOUBLE_EQ(set.accounts[0].price, 25.5);
    EXPECT_DOUBLE_EQ(set.accounts[1].price, 25.5) << "same fund number";
    EXPECT_DOUBLE_EQ(set.accounts[2].price, 1.0);
    EXPECT_EQ(set.lastUpdate, "Dec-05-96");
    const auto history = ReadPriceHistory(run.ctx().portfolio());
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].description, "Wellington");
    EXPECT_EQ(history[1].description, "Wellington IRA");
    EXPECT_EQ(history[1].date, "12-05-96");
    EXPECT_DOUBLE_EQ(history[1].price, 25.5);
    EXPECT_EQ(run.ctx().shell.screenState, kFundAccountScreen) << "the screen is drawn again";
}

TEST(ValueChange, AMoneyMarketPriceEntersNoHistory)
{
    FundScreen run;
    run.answerInput("1.02");
    run.click(800, FundScreen::rowY(3));
    EXPECT_DOUBLE_EQ(run.stored().accounts[2].price, 1.02);
    EXPECT_TRUE(ReadPriceHistory(run.ctx().portfolio()).empty()) << "1.02 rounds to 1.0";
}

TEST(ValueChange, ARaisedQuantityAsksAboutReinvestmentAndLogsTheDifference)
{
    // Raising 100 shares to 110 logs the difference of 10, both as shares and as remaining, with
    // cash flag 0 after a yes to reinvestment; the last-transaction note records the same
    // quantity, position 1 and the set code.
    FundScreen run;
    run.answerInput("110");
    run.answerYesNo(true);
    run.click(600, FundScreen::rowY(1));
    EXPECT_DOUBLE_EQ(run.stored().accounts[0].quantity, 110);
    auto log = ReadTransactionLog(run.ctx().portfolio());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_DOUBLE_EQ(log[0].shares, 10);
    EXPECT_DOUBLE_EQ(log[0].remaining, 10);
    EXPECT_EQ(log[0].cashFlag, 0);
    EXPECT_EQ(log[0].account, "Wellington");
    const LastTransactionNote note = ReadLastTransactionNote(run.ctx().portfolio());
    EXPECT_TRUE(note.stored);
    EXPECT_TRUE(note.reinvestment);
    EXPECT_DOUBLE_EQ(note.quantity, 10);
    EXPECT_EQ(note.position, 1);
    EXPECT_EQ(note.setCode, FundGroupSet(1));

    // Lowering asks nothing (no answer is queued) and is a cash sale.
    run.answerInput("90");
    run.click(600, FundScreen::rowY(1));
    log = ReadTransactionLog(run.ctx().portfolio());
    ASSERT_EQ(log.size(), 2u);
    // 90 after 110 logs -20, the difference from the value now stored, not from the original 100.
    EXPECT_DOUBLE_EQ(log[1].shares, -20);
    EXPECT_EQ(log[1].cashFlag, 1);
    EXPECT_TRUE(run.backend.answers.empty());
}

TEST(ValueChange, CancelOrAnInvalidNumberWritesNothing)
{
    // An input box cancelled (ok false) and an entry that does not parse must both leave the
    // holdings file byte for byte as before, and neither may create the share log.
    FundScreen run;
    const std::string before = LoadDataFile(run.ctx().portfolio().setPaths(FundGroupSet(1)).holdingsFile);
    run.backend.answers.push({ScriptAnswer::Kind::Input, 0, "", false, {}, ""});
    run.click(700, FundScreen::rowY(2));
    run.answerInput("2x");
    run.click(700, FundScreen::rowY(2));
    EXPECT_TRUE(run.shows("Invalid number was entered. Re-enter the sequence."));
    EXPECT_EQ(LoadDataFile(run.ctx().portfolio().setPaths(FundGroupSet(1)).holdingsFile), before);
    EXPECT_TRUE(FileMissing(run.ctx().portfolio().paths().shareLog));
}

// The text item drawn last at the place of row `row`'s price.
const TextItem* priceCell(const ScriptedProgram& run, int row)
{
    // Scans the whole display list and keeps the last match, so a cell drawn again wins over its
    // first drawing; x 750 and y 120 + 40 × row are where row prices are drawn.
    const TextItem* found = nullptr;
    for (const auto& item : run.backend.screen.displayList().items()) {
        if (item.kind == DisplayItem::Kind::Text && item.text.logicalX == 750 && item.text.logicalY == 120 + 40 * row)
            found = &item.text;
    }
    return found;
}

TEST(ValueChange, TheBoxStartsWithTheValueAndCancelShowsItAsBefore)
{
    FundScreen run;
    // Cancelling must leave the request text showing the old price in brackets, and the cell
    // redrawn in black.
    run.backend.answers.push({ScriptAnswer::Kind::Input, 0, "", false, {}, ""});
    run.click(800, FundScreen::rowY(1));
    ASSERT_EQ(run.backend.dialogs.requests().size(), 1u);
    EXPECT_EQ(run.backend.dialogs.requests()[0], "input ENTER NEW DATA: Enter new value [20.00]");
    const TextItem* price = priceCell(run, 1);
    ASSERT_TRUE(price);
    EXPECT_EQ(price->text, "  20.00");
    EXPECT_EQ(price->colour, kBlack) << "the cancelled pick leaves no red value";
}

TEST(ValueChange, AValueNoHouseholdHoldsIsRefusedAndNothingWritten)
{
    struct Case {
        int x;
        const char* typed;
    } cases[] = {{800, "1e13"}, {600, "1e20"}, {700, "-100"}, {800, "-5"}};
    // One run serves all the cases, so each refusal must leave the holdings file as the fixture
    // wrote it; very large values and negatives in both columns are refused like unparsable text,
    // and neither the share log nor the price history appears.
    FundScreen run;
    const std::string before = LoadDataFile(run.ctx().portfolio().setPaths(FundGroupSet(1)).holdingsFile);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        run.program.command(231);
        run.answerInput(c.typed);
        run.click(c.x, FundScreen::rowY(1));
        EXPECT_TRUE(run.shows("Invalid number was entered. Re-enter the sequence."));
        EXPECT_EQ(LoadDataFile(run.ctx().portfolio().setPaths(FundGroupSet(1)).holdingsFile), before);
    }
    EXPECT_TRUE(FileMissing(run.ctx().portfolio().paths().shareLog));
    EXPECT_TRUE(ReadPriceHistory(run.ctx().portfolio()).empty());
}

TEST(Dispatcher, TheBlankBandBetweenRowsAndAClearedScreenPickNothing)
{
    FundScreen run;
    run.click(800, 120 + 40 * 1 + 32);  // below row 1's band, above row 2's
    EXPECT_TRUE(run.backend.dialogs.requests().empty());
    run.answerInput("2x");
    run.click(800, FundScreen::rowY(1));
    ASSERT_TRUE(run.shows("Invalid number was entered. Re-enter the sequence."));
    // The refusal cleared the screen: the rows are gone, and so is the pick.
    run.click(800, FundScreen::rowY(2));
    // Still one request: only the refused entry on row 1 asked for input.
    EXPECT_EQ(run.backend.dialogs.requests().size(), 1u);
    EXPECT_EQ(PickModeOnScreen(run.ctx()), kNoPick);
}

TEST(Dispatcher, AClickOnASetWhoseHoldingsFileWentAwayIsIgnored)
{
    // The click is dropped without asking anything, and the file is not recreated.
    FundScreen run;
    std::remove(run.ctx().portfolio().setPaths(FundGroupSet(1)).holdingsFile.c_str());
    run.click(800, FundScreen::rowY(1));
    EXPECT_TRUE(run.backend.dialogs.requests().empty());
    EXPECT_TRUE(FileMissing(run.ctx().portfolio().setPaths(FundGroupSet(1)).holdingsFile)) << "nothing is written back";
}

TEST(Dispatcher, ClicksBelowTheRowsOpenHelpOnlyWhenAskedFor)
{
    FundScreen run;
    run.ctx().home().configuration().contextHelp = 1;
    // y = 120 + 160 + 20 = 300 lies in row 4's band [275, 305), past the three rows. With
    // contextHelp 1 the click opens the transactions help topic and with 0 it does nothing, so
    // exactly one request is seen over both clicks.
    run.click(600, 120 + 40 * 4 + 20);  // on row 4's band, below the third (last) row
    run.ctx().home().configuration().contextHelp = 0;
    run.click(600, 120 + 40 * 4 + 20);
    const auto& help = run.backend.help.requests();
    EXPECT_EQ(std::count(help.begin(), help.end(), "topic \"transactions\""), 1);
}

TEST(Dispatcher, AClickBetweenRowsCountsAsTheNextRow)
{
    // Rows at 120 + 40 r, bands [115 + 40 r, 145 + 40 r): the gap below the
    // third row is row 4, past the list; the gap above the first is row 1.
    const struct {
        const char* name;
        double y;
        bool help;
    } cases[] = {{"gap below the last row", 270, true}, {"gap above the first row", 150, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh run for each case, so help requests from one case are not counted in the next.
        FundScreen run;
        run.ctx().home().configuration().contextHelp = 1;
        run.click(600, c.y);
        const auto& help = run.backend.help.requests();
        EXPECT_EQ(std::count(help.begin(), help.end(), "topic \"transactions\"") == 1, c.help);
        EXPECT_TRUE(run.backend.dialogs.requests().empty());
    }
}

TEST(Dispatcher, OutsideTheValueColumnsOrAfterSwitchingPortfolioNothingHappens)
{
    FundScreen run;
    run.click(300, FundScreen::rowY(1));  // the description column
    EXPECT_TRUE(run.backend.dialogs.requests().empty());
    run.program.command(950);
    run.click(800, FundScreen::rowY(1));
    EXPECT_TRUE(run.backend.dialogs.requests().empty()) << "portfolio 2 left nothing to pick";
}

TEST(KeyboardPick, ARowAndColumnPickedWithoutTheMouseChangeTheValueAClickWould)
{
    // The keyboard path must end in the same change as a click on row 2's price: both fund-12
    // accounts take 25.5, and the third keeps 1.0.
    FundScreen run;
    run.answerInput("25.5");
    run.program.pickRow(2, 3);  // row B, the price
    const AccountSet set = run.stored();
    EXPECT_DOUBLE_EQ(set.accounts[0].price, 25.5) << "same fund as B";
    EXPECT_DOUBLE_EQ(set.accounts[1].price, 25.5);
    EXPECT_DOUBLE_EQ(set.accounts[2].price, 1.0);
}

TEST(KeyboardPick, RowsAndColumnsTheListHasNotPickNothing)
{
    FundScreen run;
    // Row 0, row 4 (past three accounts), column 0 and column 9 all lie outside the list, so none
    // may ask for input.
    for (const auto& [row, column] : {std::pair{0, 1}, {4, 1}, {1, 0}, {1, 9}}) {
        SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
        run.program.pickRow(row, column);
        EXPECT_TRUE(run.backend.dialogs.requests().empty());
    }
}

TEST(KeyboardPick, OnTheGroupListItOpensTheGroupAndBeforeAnyOpeningItShowsTheHint)
{
    // Before any portfolio is open, a pick only shows the hint as the last text; after command 910
    // and command 110, the group list has three rows, and picking row 2 opens that group's account
    // screen.
    ScriptedProgram run;
    run.program.pickRow(1, 0);
    EXPECT_EQ(run.texts().back(), "SELECT FROM THE \"FILE\" MENU :  \"Open... Portfolio #1\" ");
    run.program.command(910);
    run.program.command(110);
    ASSERT_EQ(run.backend.screen.status().rows.count, 3) << "Fidelity, T.Rowe Price, Vanguard";
    run.program.pickRow(2, 0);
    EXPECT_EQ(run.ctx().shell.screenState, kFundAccountScreen);
    EXPECT_NE(std::find(run.texts().begin(), run.texts().end(), "ACCOUNT SCREEN :   T.Rowe Price"), run.texts().end());
}

}  // namespace
}  // namespace tallowmere
