// The one order of the transaction log: set, description, oldest first,
// purchases before sales on the same day, then file order; opening dates with
// "*" aged as their date; unreadable dates refused before anything moves.
#include <gtest/gtest.h>

#include <sstream>

#include "base/errors.h"
#include "platform/clock.h"
#include "storage/log_order.h"
#include "storage_fixture.h"

namespace tallowmere::testing {
namespace {

const ClockReading kToday{1996, 12, 10};

// What identifies a record in these tables: set, description, date, shares.
std::string key(const TransactionRecord& record)
{
    // The date goes in as written, with any "*", and price and the other fields are left out.
    // Records that differ only there give equal keys.
    std::ostringstream text;
    text << CodeNumber(record.group) << "/" << record.account << "/" << record.date << "/" << record.shares;
    return text.str();
}

std::vector<std::string> keys(const std::vector<TransactionRecord>& records)
{
    std::vector<std::string> found;
    for (const auto& record : records)
        found.push_back(key(record));
    return found;
}

TEST(LogDateAge, AnOpeningDateIsAgedAsItsDate)
{
    const struct {
        const char* date;
        std::optional<int> age;
    } cases[] = {
        {"12-10-96", 0},
        {"*12-10-96", 0},
        {"*12-01-96", 9},
        {"12-01-96", 9},
        {"*01-01-96", 343},  // 11 months of fixed lengths: 334 days + 9
        {"**12-01-96", std::nullopt},
        {"*", std::nullopt},
        {"13-01-96", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        // An age counts days back from kToday. A single leading "*" is allowed, but "**", a bare
        // "*", month 13 and an empty text give no age.
        SCOPED_TRACE(c.date);
        EXPECT_EQ(LogDateAge(c.date, kToday), c.age);
    }
}

TEST(OrderTransactions, SortsBySetDescriptionThenOldestFirstWithTiesKept)
{
    const struct {
        const char* name;
        std::vector<TransactionRecord> log;
        std::vector<std::string> ordered;
    } cases[] = {
        {"sets by number, descriptions byte by byte (upper case first)",
         {{SetCode::Stocks, "IBM", "06-01-96", 1, 1, 1, 1},
          {FundGroupSet(2), "magellan", "06-01-96", 2, 1, 1, 2},
          {FundGroupSet(2), "Magellan", "06-01-96", 3, 1, 1, 3},
          {FundGroupSet(1), "Zeta", "06-01-96", 4, 1, 1, 4}},
         {"1/Zeta/06-01-96/4", "2/Magellan/06-01-96/3", "2/magellan/06-01-96/2", "94/IBM/06-01-96/1"}},
        {"oldest first within an account, an opening date aged as its date",
         {{FundGroupSet(2), "Fund", "12-01-96", 1, 1, 1, 1},
          {FundGroupSet(2), "Fund", "*06-01-96", 2, 1, 1, 2},
          {FundGroupSet(2), "Fund", "01-01-95", 3, 1, 1, 3},
          {FundGroupSet(2), "Fund", "03-01-49", 4, 1, 1, 4}},  // 2049: after today
         {"2/Fund/01-01-95/3", "2/Fund/*06-01-96/2", "2/Fund/12-01-96/1", "2/Fund/03-01-49/4"}},
        {"a sale and a purchase of one day: the purchase first, then file order",
         {{FundGroupSet(2), "Fund", "06-01-96", -5, 1, 1, -5},
          {FundGroupSet(2), "Fund", "06-01-96", 7, 1, 1, 7},
          {FundGroupSet(2), "Fund", "06-01-96", -6, 1, 1, -6},
          {FundGroupSet(2), "Fund", "06-01-96", 8, 1, 0, 8}},
         {"2/Fund/06-01-96/7", "2/Fund/06-01-96/8", "2/Fund/06-01-96/-5", "2/Fund/06-01-96/-6"}},
        {"records already in order stay as they are",
         {{FundGroupSet(2), "A", "01-01-96", 1, 1, 1, 1}, {FundGroupSet(2), "A", "01-01-96", 1, 2, 1, 1}, {FundGroupSet(2), "B", "01-01-96", 1, 3, 1, 1}},
         {"2/A/01-01-96/1", "2/A/01-01-96/1", "2/B/01-01-96/1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TransactionRecord> records = c.log;
        // The records are sorted in place. The file name is used only for the error of an
        // unreadable date.
        OrderTransactions(records, kToday, "share.log");
        EXPECT_EQ(keys(records), c.ordered);
    }
}

TEST(OrderTransactions, EqualRecordsKeepTheirFileOrder)
{
    // Told apart only by the price, which the order never looks at.
    std::vector<TransactionRecord> records;
    for (int k = 0; k < 50; ++k)
        records.push_back({FundGroupSet(2), k % 2 ? "B" : "A", "06-01-96", 1, static_cast<double>(k), 1, 1});
    OrderTransactions(records, kToday, "share.log");
    for (std::size_t i = 0; i < 25; ++i) {
        EXPECT_EQ(records[i].account, "A");
        // The i-th "A" is the record from position 2i and the i-th "B" the one from 2i+1. Matching
        // these proves the sort is stable.
        EXPECT_EQ(records[i].price, 2.0 * static_cast<double>(i));
        EXPECT_EQ(records[25 + i].price, 2.0 * static_cast<double>(i) + 1);
    }
}

TEST(OrderTransactions, AnUnreadableDateNamesItsLineAndMovesNothing)
{
    std::vector<TransactionRecord> records{
        {SetCode::Stocks, "IBM", "06-01-96", 1, 1, 1, 1}, {FundGroupSet(2), "Fund", "06-01-96", 1, 1, 1, 1}, {FundGroupSet(2), "Fund", "6/1/96", 1, 1, 1, 1}};
    const auto before = keys(records);
    try {
        OrderTransactions(records, kToday, "share.log");
        ADD_FAILURE() << "an unreadable date was ordered";
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.line(), 12);  // header, then four lines per record: the third date
        EXPECT_EQ(error.file(), "share.log");
    }
    // The valid records ahead of the bad one stay put, even the set-94 record that sorting would
    // move last.
    EXPECT_EQ(keys(records), before);
}

class LogOrderFile : public StorageTest {
protected:
    // Each test opens portfolio 1 first, so the portfolio's file paths resolve into the test home.
    LogOrderFile() { openPortfolio(1); }
};

TEST_F(LogOrderFile, TheFileIsRewrittenInOrderAndReadBackTheSame)
{
    const std::vector<TransactionRecord> log{{SetCode::Stocks, "IBM", "06-01-96", 10, 50, 1, 10},
                                             {FundGroupSet(2), "Fund", "12-01-96", -2.5, 12, 1, -2.5},
                                             {FundGroupSet(2), "Fund", "*01-01-96", 100, 10, 1, 100}};
    WriteTransactionLog(ctx.portfolio(), log);
    // The whole log is read, ordered, written back and returned. The read that follows proves the
    // file itself now holds that order.
    const auto ordered = OrderTransactionLog(ctx.portfolio());
    // The opening date "*01-01-96" is the oldest of set 2, so it comes first, and set 94 follows
    // the whole of set 2.
    const std::vector<std::string> expected{"2/Fund/*01-01-96/100", "2/Fund/12-01-96/-2.5", "94/IBM/06-01-96/10"};
    EXPECT_EQ(keys(ordered), expected);
    EXPECT_EQ(keys(ReadTransactionLog(ctx.portfolio())), expected);
}

}  // namespace
}  // namespace tallowmere::testing
