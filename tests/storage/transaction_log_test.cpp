// share.log and optional.stk: exact records, the writers' widths, round trips,
// logs past the 580 records they were laid out for, and broken logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "base/errors.h"
#include "storage/transaction_log.h"
#include "storage_fixture.h"

namespace tallowmere::testing {
namespace {

// The share log starts with the same header as a fixed set's holdings file.
const std::string kHeader = "     0  0.000000     0\r\n";

class TransactionLog : public StorageTest {
protected:
    // Every test starts with portfolio 1 open, so the log paths lie in the program directory.
    TransactionLog() { openPortfolio(1); }
};

TEST_F(TransactionLog, ASaleIsLoggedWithNegativeScrambledShares)
{
    // -10 shares: -10 / 0.25 - 987.125 = -1027.125 (by hand), for both the
    // shares and the open quantity.
    const TransactionRecord sale{SetCode::Stocks, "IBM", "12-10-96", -10, 25, 1, -10};
    // A record takes four lines: the set code (94 for stocks), the account, the date, then the
    // scrambled shares, the price with two decimals, the cash flag and the scrambled remaining
    // quantity.
    EXPECT_EQ(FormatTransaction(sale, TransactionLayout::Rewrite),
              "94\r\nIBM\r\n12-10-96\r\n  -1027.12500000   25.00   1  -1027.12500000\r\n");
}

TEST_F(TransactionLog, EachWriterKeepsItsOwnWidths)
{
    // 3.5 shares scramble to 3.5 / 0.25 - 987.125 = -973.125 in both quantity fields, so only the
    // widths tell the layouts apart.
    const TransactionRecord dividend{FundGroupSet(2), "Magellan", "12-10-96", 3.5, 85.37, 0, 3.5};
    const struct {
        TransactionLayout layout;
        const char* line4;
    } cases[] = {
        {TransactionLayout::Rewrite, "   -973.12500000   85.37   0   -973.12500000"},
        {TransactionLayout::NewAccount, "   -973.12500000   85.370   0   -973.12500000"},
        {TransactionLayout::QuantityChange, "   -973.12500000   85.37   0  -973.125000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line4);
        EXPECT_EQ(FormatTransaction(dividend, c.layout), std::string("2\r\nMagellan\r\n12-10-96\r\n") + c.line4 + "\r\n");
    }
}

TEST_F(TransactionLog, AppendingCreatesAMissingLogWithItsHeaderWhenAsked)
{
    const TransactionRecord purchase{FundGroupSet(3), "Rowe Equity", "12-10-96", 100, 12.5, 0, 100};
    // With MissingFile::Fail, a missing log is an error and no file is created.
    EXPECT_THROW(AppendTransaction(ctx.portfolio(), purchase, TransactionLayout::NewAccount, MissingFile::Fail), DataFileError);
    EXPECT_FALSE(exists(ctx.portfolio().paths().shareLog));

    // By default a missing log is created with its header before the first record, and later
    // appends add to it.
    AppendTransaction(ctx.portfolio(), purchase, TransactionLayout::NewAccount);
    AppendTransaction(ctx.portfolio(), purchase, TransactionLayout::QuantityChange);
    EXPECT_EQ(readFile(ctx.portfolio().paths().shareLog),
              kHeader + FormatTransaction(purchase, TransactionLayout::NewAccount)
                  + FormatTransaction(purchase, TransactionLayout::QuantityChange));
    const auto records = ReadTransactionLog(ctx.portfolio());
    ASSERT_EQ(records.size(), 2u);
    // Reading unscrambles the remaining quantity back to 100.
    EXPECT_DOUBLE_EQ(records[1].remaining, 100);
}

TEST_F(TransactionLog, TheRewrittenLogReadsBackAndRewritesByteForByte)
{
    const std::vector<TransactionRecord> records{
        {FundGroupSet(2), "Magellan", "01-05-96", 100.125, 85.37, 1, 0},
        {FundGroupSet(2), "Magellan", "06-01-96", 3.5, 90.1, 0, 3.5},
        {SetCode::Bonds, "Treasury 6 1/4", "11-20-96", -10, 98.75, 1, -10},
        {SetCode::Banks, "A description 18c.", "12-10-96", 2500.75, 0, 1, 2500.75},
    };
    // The records cover fund, bond and bank sets, a zero remaining quantity, a zero price and a
    // description with spaces.
    WriteTransactionLog(ctx.portfolio(), records);
    const std::string written = readFile(ctx.portfolio().paths().shareLog);
    const auto read = ReadTransactionLog(ctx.portfolio());
    ASSERT_EQ(read.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].group, records[i].group);
        EXPECT_EQ(read[i].account, records[i].account);
        EXPECT_EQ(read[i].date, records[i].date);
        EXPECT_NEAR(read[i].shares, records[i].shares, 1e-9);
        EXPECT_DOUBLE_EQ(read[i].price, records[i].price);
        EXPECT_EQ(read[i].cashFlag, records[i].cashFlag);
        EXPECT_NEAR(read[i].remaining, records[i].remaining, 1e-9);
    }
    // Writing what was read must reproduce the first file exactly, so reading loses nothing the
    // writer prints.
    WriteTransactionLog(ctx.portfolio(), read);
    EXPECT_EQ(readFile(ctx.portfolio().paths().shareLog), written);

    // Cancelling the last transaction rewrites the log with the first n.
    WriteTransactionLog(ctx.portfolio(), std::span(read).first(3));
    EXPECT_EQ(ReadTransactionLog(ctx.portfolio()).size(), 3u);
}

TEST(FormatTransactionLog, WritesEachRecordAsTheSingleRecordWriterDoes)
{
    // The whole-log writer puts ordinary records together without building
    // each field as a text; every record must come out as the field-by-field
    // writer of a single record makes it, wide and odd values included.
    const std::vector<TransactionRecord> odd{
        {FundGroupSet(2), "Magellan", "01-05-96", 100.125, 85.37, 1, 0},
        {SetCode::Stocks, "Line\r\nends", "*1-5-96", -0.0, -0.001, 0, 0.004},
        // Every field of the last line overflows into the one before.
        {SetCode::Stocks, "Crédit Agricole Genève", "12-10-96", 3e6, 123456.785, 12345, 2.5e6},
        {SetCodeFromNumber(-3), "", "", 2.5e-9, 0.005, -7, -2.5e-9},
        {SetCode::Banks, "Overflowing fields", "12-10-96", 1e12, 1e9, 1, 3e13},
        {SetCode::Bonds, "Past every field", "12-10-96", 1e20, 1e300, 123456789, -1e18},
    };
    // The reference log: the header followed by each record written alone in the Rewrite layout,
    // which is what FormatTransactionLog is checked against.
    const auto writtenOneByOne = [](const std::vector<TransactionRecord>& records) {
        std::string text = kHeader;
        for (const TransactionRecord& record : records)
            text += FormatTransaction(record, TransactionLayout::Rewrite);
        return text;
    };
    EXPECT_EQ(FormatTransactionLog(odd), writtenOneByOne(odd));

    // A long log is written in two halves at once while every record is of
    // its ordinary length; an odd record anywhere, the last of the first half
    // and the first of the second included, must come out the same. The
    // descriptions and dates differ in length from record to record.
    std::mt19937_64 random(1213);
    std::uniform_real_distribution<double> amount(-2000, 2000);
    const char* const names[] = {"Atlas Railways", "Granite Bank Corp.", "Ion", ""};
    const char* const dates[] = {"03-04-90", "*3-4-90", "12-31-99"};
    std::vector<TransactionRecord> ordinary;
    // 30001 records give unequal halves (half is 15000); codes up to 199 include many invalid
    // ones, and the dates and names vary in length.
    for (int i = 0; i < 30001; ++i)
        ordinary.push_back({SetCodeFromNumber(static_cast<int>(random() % 200)), names[random() % 4],
                            dates[random() % 3], amount(random) / 3, std::fabs(amount(random)) / 7,
                            static_cast<int>(random() % 3), amount(random) / 9});
    const std::size_t half = ordinary.size() / 2;
    // ordinary.size() puts no odd record in at all, so the plain log is checked too.
    for (const std::size_t oddAt : {std::size_t{0}, std::size_t{1000}, half - 3, half - 1, half, ordinary.size() - 1,
                                    ordinary.size()}) {
        SCOPED_TRACE(oddAt);
        std::vector<TransactionRecord> records = ordinary;
        for (std::size_t k = 0; oddAt < records.size() && k < odd.size(); ++k)
            records[std::min(oddAt + k, records.size() - 1)] = odd[k];
        EXPECT_EQ(FormatTransactionLog(records), writtenOneByOne(records));
    }

    // A value that is not a number is refused, as by the single writer, in
    // either half.
    for (const std::size_t at : {std::size_t{0}, half - 1, ordinary.size() - 1}) {
        SCOPED_TRACE(at);
        std::vector<TransactionRecord> records = ordinary;
        // A NaN quantity makes the whole write throw a CommandError, in the first half, at its
        // last record, or at the very end.
        records[at].shares = std::nan("");
        EXPECT_THROW(FormatTransactionLog(records), CommandError);
    }
}

TEST_F(TransactionLog, TextsAreReadToTheirLengths)
{
    // The description line is longer than the field, the date has extra characters, and the
    // quantities are written with fewer blanks than a writer would use.
    writeFile(ctx.portfolio().paths().shareLog,
              kHeader + "2\r\nA description of 25 chars\r\n12-10-1996xx\r\n -987.125 10 1 -987.125\r\n");
    const auto records = ReadTransactionLog(ctx.portfolio());
    ASSERT_EQ(records.size(), 1u);
    // Only the first 18 characters of the description and 10 of the date are kept.
    EXPECT_EQ(records[0].account, "A description of 2");
    EXPECT_EQ(records[0].date, "12-10-1996");
    // -987.125 unscrambles to (-987.125 + 987.125) * 0.25 = 0 shares.
    EXPECT_DOUBLE_EQ(records[0].shares, 0);
}

TEST_F(TransactionLog, ALogPast580RecordsIsReadWholeAndStillTakesAppends)
{
    // New accounts and value changes keep appending past 580; the clean-up
    // that shrinks the log must still be able to read it.
    std::vector<TransactionRecord> records(kMaxTransactions, {FundGroupSet(2), "Magellan", "06-01-96", 1, 10, 1, 1});
    WriteTransactionLog(ctx.portfolio(), records);
    AppendTransaction(ctx.portfolio(), {FundGroupSet(2), "Magellan", "12-10-96", 2.5, 11, 1, 2.5}, TransactionLayout::QuantityChange);
    const auto read = ReadTransactionLog(ctx.portfolio());
    ASSERT_EQ(read.size(), 581u);
    EXPECT_EQ(read.back().date, "12-10-96");
    EXPECT_DOUBLE_EQ(read.back().shares, 2.5);
}

TEST_F(TransactionLog, ABrokenLogIsReportedWithItsLine)
{
    const struct {
        const char* name;
        std::string text;
        int line;
        const char* expected;
    } cases[] = {
        {"no header", "", 1, "expected the log's header, but the file ends here"},
        {"group code in words", kHeader + "stocks\r\nIBM\r\n12-10-96\r\n1 2 1 1\r\n", 2,
         "expected the account-set code of transaction 1 as a whole number, found \"stocks\""},
        {"cash flag with decimals", kHeader + "94\r\nIBM\r\n12-10-96\r\n1 2 1.0 1\r\n", 5,
         "expected the cash flag of transaction 1 as a whole number, found \"1.0\""},
        {"record cut after its date", kHeader + "94\r\nIBM\r\n12-10-96\r\n", 5,
         "expected the quantity of transaction 1, but the file ends here"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(ctx.portfolio().paths().shareLog, c.text);
        try {
            ReadTransactionLog(ctx.portfolio());
            ADD_FAILURE() << "no error";
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.file(), ctx.portfolio().paths().shareLog);
            EXPECT_EQ(error.line(), c.line);
            EXPECT_EQ(error.expected(), c.expected);
        }
    }
    // A missing log is an error for the reader, unlike for the default append.
    std::filesystem::remove(ctx.portfolio().paths().shareLog);
    EXPECT_THROW(ReadTransactionLog(ctx.portfolio()), DataFileError);
}

// The append reads the whole log first: an empty log, or one of blank lines, is started with its
// header, while any damage stops the append and leaves the file as it was.
TEST_F(TransactionLog, NothingIsAppendedAfterADamagedLogAndAnEmptyLogGetsItsHeader)
{
    const TransactionRecord sale{SetCode::Stocks, "IBM", "12-10-96", -10, 25, 1, -10};
    const std::string record = FormatTransaction(sale, TransactionLayout::QuantityChange);
    const struct {
        const char* name;
        std::string before;
        // A nonzero line is where the reader must stop, and the file must then be unchanged.
        int line;  // 0: appended
        std::string after;
    } cases[] = {
        {"empty log", "", 0, kHeader + record},
        {"log of blank lines", "\r\n\r\n", 0, kHeader + record},
        {"header only", kHeader, 0, kHeader + record},
        {"junk after the last record", kHeader + record + "garbage\r\n", 6, ""},
        {"record cut short", kHeader + "94\r\nIBM\r\n", 4, ""},
        {"no header line", record, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(ctx.portfolio().paths().shareLog, c.before);
        try {
            AppendTransaction(ctx.portfolio(), sale, TransactionLayout::QuantityChange);
            EXPECT_EQ(c.line, 0) << "appended to a damaged log";
            EXPECT_EQ(readFile(ctx.portfolio().paths().shareLog), c.after);
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.file(), ctx.portfolio().paths().shareLog);
            EXPECT_EQ(error.line(), c.line);
            // On error the log is unchanged byte for byte.
            EXPECT_EQ(readFile(ctx.portfolio().paths().shareLog), c.before);
        }
    }
}

TEST_F(TransactionLog, TheNoteOfTheLastTransactionIsWrittenAndReadBack)
{
    // 2.5 shares: 2.5 / 0.25 - 987.125 = -977.125 (by hand), in 10/3.
    const LastTransactionNote stored{true, true, 2.5, 3, SetCode::Stocks};
    WriteLastTransactionNote(ctx.portfolio(), stored);
    EXPECT_EQ(readFile(ctx.portfolio().paths().optionalStk), "     0  0.000000   1\r\n1\r\n  -977.125   3  94\r\n");
    const LastTransactionNote read = ReadLastTransactionNote(ctx.portfolio());
    EXPECT_TRUE(read.stored);
    EXPECT_TRUE(read.reinvestment);
    EXPECT_DOUBLE_EQ(read.quantity, 2.5);
    EXPECT_EQ(read.position, 3);
    EXPECT_EQ(read.setCode, SetCode::Stocks);

    // Cancelling leaves line 1 alone with the flag 0.
    WriteLastTransactionNote(ctx.portfolio(), {});
    EXPECT_EQ(readFile(ctx.portfolio().paths().optionalStk), "     0  0.000000   0\r\n");
    EXPECT_FALSE(ReadLastTransactionNote(ctx.portfolio()).stored);

    // A flag of 1 with no quantity line after it is a broken note and must be reported, not read
    // as empty.
    writeFile(ctx.portfolio().paths().optionalStk, "     0  0.000000   1\r\n0\r\n");
    EXPECT_THROW(ReadLastTransactionNote(ctx.portfolio()), DataFileError);
}

}  // namespace
}  // namespace tallowmere::testing
