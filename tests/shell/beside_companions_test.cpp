// funds and another program on one data home. A second process records a
// purchase the way plots does while funds shows the group: a value then typed
// on funds' screen keeps that purchase, a value the other program changed
// since the screen was drawn is not written over, and the screen on show is
// drawn again when its files change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "accounts/value_change.h"
#include "storage/account_files.h"
#include "storage/portfolio_files.h"
#include "storage/transaction_log.h"
#include "support/list_on_screen.h"
#include "view/screen_text.h"
#include "support/scripted_program.h"

namespace tallowmere {
namespace {

// Portfolio 1 open on the Vanguard screen, on 10 December 1996 (the other
// program's day): Wellington and Wellington IRA of fund 12.
struct VanguardScreen : testing::ScriptedProgram {
    VanguardScreen()
        : ScriptedProgram(1996, 12, 10)
    {
        program.command(910);
        PrepareAccountSet(ctx().portfolio(), FundGroupSet(1));
        add("Wellington", 100, 20.0);
        add("Wellington IRA", 50, 20.0);
        program.command(110);
        program.leftClick(500, rowY(3));  // the list reads Fidelity, T.Rowe Price, Vanguard
    }

    void add(const std::string& description, double shares, double price)
    {
        Account account;
        account.letter = AccountLetter(++m_added);
        account.detail = "12";
        account.identification = "88-1234";
        account.description = description;
        account.symbol = "VWELX";
        account.quantity = shares;
        account.rate = 3.5;
        account.price = price;
        account.date = "01-02-96";
        AppendAccount(ctx().portfolio(), FundGroupSet(1), account);
    }

    // Another process records a purchase in portfolio 1's Vanguard set.
    void otherProgramBuys(const std::string& description, const std::string& shares, const std::string& price)
    {
        const std::string command = std::string(TALLOWMERE_COMPANION_WRITE) + " '" + home + "' 1 1 '" + description
            + "' " + shares + " " + price + " >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    static int rowY(int row) { return 135 + 40 * row; }
    void answerInput(const std::string& text) { backend.answers.push({ScriptAnswer::Kind::Input, 0, "", true, {}, text}); }
    void answerYesNo(bool yes) { backend.answers.push({ScriptAnswer::Kind::MessageBox, 0, yes ? "yes" : "no", true, {}, ""}); }
    AccountSet stored() { return ReadAccountSet(ctx().portfolio(), FundGroupSet(1)); }
    std::vector<TransactionRecord> log() { return ReadTransactionLog(ctx().portfolio()); }

private:
    int m_added = 0;
};

TEST(BesideCompanions, AnotherProgramsPurchaseSurvivesAPriceTypedOnTheScreen)
{
    VanguardScreen run;
    ASSERT_EQ(RowsOnScreen(run.ctx()), 2);
    run.otherProgramBuys("Wellington IRA", "10", "20");
    // The screen still shows 50 shares of Wellington IRA; a new price for
    // Wellington goes to both accounts of the fund.
    run.answerInput("25.5");
    run.program.leftClick(800, VanguardScreen::rowY(1));
    const AccountSet set = run.stored();
    EXPECT_DOUBLE_EQ(set.accounts[0].price, 25.5);
    EXPECT_DOUBLE_EQ(set.accounts[1].price, 25.5);
    EXPECT_DOUBLE_EQ(set.accounts[1].quantity, 60) << "the other program's purchase is kept";
    const auto records = run.log();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].account, "Wellington IRA");
    EXPECT_DOUBLE_EQ(records[0].shares, 10);
    EXPECT_DOUBLE_EQ(SetOnScreen(run.ctx()).accounts[1].quantity, 60) << "the screen is drawn from the files";
    EXPECT_TRUE(run.backend.answers.empty());
}

TEST(BesideCompanions, AValueAnotherProgramChangedSinceTheScreenWasDrawnIsNotWrittenOver)
{
    VanguardScreen run;
    run.otherProgramBuys("Wellington", "10", "21");
    // Typed over the 100 shares the screen shows: it would undo the purchase.
    run.answerInput("120");
    run.answerYesNo(false);
    run.program.leftClick(570, VanguardScreen::rowY(1));
    const AccountSet set = run.stored();
    EXPECT_DOUBLE_EQ(set.accounts[0].quantity, 110);
    EXPECT_DOUBLE_EQ(set.accounts[0].price, 21);
    const auto records = run.log();
    ASSERT_EQ(records.size(), 1u) << "nothing was logged";
    EXPECT_DOUBLE_EQ(records[0].shares, 10);
    EXPECT_TRUE(run.shows(std::string("Wellington: ") + kChangedByAnotherProgram));
    EXPECT_DOUBLE_EQ(SetOnScreen(run.ctx()).accounts[0].quantity, 110) << "the screen is shown again";

    // Typed again on the screen as it is now, the change is made.
    run.answerInput("120");
    run.answerYesNo(false);
    run.program.leftClick(570, VanguardScreen::rowY(1));
    EXPECT_DOUBLE_EQ(run.stored().accounts[0].quantity, 120);
    ASSERT_EQ(run.log().size(), 2u);
    EXPECT_DOUBLE_EQ(run.log()[1].shares, 10);
}

TEST(BesideCompanions, TheScreenOnShowIsDrawnAgainOnlyWhenItsFilesChanged)
{
    VanguardScreen run;
    // A mark drawn over the screen shows whether it was drawn again.
    ShowText(run.ctx(), "mark", 900, 700, 1);
    run.program.dataFilesChanged();
    EXPECT_TRUE(run.shows("mark")) << "the files read as the screen shows them";

    run.otherProgramBuys("Wellington IRA", "10", "20");
    run.program.dataFilesChanged();
    EXPECT_FALSE(run.shows("mark"));
    EXPECT_DOUBLE_EQ(SetOnScreen(run.ctx()).accounts[1].quantity, 60);
    EXPECT_EQ(run.ctx().shell.screenState, kFundAccountScreen);
}

}  // namespace
}  // namespace tallowmere
