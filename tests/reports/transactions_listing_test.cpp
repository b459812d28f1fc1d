// The transactions listing: which records each kind and class lists, the
// window and printed lines, the real count at the end, one warning for a log
// past its room, and printed pages of 57 lines.
#include <gtest/gtest.h>

#include <algorithm>

#include "accounts/accounts_fixture.h"
#include "base/errors.h"
#include "view/printer_output.h"
#include "reports/transactions_listing.h"
#include "storage/transaction_log.h"

namespace tallowmere::testing {
namespace {

// IsListed lists a record only when it passes both the kind filter and the class filter; All lets
// everything through on its own axis.
TEST(IsListed, KindAndClassTogether)
{
    const TransactionRecord fundDividend{FundGroupSet(2), "Fund", "06-01-96", 1, 10, 0, 1};
    const TransactionRecord bondDividend{SetCode::Bonds, "Bond", "06-01-96", 1, 98, 0, 1};
    const TransactionRecord bondPurchase{SetCode::Bonds, "Bond", "06-01-96", 5, 98, 1, 5};
    const TransactionRecord bankDeposit{SetCode::Banks, "Savings", "06-01-96", 500, 0, 1, 500};
    const struct {
        const char* name;
        ListingChoice choice;
        std::vector<bool> listed;  // fund dividend, bond dividend, bond purchase, bank deposit
    } cases[] = {
        {"everything", {ListedKind::All, ListedClass::All}, {true, true, true, true}},
        {"bonds only, dividends only", {ListedKind::Dividends, ListedClass::Bonds}, {false, true, false, false}},
        {"investments of any class", {ListedKind::Investments, ListedClass::All}, {false, false, true, true}},
        {"mutual funds", {ListedKind::All, ListedClass::MutualFunds}, {true, false, false, false}},
        {"bank transactions", {ListedKind::All, ListedClass::Banks}, {false, false, false, true}},
        {"stocks only", {ListedKind::All, ListedClass::Stocks}, {false, false, false, false}},
    };
    // No record here belongs to the stock set, so the Stocks class lists none of the four.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((std::vector<bool>{IsListed(fundDividend, c.choice), IsListed(bondDividend, c.choice),
                                     IsListed(bondPurchase, c.choice), IsListed(bankDeposit, c.choice)}),
                  c.listed);
    }
}

TEST(ListingLines, ASaleShowsUnderSoldWithANegativeAmount)
{
    // A sale has negative shares and a '*' before its account and date. Both lines drop the
    // asterisks, show 0.00 bought and 10.00 sold, and give the amount −10 × 25 = −250.00.
    const TransactionRecord sale{SetCode::Stocks, "*IBM", "*12-10-96", -10, 25, 1, -10};
    EXPECT_EQ(ListingWindowLine("Stocks", sale),
              "       Stocks               IBM  12-10-96     0.00    10.00  25.00   -250.00");
    // The printer line pads the set name and the numbers wider than the window line.
    EXPECT_EQ(ListingPrinterLine("Stocks", sale),
              "        Stocks               IBM  12-10-96      0.00     10.00  25.00    -250.00");
    // The count line shows the real count over the capacity of 580, even past it, as in 12345/580.
    EXPECT_EQ(ListingCountLine(580).substr(0, 7), "580/580");
    EXPECT_EQ(ListingCountLine(12345).substr(0, 9), "12345/580");
    EXPECT_EQ(ListingTitle(2, ListedKind::Dividends),
              "Portfolio no.2 -- Dividents only --            S H A R E S    PRICE  AMOUNT");
}

class Listing : public AccountsTest {
protected:
    // Queues the answer to the listing's dialog 260 with the given field values.
    void answerDialog(std::map<std::string, std::string> values)
    {
        run.backend.answers.push({ScriptAnswer::Kind::Dialog, 0, "260", true, std::move(values), ""});
    }
    // Queues a press of ENTER; the next helper queues an answered line. A test must queue exactly
    // what the listing consumes.
    void answerKey() { run.backend.answers.push({ScriptAnswer::Kind::Key, 0, "", true, {}, "ENTER"}); }
    void answerLine() { run.backend.answers.push({ScriptAnswer::Kind::Line, 0, "", true, {}, ""}); }
    std::vector<std::string> transcript() const
    {
        std::vector<std::string> lines;
        for (const auto& line : run.backend.textWindow.transcript())
            lines.push_back(line.text);
        return lines;
    }
    int count(const std::string& text) const
    {
        const auto lines = transcript();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
};

TEST_F(Listing, A581RecordLogIsListedWithOneWarningAndItsRealCount)
{
    std::vector<TransactionRecord> log;
    // An odd k gives Beta, so the 581 records alternate starting with Alpha, and 291 of them (k =
    // 0, 2, …, 580) are Alpha.
    for (int k = 0; k < 581; ++k)
        log.push_back({FundGroupSet(2), k % 2 ? "Beta" : "Alpha", "06-01-96", 1, 10, 1, 1});
    WriteTransactionLog(ctx.portfolio(), log);
    answerDialog({});
    answerKey();
    answerLine();
    ListTransactions(ctx);
    // The dialog, the warning's key press and the closing line were all used up, so the warning
    // waited for its key exactly once.
    EXPECT_TRUE(run.backend.answers.empty());
    EXPECT_EQ(count("Storage space of 580 records in TRANSACTION LOG exceeded, you"), 1);
    EXPECT_EQ(count("581/580"), 1);
    // All 291 Alpha rows are listed, none dropped past the capacity.
    EXPECT_EQ(count("      Alpha  06-01-96"), 291);
    // The file is left in log order: every Alpha before every Beta.
    const auto ordered = ReadTransactionLog(ctx.portfolio());
    EXPECT_EQ(ordered[290].account, "Alpha");
    EXPECT_EQ(ordered[291].account, "Beta");
}

TEST_F(Listing, PrintedPagesHold57LinesAndAccountsAreSeparated)
{
    // 60 records of two accounts: 3 heading lines, 30 records, a blank line,
    // then the page turns after the 57th counted line.
    std::vector<TransactionRecord> log;
    for (int k = 0; k < 60; ++k)
        log.push_back({FundGroupSet(2), k < 30 ? "Alpha" : "Beta", "06-01-96", 1, 10, 1, 1});
    WriteTransactionLog(ctx.portfolio(), log);
    // The test goes on only when TestPrinter returns 0.
    ASSERT_EQ(TestPrinter(ctx), 0);
    ctx.shell.printerSwitch = PrinterSwitch::On;
    answerDialog({});
    answerLine();
    ListTransactions(ctx);
    const std::string printed = run.backend.printer.received();
    std::vector<std::string> pages;
    // Splits the output at each form feed; any text after the last form feed is not counted as a
    // page.
    for (std::size_t start = 0, end; (end = printed.find('\f', start)) != std::string::npos; start = end + 1)
        pages.push_back(printed.substr(start, end - start));
    ASSERT_EQ(pages.size(), 2u);
    const auto lines = [](const std::string& page) { return std::count(page.begin(), page.end(), '\n'); };
    // Page 1: three heading lines, 30 Alpha, a blank, 24 Beta (3 + 30 + 1 + 24 = 58 > 57).
    EXPECT_NE(pages[0].find("FUND GROUP        ACCOUNT           DATE      BOUGHT     SOLD PRICE   AMOUNT"),
              std::string::npos);
    // The 30 Beta rows minus the 24 on page 1 leave 6 on page 2, plus the B of the repeated BOUGHT
    // heading.
    EXPECT_EQ(std::count(pages[1].begin(), pages[1].end(), 'B'), 6 + 1);  // six Beta rows, "BOUGHT"
    EXPECT_NE(pages[1].find("     SOLD   PRICE   AMOUNT"), std::string::npos);
    // Page 1 turns only after its 58th line, so it holds more than 57 newlines.
    EXPECT_GT(lines(pages[0]), 57);
}

TEST_F(Listing, ARecordOfAnUnknownSetCodeStopsTheListingWhateverTheCode)
{
    // -1 included: no number stands for "no set yet" while the names of the
    // sets are looked up.
    for (const int code : {-1, 0, 50}) {
        SCOPED_TRACE(code);
        WriteTransactionLog(ctx.portfolio(), std::vector<TransactionRecord>{
                                                 {SetCodeFromNumber(code), "Alpha", "06-01-96", 1, 10, 1, 1},
                                                 {FundGroupSet(2), "Beta", "06-01-96", 1, 10, 1, 1}});
        answerDialog({});
        // Each of the three codes throws CommandError, and the queued dialog answer is used up
        // before the throw.
        EXPECT_THROW(ListTransactions(ctx), CommandError);
        EXPECT_TRUE(run.backend.answers.empty());
    }
}

TEST_F(Listing, AMissingLogSaysSo)
{
    // The no-data message waits for ENTER, so one key answer is queued; with these dialog values
    // the title reads portfolio 1, dividends only.
    answerDialog({{"130", "0"}, {"120", "1"}});
    answerKey();
    ListTransactions(ctx);
    EXPECT_EQ(count("No data available.   Press  <ENTER>  to continue."), 1);
    EXPECT_EQ(count("Portfolio no.1 -- Dividents only --"), 1);
}

}  // namespace
}  // namespace tallowmere::testing
