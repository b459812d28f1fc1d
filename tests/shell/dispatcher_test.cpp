#include <gtest/gtest.h>

#include <algorithm>

#include "shell/dispatcher.h"
#include "accounts/value_change.h"
#include "storage/account_files.h"
#include "storage/file_access.h"
#include "storage/portfolio_files.h"
#include "storage/price_history.h"
#include "storage/transaction_log.h"
#include "support/scripted_program.h"

namespace tallowmere {
namespace {

using testing::ScriptedProgram;

TEST(RowAt, PicksOddBandsAndFallsBetweenOnEvenOnes)
{
    struct Case {
        double y;
        double pitch;
        bool onRow;
        int row;
    };
    // With a 714-pixel client, T = Round(2 * (y + pitch / 8) / pitch), worked by hand.
    const Case cases[] = {
        {170, 40, true, 1},    // T = Round(8.75) = 9
        {160, 40, false, 1},   // T = Round(8.25) = 8: the blank band above row 1
        {185, 40, false, 2},   // T = Round(9.5) = 10
        {205, 40, true, 2},    // T = Round(10.5) = 11
        {0, 40, false, -3},    // T = Round(0.25) = 0: above the whole list
        {20, 40, true, -3},    // T = Round(1.25) = 1: an odd band far above the rows
        {130, 30, true, 1},    // T = Round(2 * 133.75 / 30) = Round(8.92) = 9
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        const RowPick pick = RowAt(c.y, c.pitch, 714);
        EXPECT_EQ(pick.onRow, c.onRow);
        EXPECT_EQ(pick.row, c.row);
    }
    // The same logical place on a window twice as high.
    EXPECT_EQ(RowAt(340, 40, 1428).row, 1);
    EXPECT_TRUE(RowAt(340, 40, 1428).onRow);
}

TEST(ValueColumnAt, LiesBetweenTheBoundsAndTheBankPriceCannotBePicked)
{
    const int funds[4] = {560, 670, 750, 880};
    EXPECT_EQ(ValueColumnAt(600, funds), 1);
    EXPECT_EQ(ValueColumnAt(559, funds), 0) << "c1 - 1 < x is strict";
    EXPECT_EQ(ValueColumnAt(560, funds), 1);
    EXPECT_EQ(ValueColumnAt(700, funds), 2);
    EXPECT_EQ(ValueColumnAt(800, funds), 3);
    EXPECT_EQ(ValueColumnAt(880, funds), 0);
    const int banks[4] = {480, 620, 730, 0};
    EXPECT_EQ(ValueColumnAt(800, banks), 0);
    EXPECT_EQ(ValueColumnAt(650, banks), 2);
}

// Portfolio 1 opened, with Vanguard holding three accounts: two of fund 12 and
// a money-market fund.
struct FundScreen : ScriptedProgram {
    FundScreen()
    {
        program.command(910);
        PrepareAccountSet(ctx(), 1);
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
        AppendAccount(ctx(), 1, account);
    }

    // A logical y inside the band of row `row` on a list of pitch 40 from 120.
    static int rowY(int row) { return 135 + 40 * row; }
    void click(int x, int y) { program.leftClick(x, y); }
    void answerInput(const std::string& text) { backend.answers.push({ScriptAnswer::Kind::Input, 0, "", true, {}, text}); }
    void answerYesNo(bool yes) { backend.answers.push({ScriptAnswer::Kind::MessageBox, 0, yes ? "yes" : "no", true, {}, ""}); }
    AccountSet stored() { return ReadAccountSet(ctx(), 1); }

private:
    int m_added = 0;
};

TEST(ValueChange, APriceGoesToEveryAccountOfTheFundAndIntoTheHistory)
{
    FundScreen run;
    ASSERT_EQ(run.ctx().shell.screenState, 2);
    ASSERT_EQ(run.ctx().shell.rowCount, 3);
    run.answerInput("25.5");
    run.click(800, FundScreen::rowY(1));
    const AccountSet set = run.stored();
    EXPECT_DOUBLE_EQ(set.accounts[0].price, 25.5);
    EXPECT_DOUBLE_EQ(set.accounts[1].price, 25.5) << "same fund number";
    EXPECT_DOUBLE_EQ(set.accounts[2].price, 1.0);
    EXPECT_EQ(set.lastUpdate, "Dec-05-96");
    const auto history = ReadPriceHistory(run.ctx());
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].description, "Wellington");
    EXPECT_EQ(history[1].description, "Wellington IRA");
    EXPECT_EQ(history[1].date, "12-05-96");
    EXPECT_DOUBLE_EQ(history[1].price, 25.5);
    EXPECT_EQ(run.ctx().shell.screenState, 2) << "the screen is drawn again";
}

TEST(ValueChange, AMoneyMarketPriceEntersNoHistory)
{
    FundScreen run;
    run.answerInput("1.02");
    run.click(800, FundScreen::rowY(3));
    EXPECT_DOUBLE_EQ(run.stored().accounts[2].price, 1.02);
    EXPECT_TRUE(ReadPriceHistory(run.ctx()).empty()) << "1.02 rounds to 1.0";
}

TEST(ValueChange, ARaisedQuantityAsksAboutReinvestmentAndLogsTheDifference)
{
    FundScreen run;
    run.answerInput("110");
    run.answerYesNo(true);
    run.click(600, FundScreen::rowY(1));
    EXPECT_DOUBLE_EQ(run.stored().accounts[0].quantity, 110);
    auto log = ReadTransactionLog(run.ctx());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_DOUBLE_EQ(log[0].shares, 10);
    EXPECT_DOUBLE_EQ(log[0].remaining, 10);
    EXPECT_EQ(log[0].cashFlag, 0);
    EXPECT_EQ(log[0].account, "Wellington");
    const LastTransactionNote note = ReadLastTransactionNote(run.ctx());
    EXPECT_TRUE(note.stored);
    EXPECT_TRUE(note.reinvestment);
    EXPECT_DOUBLE_EQ(note.quantity, 10);
    EXPECT_EQ(note.position, 1);
    EXPECT_EQ(note.setCode, 1);

    // Lowering asks nothing (no answer is queued) and is a cash sale.
    run.answerInput("90");
    run.click(600, FundScreen::rowY(1));
    log = ReadTransactionLog(run.ctx());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_DOUBLE_EQ(log[1].shares, -20);
    EXPECT_EQ(log[1].cashFlag, 1);
    EXPECT_TRUE(run.backend.answers.empty());
}

TEST(ValueChange, CancelOrAnInvalidNumberWritesNothing)
{
    FundScreen run;
    const std::string before = LoadDataFile(SetPaths(run.ctx(), 1).holdingsFile);
    run.backend.answers.push({ScriptAnswer::Kind::Input, 0, "", false, {}, ""});
    run.click(700, FundScreen::rowY(2));
    run.answerInput("2x");
    run.click(700, FundScreen::rowY(2));
    EXPECT_EQ(run.ctx().shell.errorFlag, 2);
    EXPECT_EQ(LoadDataFile(SetPaths(run.ctx(), 1).holdingsFile), before);
    EXPECT_TRUE(FileMissing(run.ctx().storage.paths.shareLog));
}

TEST(Dispatcher, ClicksBelowTheRowsOpenHelpOnlyWhenAskedFor)
{
    FundScreen run;
    run.ctx().config.values.contextHelp = 1;
    run.click(600, 120 + 40 * 4 + 20);  // just below the third (last) row, between rows
    run.ctx().config.values.contextHelp = 0;
    run.click(600, 120 + 40 * 4 + 20);
    const auto& help = run.backend.help.requests();
    EXPECT_EQ(std::count(help.begin(), help.end(), "topic \"transactions\""), 1);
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

}  // namespace
}  // namespace tallowmere
