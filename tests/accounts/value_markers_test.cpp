// One stored value that no screen can show (written by hand or by an older
// program) is marked, stays clickable so it can be corrected, and leaves the rest
// of the screen as it was.
#include <gtest/gtest.h>

#include "accounts/fund_screens.h"
#include "accounts/other_screens.h"
#include "accounts_fixture.h"
#include "view/list_screen.h"
#include "support/list_on_screen.h"

namespace tallowmere::testing {
namespace {

// Tests write their sets with writeSet and open screens through ctx, as AccountsTest provides.
class ValueMarkers : public AccountsTest {};

TEST_F(ValueMarkers, AnOutOfRangeFundValueIsMarkedAndTheOtherRowsShow)
{
    // Each case puts one value that no screen can show into the second row. markedX is the column
    // where its marker is expected.
    struct Case {
        const char* what;
        Account account;
        int markedX;
    } cases[] = {
        {"shares", FundAccount("1", "Huge", 1e300, 2.5, 10), 560},
        {"price", FundAccount("1", "Dear", 10, 2.5, 1e13), 750},
        {"yield", FundAccount("1", "Odd", 10, -250, 10), 670},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sound account is written first, so it draws at y 160 and the case's account at y
        // 200. Its value is 100 × 12.5 = 1250.
        writeSet(FundGroupSet(2), {FundAccount("315", "Plain", 100, 1.5, 12.5), c.account});
        ctx.shell.currentSet = FundGroupSet(2);
        ShowFundAccounts(ctx);
        ASSERT_EQ(ctx.shell.screenState, kFundAccountScreen);
        EXPECT_EQ(textAtOrEmpty(560, 160), "  100.00") << "the sound row shows as always";
        EXPECT_EQ(textAtOrEmpty(840, 160), "    $1,250.00");
        const auto marked = textAt(c.markedX, 200);
        ASSERT_TRUE(marked.has_value());
        // A marker is made only of asterisks and drawn in red.
        EXPECT_EQ(marked->text.find_first_not_of('*'), std::string::npos) << marked->text;
        EXPECT_EQ(marked->colour, kRed);
        ASSERT_NE(ctx.shell.listScreen, nullptr);
        // The marked row still counts as a list row, so it can be picked and corrected.
        EXPECT_EQ(ctx.shell.listScreen->rowCount(), 2) << "the marked row can still be picked";
    }
}

TEST_F(ValueMarkers, AnUnshowableTotalIsMarkedToo)
{
    // 1e9 shares at 1e7 come to 1e16, too wide for the value field. Both the row value and the
    // screen total show 13 asterisks.
    writeSet(FundGroupSet(2), {FundAccount("1", "Huge", 1e9, 0, 1e7)});
    ctx.shell.currentSet = FundGroupSet(2);
    ShowFundAccounts(ctx);
    EXPECT_EQ(textAtOrEmpty(600, 5), "TOTAL VALUE =  *************");
    EXPECT_EQ(textAtOrEmpty(840, 160), "*************");
}

TEST_F(ValueMarkers, ABondDateThatCannotBeReadIsMarkedAndTheOtherBondsShow)
{
    writeSet(SetCode::Bonds, {BondAccount("T", "Treasury", "01-15-95", "ab--", 10, 7.25, 101.25),
                        BondAccount("E", "Elm Water", "01-15-95", "01-15-05", 8, 5.5, 99.8)});
    OpenBonds(ctx);
    ASSERT_EQ(ctx.shell.screenState, kBondScreen);
    // The first row sits 25 below top, which depends on the screen size. The unreadable maturity
    // "ab--" becomes 8 asterisks, the width of a date.
    const int top = ctx.shell.largeScreen ? 75 : 65;
    EXPECT_EQ(textAtOrEmpty(440, top + 25), "********");
    EXPECT_EQ(textAtOrEmpty(40, top + 50), "Elm Water");
    EXPECT_EQ(textAtOrEmpty(440, top + 50), "01-15-05");
    EXPECT_EQ(RowsOnScreen(ctx), 2);
}

TEST_F(ValueMarkers, ABankRateNoBankPaysMarksTheValueNotTheScreen)
{
    writeSet(SetCode::Banks, {BankAccount("CD", "Broken", "12-31-99", 1000, -100, "06-01-96"),
                        BankAccount("MM", "Savings", "", 2000, 0, "06-01-96")});
    OpenBanks(ctx);
    ASSERT_EQ(ctx.shell.screenState, kBankScreen);
    // A rate of -100 marks only this value, while the savings row shows 2000 normally.
    EXPECT_EQ(textAtOrEmpty(830, 160), "*************");
    EXPECT_EQ(textAtOrEmpty(830, 200), "    $2,000.00");
}

}  // namespace
}  // namespace tallowmere::testing
