/*
 * Records trades with RecordTransaction and compares them with the account screen. Fed the same
 * trade, the form must write exactly the bytes that a click on a row's price and then its quantity
 * writes. Those bytes span the transaction log, optional.stk, the price history and the set's
 * holdings file. Refused entries and a malformed log must leave all four files as they were.
 * Further tests check which price a dated trade leaves on the holdings, and how RecentTransactions
 * picks one account's newest records.
 */
#include "accounts/transaction_entry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "accounts/account_screen.h"
#include "accounts/fund_screens.h"
#include "accounts/other_screens.h"
#include "view/list_screen.h"
#include "storage/price_history.h"
#include "support/fresh_directory.h"
#include "support/scripted_context.h"
#include "accounts/accounts_fixture.h"
#include "base/errors.h"
#include "support/list_on_screen.h"

namespace tallowmere {
namespace {

using testing::AccountsTest;
using testing::FundAccount;
using testing::StockAccount;

// Two accounts of fund 21 share a price; the stock set has one holding.
class TransactionEntryTest : public AccountsTest {
protected:
    // Rows 1 and 3 are fund 21 at 10.00, holding 100 and 20 shares. Row 2 is Index 500 with 40
    // shares, and the stock set holds 50 Exxon. The shell starts on group 1.
    TransactionEntryTest()
    {
        selectGroups({1});
        writeSet(FundGroupSet(1), {FundAccount("21", "Wellesley", 100, 5.25, 10.00), FundAccount("33", "Index 500", 40, 1.5, 50.00),
                     FundAccount("21", "Wellesley IRA", 20, 5.25, 10.00)});
        writeSet(SetCode::Stocks, {StockAccount("XON", "Exxon", 50, 2.0, 80.00)});
        ctx.shell.currentSet = FundGroupSet(1);
    }

    // An absent file reads as "<missing>", so an absent file never compares equal to an empty one.
    std::string file(const std::string& name) const
    {
        const std::string path = ctx.portfolio().directory() + name;
        return exists(path) ? readFile(path) : std::string("<missing>");
    }

    // The four files a transaction writes, as one text to compare.
    std::string writtenFiles(SetCode setCode) const
    {
        // Stocks keep their holdings in stock.stk. Every other set compared here uses
        // Vanguard.stk.
        const std::string holdings = setCode == SetCode::Stocks ? "stock.stk" : "Vanguard.stk";
        return "share.log\n" + file("share.log") + "optional.stk\n" + file("optional.stk") + "history.dat\n" +
               file("history.dat") + holdings + "\n" + file(holdings);
    }

    // Queues the text for the next input prompt. The scripted backend takes its answers in queue
    // order.
    void answerInput(const std::string& text)
    {
        run.backend.answers.push({ScriptAnswer::Kind::Input, 0, "", true, {}, text});
    }
    void answerYesNo(bool yes)
    {
        run.backend.answers.push({ScriptAnswer::Kind::MessageBox, 0, yes ? "yes" : "no", true, {}, ""});
    }

    void showSet(SetCode setCode)
    {
        ctx.shell.currentSet = setCode;
        if (setCode == SetCode::Stocks)
            ShowStocks(ctx);
        else
            ShowFundAccounts(ctx);
    }

    // A click on the row's price, then on its quantity, as a user records a
    // trade on the account screen.
    void clickPriceThenQuantity(SetCode setCode, int row, const std::string& price, const std::string& quantity,
                                bool reinvestment)
    {
        showSet(setCode);
        answerInput(price);
        // The pick draws the screen again, which replaces the list on screen.
        auto screen = ctx.shell.listScreen;
        screen->pick(ctx, {true, row, 3});
        answerInput(quantity);
        // Row is 1-based. The yes/no question is answered only for a reinvestment or a rise in
        // quantity. Answering it any other time would leave an unused answer and fail the check
        // below.
        if (reinvestment || std::stod(quantity) > SetOnScreen(ctx).accounts[static_cast<size_t>(row - 1)].quantity)
            answerYesNo(reinvestment);
        // The first pick replaced the list, so the pointer is fetched again before the quantity
        // click.
        screen = ctx.shell.listScreen;
        screen->pick(ctx, {true, row, 1});
        // An answer left over means the screen asked fewer questions than queued.
        ASSERT_TRUE(run.backend.answers.empty());
    }
};

TEST_F(TransactionEntryTest, FormWritesTheSameBytesAsTheClicksOnTheAccountScreen)
{
    struct Case {
        const char* name;
        SetCode setCode;
        int row;
        TransactionKind kind;
        const char* shares;
        const char* price;
        const char* newQuantity;  // what the user types on the screen
        bool reinvestment;
    };
    // The screen takes the new total and the form takes the change. Row 1: 100 + 12.5 = 112.5. Row
    // 3: 20 − 7 = 13. Row 2: 40 + 0.731 = 40.731, and 40 + 10 = 50. Exxon: 50 + 25 = 75, and 50 +
    // 0.4 = 50.4.
    const Case cases[] = {
        {"purchase in a fund shared by two accounts", FundGroupSet(1), 1, TransactionKind::Purchase, "12.5", "10.40", "112.5", false},
        {"sale of part of a fund holding", FundGroupSet(1), 3, TransactionKind::Sale, "7", "9.85", "13", false},
        {"reinvested distribution", FundGroupSet(1), 2, TransactionKind::Reinvestment, "0.731", "51.20", "40.731", true},
        {"money-market price enters no history", FundGroupSet(1), 2, TransactionKind::Purchase, "10", "1.00", "50", false},
        {"stock purchase", SetCode::Stocks, 1, TransactionKind::Purchase, "25", "82.125", "75", false},
        {"reinvested stock dividend keeps the cash flag", SetCode::Stocks, 1, TransactionKind::Reinvestment, "0.4",
         "81.50", "50.4", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = writtenFiles(c.setCode);
        const std::string original = file(c.setCode == SetCode::Stocks ? "stock.stk" : "Vanguard.stk");

        clickPriceThenQuantity(c.setCode, c.row, c.price, c.newQuantity, c.reinvestment);
        const std::string clicked = writtenFiles(c.setCode);
        // If the clicks wrote nothing, the equality checked later would prove nothing.
        ASSERT_NE(clicked, before);

        // Back to the files as they were, then the same trade through the form.
        for (const char* name : {"share.log", "optional.stk", "history.dat"})
            std::filesystem::remove(ctx.portfolio().directory() + name);
        writeFile(ctx.portfolio().directory() + (c.setCode == SetCode::Stocks ? "stock.stk" : "Vanguard.stk"), original);
        // The removed files and the restored holdings must give back the first snapshot. Only then
        // does the form start from the same files the clicks did.
        ASSERT_EQ(writtenFiles(c.setCode), before);

        // The account is given by row only, with an empty name and an empty date.
        const RecordOutcome outcome = RecordTransaction(ctx.portfolio(), {c.setCode, c.row, "", c.kind, "", c.shares, c.price});
        ASSERT_TRUE(outcome.recorded) << outcome.message;
        EXPECT_EQ(writtenFiles(c.setCode), clicked);

        // Restores the files again so the next case starts from the fixture's state.
        for (const char* name : {"share.log", "optional.stk", "history.dat"})
            std::filesystem::remove(ctx.portfolio().directory() + name);
        writeFile(ctx.portfolio().directory() + (c.setCode == SetCode::Stocks ? "stock.stk" : "Vanguard.stk"), original);
    }
}

TEST_F(TransactionEntryTest, RefusedEntriesWriteNothing)
{
    struct Case {
        const char* name;
        TransactionKind kind;
        const char* date;
        const char* shares;
        const char* price;
        const char* message;
    };
    // Row 1 holds 100 shares, so a sale of 100.5 is oversold. A price of 20000000 is refused with
    // the same message as text that is not a number. The later test stamps the holdings Dec-10-96,
    // and 12-11-96 is one day after that.
    const Case cases[] = {
        {"shares not a number", TransactionKind::Purchase, "", "12x", "10", kBadNumberMessage},
        {"price not a number", TransactionKind::Purchase, "", "12", "", kBadNumberMessage},
        {"price out of range", TransactionKind::Purchase, "", "12", "20000000", kBadNumberMessage},
        {"no shares", TransactionKind::Purchase, "", "0", "10", kNoSharesMessage},
        {"negative shares", TransactionKind::Sale, "", "-5", "10", kNoSharesMessage},
        {"a sale above the holding", TransactionKind::Sale, "", "100.5", "10", kOversoldMessage},
        {"a date that is none", TransactionKind::Purchase, "13-45-96", "1", "10", kBadDateMessage},
        {"a date after today", TransactionKind::Purchase, "12-11-96", "1", "10", kFutureDateMessage},
    };
    // Written first, so every snapshot compares an existing history file rather than "<missing>".
    writeFile(ctx.portfolio().directory() + "history.dat", "     0 0.000000     0\r\n");
    const std::string before = writtenFiles(FundGroupSet(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordOutcome outcome = RecordTransaction(ctx.portfolio(), {FundGroupSet(1), 1, "", c.kind, c.date, c.shares, c.price});
        EXPECT_FALSE(outcome.recorded);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(writtenFiles(FundGroupSet(1)), before);
    }
}

TEST_F(TransactionEntryTest, AMalformedLogStopsTheEntryBeforeAnyFileChanges)
{
    writeFile(ctx.portfolio().directory() + "share.log", "     0 0.000000     0\r\n1\r\nWellesley\r\n");
    const std::string before = writtenFiles(FundGroupSet(1));
    // The malformed log is read before anything is written. The DataFileError leaves all four
    // files unchanged.
    EXPECT_THROW(RecordTransaction(ctx.portfolio(), {FundGroupSet(1), 1, "", TransactionKind::Purchase, "", "5", "10.10"}), DataFileError);
    EXPECT_EQ(writtenFiles(FundGroupSet(1)), before);
}

TEST_F(TransactionEntryTest, AnEarlierTradeLeavesTheNewerPriceOnTheHolding)
{
    // A newer Wellesley price of 10.00 already stands on 12-05-96.
    AppendPriceHistory(ctx.portfolio(), PriceHistoryEntry{FundGroupSet(1), 10.00, "Wellesley", "12-05-96"});
    const RecordOutcome outcome =
        RecordTransaction(ctx.portfolio(), {FundGroupSet(1), 1, "", TransactionKind::Purchase, "11/20/96", "10", "9.50"});
    ASSERT_TRUE(outcome.recorded) << outcome.message;

    const AccountSet set = ReadAccountSet(ctx.portfolio(), FundGroupSet(1));
    // The quantity rises 100 + 10 = 110. Because the trade of 11-20-96 is older than the 12-05-96
    // price, rows 1 and 3 keep 10.00 rather than 9.50. The date typed with slashes is logged as
    // 11-20-96.
    EXPECT_DOUBLE_EQ(set.accounts[0].quantity, 110);
    EXPECT_DOUBLE_EQ(set.accounts[0].price, 10.00);
    EXPECT_DOUBLE_EQ(set.accounts[2].price, 10.00);
    const auto log = ReadTransactionLog(ctx.portfolio());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].date, "11-20-96");
    EXPECT_DOUBLE_EQ(log[0].price, 9.50);
    EXPECT_EQ(log[0].cashFlag, 1);
    // Both accounts of the fund get the day's price in the history.
    const auto history = ReadPriceHistory(ctx.portfolio());
    // The history has the entry appended above plus one new entry for each of the two fund-21
    // accounts.
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[1].description, "Wellesley");
    EXPECT_EQ(history[1].date, "11-20-96");
    EXPECT_EQ(history[2].description, "Wellesley IRA");
}

TEST_F(TransactionEntryTest, ATradeOfTheLatestDayBecomesTheHoldingsPriceOfItsAccountFoundByName)
{
    // The 11-01-96 price is older than the sale of 12-09-96, so the sale's 10.75 becomes the
    // fund's price.
    AppendPriceHistory(ctx.portfolio(), PriceHistoryEntry{FundGroupSet(1), 10.00, "Wellesley", "11-01-96"});
    // The form still names row 1, where the account stood before a sort.
    ASSERT_TRUE(
        RecordTransaction(ctx.portfolio(), {FundGroupSet(1), 1, "Wellesley IRA", TransactionKind::Sale, "12-09-96", "20", "10.75"}).recorded);
    const AccountSet set = ReadAccountSet(ctx.portfolio(), FundGroupSet(1));
    // The name wins over row 1. Row 3, Wellesley IRA, goes from 20 to 0 shares. Its note records
    // −20 at position 3.
    EXPECT_DOUBLE_EQ(set.accounts[2].quantity, 0);
    EXPECT_DOUBLE_EQ(set.accounts[0].price, 10.75);
    EXPECT_DOUBLE_EQ(set.accounts[2].price, 10.75);
    EXPECT_EQ(set.lastUpdate, "Dec-10-96");
    const LastTransactionNote note = ReadLastTransactionNote(ctx.portfolio());
    EXPECT_TRUE(note.stored);
    EXPECT_DOUBLE_EQ(note.quantity, -20);
    EXPECT_EQ(note.position, 3);
    // A name that matches no account is refused.
    EXPECT_FALSE(RecordTransaction(ctx.portfolio(), {FundGroupSet(1), 1, "Closed account", TransactionKind::Purchase, "", "1", "10"}).recorded);
}

TEST(RecentTransactions, NewestFirstOfOneAccountOnly)
{
    std::vector<TransactionRecord> log;
    // Odd i are Wellesley and even i are Index 500, dated 01-01-96 through 06-01-96. The stock
    // record shares the Wellesley name and is the newest, but it is excluded because it belongs to
    // another set.
    for (int i = 1; i <= 6; ++i)
        log.push_back({FundGroupSet(1), i % 2 ? "Wellesley" : "Index 500", "0" + std::to_string(i) + "-01-96", double(i), 10, 1, double(i)});
    log.push_back({SetCode::Stocks, "Wellesley", "07-01-96", 7, 10, 1, 7});
    const auto recent = RecentTransactions(log, FundGroupSet(1), "Wellesley", 2);
    ASSERT_EQ(recent.size(), 2u);
    // Limited to 2, newest first: Wellesley's 05-01-96 and 03-01-96.
    EXPECT_EQ(recent[0].date, "05-01-96");
    EXPECT_EQ(recent[1].date, "03-01-96");
}

}  // namespace
}  // namespace tallowmere
