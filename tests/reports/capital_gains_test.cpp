// Capital gains: first-in/first-out matching with hand-worked answers and its
// edge cases (traces of a share, no lot, money-market funds, same-day lots,
// long logs of many accounts), the chosen lot of specific identification, the
// category averages, the sales listing, and the three commands on a portfolio.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "accounts/accounts_fixture.h"
#include "view/context.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "view/list_screen.h"
#include "view/printer_output.h"
#include "platform/clock.h"
#include "reports/capital_gains.h"
#include "reports/capital_gains_command.h"
#include "storage/log_order.h"
#include "storage/sales_log.h"
#include "storage/transaction_log.h"
#include "storage/writer_lock.h"
#include "support/list_on_screen.h"

namespace tallowmere::testing {
namespace {

// The record's last value, the count that matching reduces, starts at the full share count. sell
// negates both counts, so a sale starts at -shares.
TransactionRecord buy(const char* date, double shares, double price, SetCode group = SetCode::Stocks, const char* account = "IBM")
{
    return {group, account, date, shares, price, 1, shares};
}

TransactionRecord sell(const char* date, double shares, double price, SetCode group = SetCode::Stocks,
                       const char* account = "IBM")
{
    return {group, account, date, -shares, price, 1, -shares};
}

// One expected line of the match: shares sold, purchase date, cost per share and gain.
struct ExpectedSale {
    double soldShares;
    const char* dateBought;
    double basisPrice;
    double gain;
};

// remaining lists, per record in log order, what the match leaves; a closed sale ends at 0.
struct MatchCase {
    const char* name;
    std::vector<TransactionRecord> records;  // in log order
    std::vector<ExpectedSale> sales;
    std::vector<double> remaining;  // afterwards, per record
};

// In the first case, 60 x (15 - 10) = 300 and 40 x (15 - 12) = 120, leaving 10 of the second lot.
// A lot that exceeds the sale by only 0.0005 is passed over whole, so the 10 shares come from the
// lot of 20 at 11, for a gain of 10. A sale with nothing to match is closed against itself, as
// negative shares on its own date with no gain.
TEST(MatchFirstInFirstOut, KnownAnswersAndEdges)
{
    // The stock at 0.98 still gives a line: 100 x (1.5 - 0.98) = 52. The 2 bonds bought at 98 show
    // a basis of 980, so the gain is 2 x (1010 - 980) = 60. The money-market sale reduces its lot
    // to 300 but writes no line. A fund-group account and a stock of the same name stay apart, so
    // that sale meets no lot.
    const MatchCase cases[] = {
        {"100 sold at 15 against 60 at 10 and 50 at 12",
         {buy("01-10-96", 60, 10), buy("02-10-96", 50, 12), sell("06-10-96", 100, 15)},
         {{60, "01-10-96", 10, 300}, {40, "02-10-96", 12, 120}},
         {0, 10, 0}},
        {"a lot larger than the sale keeps the rest",
         {buy("01-10-96", 100, 10), sell("06-10-96", 30, 12)},
         {{30, "01-10-96", 10, 60}},
         {70, 0}},
        {"a lot that outgrows the sale by a trace is passed over",
         {buy("01-10-96", 10.0005, 10), buy("02-10-96", 20, 11), sell("06-10-96", 10, 12)},
         {{10, "02-10-96", 11, 10}},
         {10.0005, 10, 0}},
        {"a sale with no lot is closed against itself at no gain",
         {sell("06-10-96", 10, 12)},
         {{-10, "06-10-96", 12, 0}},
         {0}},
        {"a sale that outruns its lots closes the rest against itself",
         {buy("01-10-96", 5, 10), sell("06-10-96", 8, 12)},
         {{5, "01-10-96", 10, 10}, {-3, "06-10-96", 12, 0}},
         {0, 0}},
        {"a sale at cost is still a sale",
         {buy("01-10-96", 10, 10), sell("06-10-96", 10, 10), buy("07-10-96", 20, 10), sell("08-10-96", 5, 10)},
         {{10, "01-10-96", 10, 0}, {5, "07-10-96", 10, 0}},
         {0, 0, 15, 0}},
        {"money-market shares give no sale lines",
         {buy("01-10-96", 500, 1, FundGroupSet(3), "Cash"), sell("06-10-96", 200, 1, FundGroupSet(3), "Cash")},
         {},
         {300, 0}},
        {"a stock at 0.98 is no money-market fund",
         {buy("01-10-96", 100, 0.98), sell("06-10-96", 100, 1.5)},
         {{100, "01-10-96", 0.98, 52}},
         {0, 0}},
        {"bond prices are per 100 of face value",
         {buy("01-10-96", 2, 98, SetCode::Bonds, "T-Note"), sell("06-10-96", 2, 101, SetCode::Bonds, "T-Note")},
         {{2, "01-10-96", 980, 60}},
         {0, 0}},
        {"a sale later in the run uses what the first one left",
         {buy("01-10-96", 50, 10), sell("03-10-96", 20, 11), sell("06-10-96", 20, 12)},
         {{20, "01-10-96", 10, 20}, {20, "01-10-96", 10, 40}},
         {10, 0, 0}},
        {"accounts of the same name in two sets are not matched together",
         {buy("01-10-96", 10, 10, FundGroupSet(2), "Growth"), sell("06-10-96", 10, 12, SetCode::Stocks, "Growth")},
         {{-10, "06-10-96", 12, 0}},
         {10, 0}},
        {"an opening record's date is written without its mark",
         {buy("*01-10-96", 10, 10), sell("06-10-96", 10, 12)},
         {{10, "01-10-96", 10, 20}},
         {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Matching writes the remaining counts into the records, so it needs a mutable copy of the
        // case's const list.
        std::vector<TransactionRecord> records = c.records;
        const std::vector<SaleRecord> sales = MatchFirstInFirstOut(records);
        ASSERT_EQ(sales.size(), c.sales.size());
        for (std::size_t i = 0; i < sales.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(sales[i].soldShares, c.sales[i].soldShares, 1e-9);
            EXPECT_EQ(sales[i].dateBought, c.sales[i].dateBought);
            EXPECT_NEAR(sales[i].basisPrice, c.sales[i].basisPrice, 1e-9);
            EXPECT_NEAR(sales[i].gain, c.sales[i].gain, 1e-9);
            // As sales.log and the listing write it: no "-0.00".
            EXPECT_EQ(FormatFixed(sales[i].gain, 10, 2), FormatFixed(c.sales[i].gain, 10, 2));
        }
        ASSERT_EQ(records.size(), c.remaining.size());
        for (std::size_t i = 0; i < records.size(); ++i)
            EXPECT_NEAR(records[i].remaining, c.remaining[i], 1e-9) << "record " << i;
    }
}

TEST(MatchFirstInFirstOut, ASaleOnItsLotsDayMatchesTheLotNotItself)
{
    // The sale stands first in the file; the log order puts the day's purchase
    // before it.
    std::vector<TransactionRecord> records = {sell("06-10-96", 10, 12), buy("06-10-96", 10, 10)};
    // Ordering the log with December 10, 1996 as today moves the day's purchase ahead of its sale.
    // The sale then matches the lot, for 10 x (12 - 10) = 20.
    OrderTransactions(records, ClockReading{1996, 12, 10}, "share.log");
    const std::vector<SaleRecord> sales = MatchFirstInFirstOut(records);
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(sales[0].soldShares, 10);
    EXPECT_EQ(sales[0].gain, 20);
}

// For each account, all 10 shares bought at 10 and 5 of the 10 bought at 11 go to the sale of 15
// at 20. That gives gains of 100 and 45, so 80 accounts yield 160 lines.
TEST(MatchFirstInFirstOut, ManyAccountsAndRecordsFarIntoTheLog)
{
    // 80 accounts of 4 records each: 80 runs and records up to 320, beyond
    // what a table of 50 runs numbered up to 255 could hold.
    std::vector<TransactionRecord> records;
    std::vector<std::string> names;
    for (int a = 0; a < 80; ++a)
        names.push_back("Stock " + std::to_string(100 + a));
    for (const std::string& name : names) {
        records.push_back(buy("01-10-96", 10, 10, SetCode::Stocks, name.c_str()));
        records.push_back(buy("02-10-96", 10, 11, SetCode::Stocks, name.c_str()));
        records.push_back(sell("06-10-96", 15, 20, SetCode::Stocks, name.c_str()));
        records.push_back(buy("07-10-96", 5, 12, SetCode::Stocks, name.c_str()));
    }
    const std::vector<SaleRecord> sales = MatchFirstInFirstOut(records);
    ASSERT_EQ(sales.size(), 160u);
    EXPECT_EQ(sales.back().account, "Stock 179");
    EXPECT_NEAR(sales.back().soldShares, 5, 1e-9);
    EXPECT_NEAR(sales.back().gain, 45, 1e-9);
    // The last account's records are 316 to 319. The second lot keeps 5, the sale is closed, and
    // the late purchase of 5 is untouched.
    EXPECT_NEAR(records[317].remaining, 5, 1e-9);
    EXPECT_NEAR(records[318].remaining, 0, 1e-9);
    EXPECT_NEAR(records[319].remaining, 5, 1e-9);
}

TEST(RemoveClosedPositions, KeepsOpenRecordsInOrder)
{
    std::vector<TransactionRecord> records = {buy("01-10-96", 60, 10), buy("02-10-96", 50, 12),
                                              sell("06-10-96", 100, 15), buy("07-10-96", 5, 13)};
    MatchFirstInFirstOut(records);
    // After matching, the spent first lot and the closed sale are removed; the half-used lot and
    // the later purchase stay, in their order.
    RemoveClosedPositions(records);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].date, "02-10-96");
    EXPECT_NEAR(records[0].remaining, 10, 1e-9);
    EXPECT_EQ(records[1].date, "07-10-96");
}

// A fixed today of December 10, 1996, so ages in days and the one-year split do not depend on the
// real clock.
ClockReading december10()
{
    ClockReading today;
    today.year = 1996;
    today.month = 12;
    today.day = 10;
    return today;
}

// Lot m is 10 shares bought on MM-01-96 at 10 + m, so lot 12 costs 22 and the sale of 5 at 30
// gains 5 x 8 = 40.
TEST(MatchChosenLot, OnlyTheChosenLotIsClosed)
{
    // Twelve lots bought in 1996, then a sale of 5: lot 12 is chosen.
    std::vector<TransactionRecord> records;
    for (int month = 1; month <= 12; ++month) {
        const std::string date = (month < 10 ? "0" : "") + std::to_string(month) + "-01-96";
        records.push_back({SetCode::Stocks, "IBM", date, 10, 10.0 + month, 1, 10});
    }
    records[11].date = "12-01-96";
    records.push_back(sell("12-05-96", 5, 30));
    // OpenLots gives the index of each open IBM stock lot, here all twelve in order, so lots[11]
    // is lot 12.
    const std::vector<std::size_t> lots = OpenLots(records, SetCode::Stocks, "IBM");
    ASSERT_EQ(lots.size(), 12u);
    const std::vector<SaleRecord> sales = MatchChosenLot(records, lots[11], december10(), "share.log");
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(sales[0].dateBought, "12-01-96");
    EXPECT_EQ(sales[0].dateSold, "12-05-96");
    EXPECT_NEAR(sales[0].soldShares, 5, 1e-9);
    EXPECT_NEAR(sales[0].gain, 5 * (30 - 22), 1e-9);
    EXPECT_NEAR(records[11].remaining, 5, 1e-9);
    EXPECT_NEAR(records[12].remaining, 0, 1e-9);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(records[static_cast<std::size_t>(i)].remaining, 10) << "lot " << i + 1;
}

TEST(MatchChosenLot, NoOpenSaleChangesNothing)
{
    // The only sale came before the lot was bought.
    std::vector<TransactionRecord> records = {sell("03-01-96", 5, 30), buy("06-01-96", 10, 10)};
    records[0].remaining = -5;
    // The sale of 03-01-96 predates the lot of 06-01-96, so there is nothing to close and both
    // records keep their counts.
    EXPECT_TRUE(MatchChosenLot(records, 1, december10(), "share.log").empty());
    EXPECT_EQ(records[1].remaining, 10);
    EXPECT_EQ(records[0].remaining, -5);
}

// Only IBM in Stocks counts, giving (10 + 12 + 8) / 3 = 10 overall. On December 10, 1996 the two
// 1996 lots are under a year old, (10 + 12) / 2 = 11, and the 1994 lot is over a year, giving 8.
// An account with no records gives zeros.
TEST(AveragePrices, SingleAndDoubleCategories)
{
    const std::vector<TransactionRecord> records = {
        buy("06-01-96", 10, 10), buy("09-01-96", 10, 12), buy("06-01-94", 10, 8),
        buy("06-01-96", 10, 99, FundGroupSet(2), "IBM"),  // another set
        buy("06-01-96", 10, 77, SetCode::Stocks, "DEC"),
    };
    const CategoryAverages averages = AveragePrices(records, SetCode::Stocks, "IBM", december10(), "share.log");
    EXPECT_NEAR(averages.all, 10.00, 1e-9);
    EXPECT_NEAR(averages.underYear, 11.00, 1e-9);
    EXPECT_NEAR(averages.overYear, 8.00, 1e-9);
    const CategoryAverages none = AveragePrices(records, SetCode::Stocks, "XYZ", december10(), "share.log");
    EXPECT_EQ(none.all, 0);
    EXPECT_EQ(none.overYear, 0);
}

TEST(SalesListingLine, LongTermPurchasesAreMarked)
{
    // Fields as sales.log holds them: account padded to 18 characters, shares, purchase date, cost
    // per share, sale date, sale price and gain. The line works out the cost 100 x 10 = 1000 and
    // the gross 100 x 12 = 1200.
    const SaleRecord sale{"               IBM", 100, "  12-10-95", 10, "  12-10-96", 12, 200};
    const struct {
        int ageBought;
        bool marked;
    } cases[] = {{365, false}, {366, true}, {10, false}, {900, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ageBought);
        const std::string line = SalesListingLine(sale, c.ageBought, 0);
        EXPECT_EQ(line, std::string("               IBM    100.00") + (c.marked ? "*" : " ")
                            + " 12-10-95  12-10-96   1000.00   1200.00    200.00");
    }
    // An 18-character account stands whole, and the columns stay where they are.
    const SaleRecord longName{"Wellington Fund AB", 100, "  12-10-95", 10, "  12-10-96", 12, 200};
    EXPECT_EQ(SalesListingLine(longName, 10, 0),
              "Wellington Fund AB    100.00  12-10-95  12-10-96   1000.00   1200.00    200.00");
    EXPECT_EQ(SalesHeading1(), "     ACCOUNT         SHARES     DATE      DATE       COST/   GROSS     GAIN/");
    EXPECT_EQ(SalesHeading2(), "                       SOLD    BOUGHT     SOLD       BASE     SALE     LOSS");
}

// Ages count days back from today, so the starting date is the older bound. A sale is listed when
// finalAge <= ageSold <= startAge, so 30 and 60 pass between 10 and 60, while 61 and 9 do not.
// With both bounds at 0, only today's sales are listed.
TEST(InSalesRange, BetweenFinalAndStartingDate)
{
    const struct {
        int ageSold, startAge, finalAge;
        bool listed;
    } cases[] = {{0, 0, 0, true}, {1, 0, 0, false}, {30, 60, 10, true}, {60, 60, 10, true},
                 {61, 60, 10, false}, {9, 60, 10, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ageSold);
        EXPECT_EQ(InSalesRange(c.ageSold, c.startAge, c.finalAge), c.listed);
    }
}

class CapitalGainsCommands : public AccountsTest {
protected:
    // Dialog 180 takes its fields by number: "101" is the starting date, "103" set to "1" deletes
    // closed positions, and "104" set to "1" prints, as the tests below use them.
    void answerDialog(const char* number, std::map<std::string, std::string> values)
    {
        run.backend.answers.push({ScriptAnswer::Kind::Dialog, 0, number, true, std::move(values), ""});
    }
    void answerLine(const std::string& text = "")
    {
        run.backend.answers.push({ScriptAnswer::Kind::Line, 0, "", true, {}, text});
    }
    // A click on row `row` of the list on screen; the list is kept alive while
    // its pick puts the next one on screen, as the dispatcher does.
    void pickRow(int row)
    {
        const std::shared_ptr<ListScreen> screen = ctx.shell.listScreen;
        ASSERT_TRUE(screen);
        screen->pick(ctx, ListPick{true, row, 1});
    }
    std::string salesLog() const { return readFile(ctx.portfolio().paths().salesLog); }
    // The transcript as plain strings, without its other line data.
    std::vector<std::string> transcript() const
    {
        std::vector<std::string> lines;
        for (const auto& line : run.backend.textWindow.transcript())
            lines.push_back(line.text);
        return lines;
    }
    bool shown(const std::string& text) const
    {
        const auto lines = transcript();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
};

// The sale stands before the second purchase in the file. The log read back afterwards has that
// purchase second, with 10 left, so records are matched and stored in date order.
TEST_F(CapitalGainsCommands, FirstInFirstOutWritesEachSaleOnceAndListsTheRange)
{
    WriteTransactionLog(ctx.portfolio(), std::vector<TransactionRecord>{buy("01-10-96", 60, 10), sell("11-10-96", 100, 15),
                                                            buy("02-10-96", 50, 12)});
    // Running twice with the same dialog leaves the same two lines, so a sale already in sales.log
    // is not written again.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        answerDialog("180", {{"101", "11-01-96"}, {"102", ""}, {"103", "0"}});
        answerLine();
        FirstInFirstOut(ctx);
        EXPECT_EQ(salesLog(), "               IBM      60.000  01-10-96   10.00  11-10-96   15.00    300.00\r\n"
                              "               IBM      40.000  02-10-96   12.00  11-10-96   15.00    120.00\r\n");
    }
    const std::vector<TransactionRecord> log = ReadTransactionLog(ctx.portfolio());
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1].date, "02-10-96");
    EXPECT_NEAR(log[1].remaining, 10, 1e-9);
    // The listing line for the first lot: cost 60 x 10 = 600, gross 60 x 15 = 900.
    EXPECT_TRUE(shown("   60.00  01-10-96  11-10-96    600.00    900.00    300.00"));
    EXPECT_TRUE(shown("Long term gains (> 365 days) are marked by  *  after the number of shares"));
}

TEST_F(CapitalGainsCommands, EarlierSalesAreListedWithTheNewOnesAndADamagedLogStopsTheRun)
{
    const std::string earlier = "          Magellan       2.500  01-05-95   70.50  11-01-96   85.37     37.18\r\n";
    const std::vector<TransactionRecord> records{buy("01-10-96", 1.23456, 10.004), sell("11-10-96", 1.23456, 15.006)};
    WriteTransactionLog(ctx.portfolio(), records);
    const std::string log = readFile(ctx.portfolio().paths().shareLog);
    writeFile(ctx.portfolio().paths().salesLog, earlier + "          Magellan       2.5x0  01-05-95\r\n");
    answerDialog("180", {{"101", "01-01-96"}});
    try {
        FirstInFirstOut(ctx);
        ADD_FAILURE() << "a damaged sales.log was not reported";
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.line(), 2);
    }
    // The failed run touches neither share.log nor sales.log.
    EXPECT_EQ(readFile(ctx.portfolio().paths().shareLog), log);
    EXPECT_EQ(salesLog(), earlier + "          Magellan       2.5x0  01-05-95\r\n");

    // Mended, the run lists the earlier sale and the new one as the file holds it.
    writeFile(ctx.portfolio().paths().salesLog, earlier);
    answerDialog("180", {{"101", "01-01-96"}});
    answerLine();
    FirstInFirstOut(ctx);
    // The new line stores 1.235 shares at 10.00 and 15.01, and its gain of 6.19 agrees with 1.235
    // x 5.01 = 6.187.
    EXPECT_EQ(salesLog(), earlier
                              + "               IBM       1.235  01-10-96   10.00  11-10-96   15.01      6.19\r\n");
    // The new sale shows its stored 1.235 shares (1.24, 18.54), not the 1.23456 matched.
    EXPECT_TRUE(shown("         Magellan      2.50* 01-05-95  11-01-96    176.25    213.43     37.18"));
    // Magellan's cost is 2.5 x 70.50 = 176.25. It gets an asterisk because 01-05-95 to 11-01-96 is
    // more than 365 days.
    EXPECT_TRUE(shown("              IBM      1.24  01-10-96  11-10-96     12.35     18.54      6.19"));
}

// A page holds 53 rows, so 54 sales need two pages and 107 need three. Each page ends in a form
// feed and starts with the first heading line.
TEST_F(CapitalGainsCommands, PrintedPagesHold53Rows)
{
    const struct {
        int sales;
        int pages;
    } cases[] = {{53, 1}, {54, 2}, {107, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sales);
        // Each case starts from an empty sales.log, so the file holds exactly c.sales lines.
        std::filesystem::remove(ctx.portfolio().paths().salesLog);
        const std::vector<SaleRecord> sales(static_cast<std::size_t>(c.sales),
                                            SaleRecord{"IBM", 1, "06-01-96", 10, "12-10-96", 12, 2});
        AppendSales(ctx.portfolio(), sales);
        // A result of 0 from TestPrinter means the printer is ready before the switch is turned
        // on.
        ASSERT_EQ(TestPrinter(ctx), 0);
        ctx.shell.printerSwitch = PrinterSwitch::On;
        const std::size_t before = run.backend.printer.received().size();
        answerLine();
        // Ages 0 and 0 list only sales dated today, and every sale here is dated 12-10-96.
        ListCapitalGains(ctx, 0, 0);
        const std::string printed = run.backend.printer.received().substr(before);
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), c.pages);
        int headings = 0;
        for (std::size_t at = printed.find(SalesHeading1()); at != std::string::npos;
             at = printed.find(SalesHeading1(), at + 1))
            ++headings;
        EXPECT_EQ(headings, c.pages);
        // The listing turns the printer switch back off when done.
        EXPECT_EQ(ctx.shell.printerSwitch, PrinterSwitch::Off);
    }
}

TEST_F(CapitalGainsCommands, DeletingClosedPositionsLeavesTheOpenLot)
{
    WriteTransactionLog(ctx.portfolio(), std::vector<TransactionRecord>{buy("01-10-96", 60, 10), buy("02-10-96", 50, 12),
                                                            sell("11-10-96", 100, 15)});
    // "103" set to "1" drops the closed records after matching, leaving only the 02-10-96 lot with
    // 10.
    answerDialog("180", {{"101", ""}, {"103", "1"}});
    answerLine();
    FirstInFirstOut(ctx);
    const std::vector<TransactionRecord> log = ReadTransactionLog(ctx.portfolio());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NEAR(log[0].remaining, 10, 1e-9);
    // An empty starting date lists only today's sales.
    EXPECT_FALSE(shown("11-10-96    600.00"));
}

TEST_F(CapitalGainsCommands, AnInvalidDateComputesNothing)
{
    WriteTransactionLog(ctx.portfolio(), std::vector<TransactionRecord>{buy("01-10-96", 60, 10), sell("11-10-96", 10, 15)});
    const std::string before = readFile(ctx.portfolio().paths().shareLog);
    // Month 14 is no date, so nothing is matched or written.
    answerDialog("180", {{"101", "14-40-96"}});
    FirstInFirstOut(ctx);
    EXPECT_EQ(readFile(ctx.portfolio().paths().shareLog), before);
    EXPECT_FALSE(exists(ctx.portfolio().paths().salesLog));
}

TEST_F(CapitalGainsCommands, SpecificIdentificationClosesLotTwelve)
{
    // The 115 shares held are 12 lots of 10 less the 5 sold.
    writeSet(SetCode::Stocks, {StockAccount("IBM", "IBM", 115, 0, 30)});
    std::vector<TransactionRecord> records;
    // Lot d is bought on 06-dd-96 at 10 + d, so lot 12 costs 22.
    for (int day = 1; day <= 12; ++day) {
        const std::string date = std::string("06-") + (day < 10 ? "0" : "") + std::to_string(day) + "-96";
        records.push_back({SetCode::Stocks, "IBM", date, 10, 10.0 + day, 1, 10});
    }
    records.push_back(sell("11-10-96", 5, 30));
    WriteTransactionLog(ctx.portfolio(), records);
    selectGroups({});
    answerDialog("180", {{"101", "01-01-96"}});
    SpecificIdentification(ctx);
    // No fund group selected: row 1 is "Stocks", then the one account.
    pickRow(1);
    // The lot number and the Enter after it are queued before the second pick, which takes them.
    answerLine("12");
    answerLine();
    pickRow(1);
    EXPECT_TRUE(shown(" 12     06-12-96          10.00         10.00       22.00"));
    // The gain is 5 x (30 - 22) = 40.
    EXPECT_EQ(salesLog(), "               IBM       5.000  06-12-96   22.00  11-10-96   30.00     40.00\r\n");
    const std::vector<TransactionRecord> log = ReadTransactionLog(ctx.portfolio());
    EXPECT_NEAR(log[11].remaining, 5, 1e-9);
    EXPECT_NEAR(log[12].remaining, 0, 1e-9);
    EXPECT_NEAR(log[0].remaining, 10, 1e-9);
    // Once the sale is written, no list waits for a pick.
    EXPECT_EQ(PickModeOnScreen(ctx), kNoPick);
}

TEST_F(CapitalGainsCommands, ALogChangedWhileTheLotIsChosenIsNotRewrittenFromTheFirstReading)
{
    writeSet(SetCode::Stocks, {StockAccount("IBM", "IBM", 115, 0, 30)});
    WriteTransactionLog(ctx.portfolio(), std::vector<TransactionRecord>{{SetCode::Stocks, "IBM", "06-01-96", 10, 11, 1, 10},
                                                                        sell("11-10-96", 5, 30)});
    selectGroups({});
    answerDialog("180", {{"101", "01-01-96"}});
    SpecificIdentification(ctx);
    pickRow(1);
    // While the lots are on screen, another program records a purchase.
    const TransactionRecord added{SetCode::Stocks, "IBM", "11-12-96", 3, 31, 1, 3};
    ScriptAnswer choice{ScriptAnswer::Kind::Line, 0, "", true, {}, "1"};
    // whenGiven runs as the choice is taken. A second DataHome on the same directory appends a
    // purchase, as another program would.
    choice.whenGiven = [&] {
        DataHome other(home, run.backend.clock);
        Portfolio portfolio(other, 1);
        AppendTransaction(portfolio, added, TransactionLayout::Rewrite);
    };
    run.backend.answers.push(std::move(choice));
    // While the message waits for a key, other programs can write again.
    ScriptAnswer key{ScriptAnswer::Kind::Key, 0, "", true, {}, ""};
    bool writerLockFree = false;
    // The flag is set only if a writer lock can be had without waiting while the message is up.
    key.whenGiven = [&] {
        DataHome other(home, run.backend.clock);
        WriterLock lock(other, std::chrono::milliseconds(0));
        writerLockFree = true;
    };
    run.backend.answers.push(std::move(key));
    pickRow(1);
    EXPECT_TRUE(writerLockFree);
    // The run is refused: the log holds the added purchase, the first lot keeps its 10, and no
    // sales.log is made.
    EXPECT_TRUE(shown("The transaction log was changed by another program meanwhile;"));
    const std::vector<TransactionRecord> log = ReadTransactionLog(ctx.portfolio());
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].date, added.date);
    EXPECT_NEAR(log[0].remaining, 10, 1e-9) << "the lot was not closed";
    EXPECT_FALSE(std::filesystem::exists(ctx.portfolio().paths().salesLog));
}

TEST_F(CapitalGainsCommands, TheAccountListShows17CharactersAndTheWholeNameFindsTheRecords)
{
    // The 18-character name is shown cut to 17, yet the pick finds its records by the whole name,
    // giving (10 + 12) / 2 = 11.
    writeSet(SetCode::Stocks, {StockAccount("WEL", "Wellington Fund AB", 30, 0, 30)});
    WriteTransactionLog(ctx.portfolio(), std::vector<TransactionRecord>{
                                             buy("06-01-96", 10, 10, SetCode::Stocks, "Wellington Fund AB"),
                                             buy("09-01-96", 10, 12, SetCode::Stocks, "Wellington Fund AB")});
    selectGroups({});
    answerDialog("190", {});
    CategoryAveraging(ctx);
    pickRow(1);
    EXPECT_EQ(textAtOrEmpty(150, 160), "Wellington Fund A");
    pickRow(1);
    EXPECT_EQ(textAtOrEmpty(100, 240), "The average price of securities is =       $ 11.00");
}

TEST_F(CapitalGainsCommands, ThePrintedListingBeginsWithItsHeadings)
{
    WriteTransactionLog(ctx.portfolio(), std::vector<TransactionRecord>{buy("01-10-96", 60, 10), sell("11-10-96", 60, 15)});
    const std::size_t before = run.backend.printer.received().size();
    // "104" set to "1" sends the listing to the printer, whose output starts with the first
    // heading and CR LF.
    answerDialog("180", {{"101", "11-01-96"}, {"102", ""}, {"103", "0"}, {"104", "1"}});
    answerLine();
    FirstInFirstOut(ctx);
    const std::string printed = run.backend.printer.received().substr(before);
    EXPECT_EQ(printed.substr(0, SalesHeading1().size() + 2), SalesHeading1() + "\r\n");
    EXPECT_NE(printed.find("               IBM     60.00  01-10-96  11-10-96    600.00    900.00    300.00\r\n"),
              std::string::npos);
    EXPECT_EQ(ctx.shell.printerSwitch, PrinterSwitch::Off);
}

TEST_F(CapitalGainsCommands, AveragingShowsTheThreeAverages)
{
    writeSet(SetCode::Stocks, {StockAccount("IBM", "IBM", 30, 0, 30)});
    // Overall the average is (10 + 12 + 8) / 3 = 10. The two 1996 lots average 11, and only the
    // 1994 lot is over a year old, giving 8.
    WriteTransactionLog(ctx.portfolio(), std::vector<TransactionRecord>{buy("06-01-96", 10, 10), buy("09-01-96", 10, 12),
                                                            buy("06-01-94", 10, 8)});
    selectGroups({});
    answerDialog("190", {});
    CategoryAveraging(ctx);
    // The first pick chooses the Stocks set, the second the one account.
    pickRow(1);
    pickRow(1);
    EXPECT_EQ(textAtOrEmpty(100, 240), "The average price of securities is =       $ 10.00");
    EXPECT_EQ(textAtOrEmpty(100, 390),
              "The average price for securities held for less than one year =       $ 11.00");
    EXPECT_EQ(textAtOrEmpty(100, 430),
              "The average price for securities held for more than one year =       $  8.00");
}

}  // namespace
}  // namespace tallowmere::testing
