// sales.log, share.arc, history.dat and bonds.log: exact lines, round trips,
// missing files and broken lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

#include "base/errors.h"
#include "storage/archive_file.h"
#include "storage/bond_payment_log.h"
#include "storage/price_history.h"
#include "storage/sales_log.h"
#include "storage/transaction_log.h"
#include "storage_fixture.h"

namespace tallowmere::testing {
namespace {

class Logs : public StorageTest {
protected:
    // Portfolio 1 is opened for every test, so paths() names its logs inside the test home.
    Logs() { openPortfolio(1); }
};

TEST_F(Logs, ASaleLineIsMadeOfFixedWidthFields)
{
    // The fields are, in order: description, shares sold, date bought, basis price, date sold,
    // sale price and gain.
    const SaleRecord sale{"Magellan", 10, "01-05-95", 70.5, "12-10-96", 85.37, 148.7};
    // The widths are 18 for the description and 12 with three decimals for the shares. Each date
    // takes 10, each price 8 with two decimals, and the gain 10.
    EXPECT_EQ(FormatSale(sale),
              "          Magellan      10.000  01-05-95   70.50  12-10-96   85.37    148.70\r\n");
}

TEST_F(Logs, SalesAreAppendedAndReadBackWithTheirPadding)
{
    // A missing sales log cannot be read at all. Unlike the price history and the bond log, it
    // does not read as empty.
    EXPECT_THROW(ReadSalesLog(ctx.portfolio()), DataFileError);
    const SaleRecord first{"Magellan", 10, "01-05-95", 70.5, "12-10-96", 85.37, 148.7};
    // The description fills exactly 18 characters. Shares of 123456789.125 and a price of 600000
    // overflow their widths and are written whole, each after a blank.
    const SaleRecord second{"An eighteen-char d", 123456789.125, "1-5-95", 1, "12-10-96", 600000, -12345678.9};
    AppendSale(ctx.portfolio(), first);
    AppendSale(ctx.portfolio(), second);
    const std::string written = readFile(ctx.portfolio().paths().salesLog);
    const auto sales = ReadSalesLog(ctx.portfolio());
    ASSERT_EQ(sales.size(), 2u);
    // The padding blanks of text fields come back with them and are not trimmed.
    EXPECT_EQ(sales[0].account, "          Magellan");
    EXPECT_EQ(sales[0].dateBought, "  01-05-95");
    EXPECT_EQ(sales[0].dateSold, "  12-10-96");
    EXPECT_DOUBLE_EQ(sales[0].soldShares, 10);
    EXPECT_DOUBLE_EQ(sales[0].basisPrice, 70.5);
    EXPECT_DOUBLE_EQ(sales[0].salePrice, 85.37);
    EXPECT_DOUBLE_EQ(sales[0].gain, 148.7);
    // Values wider than their fields still come back apart.
    EXPECT_EQ(sales[1].account, "An eighteen-char d");
    EXPECT_DOUBLE_EQ(sales[1].soldShares, 123456789.125);
    EXPECT_EQ(sales[1].dateBought, "    1-5-95");
    EXPECT_DOUBLE_EQ(sales[1].salePrice, 600000);
    EXPECT_DOUBLE_EQ(sales[1].gain, -12345678.9);

    // Rewriting what was read gives the same lines.
    EXPECT_EQ(FormatSale(sales[0]) + FormatSale(sales[1]), written);
}

TEST(FormatSales, WritesEachSaleAsTheSingleSaleWriterDoes)
{
    // The lines of a matching run are put together without building each
    // field as a text; every one must come out as FormatSale makes it, odd
    // texts and values that overflow their fields included.
    const std::vector<SaleRecord> odd = {
        {"Magellan", 10, "01-05-95", 70.5, "12-10-96", 85.37, 148.7},
        {"A description longer than its field", 1.2345, "1-5-95", 10.005, "12-10-96", 12.125, -0.001},
        {"Crédit Agricole Genève", 0.0005, "01-05-95", 0.125, "12-10-96", 99999.995, 1e9 / 3},
        {"Two\r\nlines", 123456789.125, "  01-05-95", 1, "12-10-96\n", 600000, -12345678.9},
        {"", -0.0, "", -0.004, "", 0.005, -0.0},
        {"Eighteen characte", 4e13, "01-05-95", 3e14, "12-10-96", 1e16, -7e15},
        {"Past every field", 1e300, "01-05-95", -1e20, "12-10-96", 5e15, 3.999e13},
    };
    // The reference output is every sale formatted by FormatSale and joined in order.
    const auto formattedOneByOne = [](const std::vector<SaleRecord>& sales) {
        std::string text;
        for (const SaleRecord& sale : sales)
            text += FormatSale(sale);
        return text;
    };
    EXPECT_EQ(FormatSales(odd), formattedOneByOne(odd));
    EXPECT_EQ(FormatSales({}), "");

    // A long run is written in two halves at once while every line is of the
    // ordinary length; an odd line anywhere, the last of the first half and
    // the first of the second included, must come out the same.
    std::mt19937_64 random(29);
    std::uniform_real_distribution<double> amount(-5000, 5000);
    std::vector<SaleRecord> ordinary;
    for (int i = 0; i < 30001; ++i)
        ordinary.push_back({"Granite Bank Corp.", amount(random) / 7, "03-04-90", std::fabs(amount(random)) / 3,
                            "05-06-96", std::fabs(amount(random)) / 9, amount(random) * 11});
    // With 30001 records, half is 15000, so the first part is one record shorter.
    const std::size_t half = ordinary.size() / 2;
    // half - 3 puts the seven odd rows across both halves. At the last index every odd row is
    // clamped onto the final record. At ordinary.size() none is placed, which tests the plain run.
    for (const std::size_t oddAt : {std::size_t{0}, std::size_t{1000}, half - 3, half - 1, half, ordinary.size() - 1,
                                    ordinary.size()}) {
        SCOPED_TRACE(oddAt);
        std::vector<SaleRecord> sales = ordinary;
        // std::min keeps writes inside the vector. Near the end, later odd rows overwrite the last
        // record, so the last one written wins.
        for (std::size_t k = 0; oddAt < sales.size() && k < odd.size(); ++k)
            sales[std::min(oddAt + k, sales.size() - 1)] = odd[k];
        EXPECT_EQ(FormatSales(sales), formattedOneByOne(sales));
    }

    // A value that is not a number is refused, as by the single writer, in
    // either half.
    for (const std::size_t at : {std::size_t{1000}, half - 1, half + 5000}) {
        SCOPED_TRACE(at);
        std::vector<SaleRecord> sales = ordinary;
        // A NaN gain must throw the same CommandError whichever half holds it.
        sales[at].gain = std::nan("");
        EXPECT_THROW(FormatSales(sales), CommandError);
    }
}

TEST(StoredSale, IsWhatTheLineReadsBackAs)
{
    // A matching run lists its new sales from memory; they must show exactly
    // what the sales log will show for them on any later listing.
    std::vector<SaleRecord> sales = {
        {"Magellan", 10, "01-05-95", 70.5, "12-10-96", 85.37, 148.7},
        {"A description longer than its field", 1.2345, "1-5-95", 10.005, "12-10-96", 12.125, -0.001},
        {"Crédit Agricole Genève", 0.0005, "01-05-95", 0.125, "12-10-96", 99999.995, 1e9 / 3},
        {"Two\r\nlines", 123456789.125, "01-05-95", 1, "12-10-96", 600000, -12345678.9},
        {"Huge", 4e13, "01-05-95", 3e14, "12-10-96", 1e16, -7e15},
    };
    std::mt19937_64 random(13);
    std::uniform_real_distribution<double> amount(-5000, 5000);
    for (int i = 0; i < 2000; ++i)
        sales.push_back({"Atlas Railways", amount(random) / 7, "03-04-90", amount(random) / 3, "05-06-96",
                         amount(random) / 9, amount(random) * 11});
    for (const SaleRecord& sale : sales) {
        // ParseSalesLog reads text that was never written to disk. It takes the file name only to
        // report errors.
        const std::vector<SaleRecord> read = ParseSalesLog("sales.log", FormatSale(sale));
        ASSERT_EQ(read.size(), 1u);
        // StoredSale must give in memory the values and padded texts that parsing the formatted
        // line gives, so sales listed right after a run match later listings.
        const SaleRecord stored = StoredSale(sale);
        EXPECT_EQ(stored.account, read[0].account);
        EXPECT_EQ(stored.dateBought, read[0].dateBought);
        EXPECT_EQ(stored.dateSold, read[0].dateSold);
        // Exactly the same doubles, sign of a zero included.
        for (const auto& [mine, theirs] : {std::pair{stored.soldShares, read[0].soldShares},
                                           {stored.basisPrice, read[0].basisPrice},
                                           {stored.salePrice, read[0].salePrice},
                                           {stored.gain, read[0].gain}}) {
            EXPECT_EQ(mine, theirs) << sale.account << " " << sale.soldShares;
            EXPECT_EQ(std::signbit(mine), std::signbit(theirs)) << sale.account;
        }
    }
}

TEST_F(Logs, ABrokenSaleLineIsReported)
{
    writeFile(ctx.portfolio().paths().salesLog,
              "          Magellan      10.000  01-05-95   70.50  12-10-96   85.37    148.70\r\n"
              "          Magellan      ten     01-05-95   70.50  12-10-96   85.37    148.70\r\n");
    try {
        ReadSalesLog(ctx.portfolio());
        ADD_FAILURE() << "no error";
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.line(), 2);
        // expected() holds the message without the file and line prefix.
        EXPECT_EQ(error.expected(), "expected the quantity sold of sale 2 as a number, found \"ten\"");
    }
}

TEST_F(Logs, ArchivedPurchasesAndSalesShowTrueQuantities)
{
    // The worked examples: 100 bought at 12.50 is worth 1250.00; 40 sold shows
    // in the sold column and with a negative value.
    const TransactionRecord purchase{FundGroupSet(1), "Index 500", "12-10-96", 100, 12.5, 1, 100};
    const TransactionRecord sale{SetCode::Stocks, "IBM", "11-01-96", -40, 160.25, 1, -40};
    // The set name, the description and the date are quoted fields. The sale's value is -40 ×
    // 160.25 = -6410.00, and its 40 goes in the sold column.
    EXPECT_EQ(FormatArchiveLine(ToArchiveEntry("Vanguard", purchase)),
              "\"      Vanguard\",\"        Index 500\",\"   12-10-96\",    100.00       0.00   12.50    1250.00\r\n");
    EXPECT_EQ(FormatArchiveLine(ToArchiveEntry("Stocks", sale)),
              "\"        Stocks\",\"              IBM\",\"   11-01-96\",      0.00      40.00  160.25   -6410.00\r\n");
}

TEST_F(Logs, TheArchiveIsAppendedAndReadBack)
{
    const std::vector<ArchiveEntry> entries{
        ToArchiveEntry("Vanguard", {FundGroupSet(1), "Index 500", "12-10-96", 100, 12.5, 1, 100}),
        ToArchiveEntry("_Vanguard Broker", {FundGroupSet(18), "Eighteen characters", "11-01-96", -40, 1234.5, 1, -40}),
    };
    AppendArchive(ctx.portfolio(), entries);
    // The second append adds only the first entry, so three records are read back.
    AppendArchive(ctx.portfolio(), std::span(entries).first(1));
    const std::string written = readFile(ctx.portfolio().paths().shareArc);
    const auto read = ReadArchive(ctx.portfolio());
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[1].setName, "_Vanguard Broker");
    EXPECT_EQ(read[1].description, "Eighteen characters");
    EXPECT_EQ(read[1].date, "11-01-96");
    EXPECT_DOUBLE_EQ(read[1].bought, 0);
    EXPECT_DOUBLE_EQ(read[1].sold, 40);
    EXPECT_DOUBLE_EQ(read[1].price, 1234.5);
    // The value is -40 × 1234.5 = -49380, negative as for any sale.
    EXPECT_DOUBLE_EQ(read[1].value, -49380);
    std::string again;
    for (const ArchiveEntry& entry : read)
        again += FormatArchiveLine(entry);
    EXPECT_EQ(again, written);
}

TEST_F(Logs, ABrokenArchiveLineIsReported)
{
    const struct {
        const char* line;
        const char* expected;
    } cases[] = {
        {"Vanguard,Index,12-10-96,1,2,3,4", "expected a double quote before the set's name"},
        {"\"Vanguard\",\"Index 500\"", "expected the description followed by \",\""},
        {"\"Vanguard\",\"Index 500\",\" 12-10-96\", 1 2 3", "expected the value, but the file ends here"},
        {"\"Vanguard\",\"Index 500\",\" 12-10-96\", 1 2 3 4 5", "expected nothing after the value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string good = FormatArchiveLine(ToArchiveEntry("Vanguard", {FundGroupSet(1), "Index 500", "12-10-96", 1, 1, 1, 1}));
        try {
            ParseArchive("share.arc", good + c.line + "\r\n");
            ADD_FAILURE() << "no error";
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.line(), 2);
            EXPECT_EQ(error.expected(), c.expected);
        }
    }
}

TEST_F(Logs, PriceHistoryEntriesFollowAReservedFirstLine)
{
    // A missing history reads as no entries.
    EXPECT_TRUE(ReadPriceHistory(ctx.portfolio()).empty());
    AppendPriceHistory(ctx.portfolio(), {FundGroupSet(2), 85.37, "Magellan", "12-10-96"});
    AppendPriceHistory(ctx.portfolio(), {SetCode::Stocks, 160.25, "IBM", "1-5-96"});
    // Each entry takes three lines: the set code in width 4 with the price in width 10, then the
    // description, then the date right-aligned to 8.
    EXPECT_EQ(readFile(ctx.portfolio().paths().historyDat),
              "     0  0.000000     0\r\n"
              "   2     85.37\r\nMagellan\r\n12-10-96\r\n"
              "  94    160.25\r\nIBM\r\n  1-5-96\r\n");
    const auto entries = ReadPriceHistory(ctx.portfolio());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].setCode, FundGroupSet(2));
    EXPECT_DOUBLE_EQ(entries[0].price, 85.37);
    EXPECT_EQ(entries[0].description, "Magellan");
    EXPECT_EQ(entries[0].date, "12-10-96");
    // The date keeps the padding it was written with.
    EXPECT_EQ(entries[1].date, "  1-5-96");

    // Whatever the first line holds, it is skipped.
    writeFile(ctx.portfolio().paths().historyDat, "any text at all\r\n  94    160.25\r\nIBM\r\n11-01-96\r\n");
    EXPECT_EQ(ReadPriceHistory(ctx.portfolio()).at(0).date, "11-01-96");

    writeFile(ctx.portfolio().paths().historyDat, "header\r\n  94    160.25\r\nIBM\r\n");
    try {
        ReadPriceHistory(ctx.portfolio());
        ADD_FAILURE() << "no error";
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.line(), 4);
        EXPECT_EQ(error.expected(), "expected the date of price entry 1, but the file ends here");
    }
}

TEST_F(Logs, NoPriceIsAppendedAfterADamagedHistoryAndAnEmptyOneGetsItsFirstLine)
{
    const PriceHistoryEntry entry{FundGroupSet(2), 85.37, "Magellan", "12-10-96"};
    const std::string header = "     0  0.000000     0\r\n";
    const std::string record = FormatPriceHistoryEntry(entry);
    const struct {
        const char* name;
        std::string before;
        int line;  // 0: appended
        std::string after;
    } cases[] = {
        {"empty history", "", 0, header + record},
        {"first line only", header, 0, header + record},
        {"junk after the last entry", header + record + "junk\r\n", 5, ""},
        {"entry cut short", header + "   2     85.37\r\n", 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(ctx.portfolio().paths().historyDat, c.before);
        try {
            AppendPriceHistory(ctx.portfolio(), entry);
            EXPECT_EQ(c.line, 0) << "appended to a damaged history";
            EXPECT_EQ(readFile(ctx.portfolio().paths().historyDat), c.after);
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.file(), ctx.portfolio().paths().historyDat);
            EXPECT_EQ(error.line(), c.line);
            // A refused append leaves the file byte for byte as it was.
            EXPECT_EQ(readFile(ctx.portfolio().paths().historyDat), c.before);
        }
    }
}

TEST_F(Logs, TextsWithAccentsKeepTheirFieldsInCharacters)
{
    // The sales log's description is exactly 18 characters wide: an "é" must
    // neither shift the fields after it nor be cut in half.
    const SaleRecord sale{"Crédit Agricole Genève", 10, "01-05-95", 70.5, "12-10-96", 85.37, 148.7};
    AppendSale(ctx.portfolio(), sale);
    const auto sales = ReadSalesLog(ctx.portfolio());
    ASSERT_EQ(sales.size(), 1u);
    // The cut at 18 characters keeps each two-byte letter whole, and the date after it keeps its
    // place.
    EXPECT_EQ(sales[0].account, "Crédit Agricole Ge");
    EXPECT_DOUBLE_EQ(sales[0].soldShares, 10);
    EXPECT_EQ(sales[0].dateBought, "  01-05-95");

    // The bond log belongs to the home, not to a portfolio. Its description is cut to 18
    // characters as well.
    AppendBondPayments(ctx.home(), std::vector<BondPaymentEntry>{{"Obligations Genève 4%", " 8-15-97", 312.5, 0, 0}});
    EXPECT_EQ(ReadBondPaymentLog(ctx.home()).at(0).description, "Obligations Genève");
}

TEST_F(Logs, NewBondPaymentsEndInTheLiteralFlagTexts)
{
    // No bond log yet reads as an empty list.
    EXPECT_TRUE(ReadBondPaymentLog(ctx.home()).empty());
    const std::vector<BondPaymentEntry> entries{
        {"Treasury 6 1/4", " 8-15-97", 312.5, 0, 0},
        {"Swiss Confed 4%", " 1-15-97", 400, 0, 1},
    };
    AppendBondPayments(ctx.home(), entries);
    // The amount is 12 wide with two decimals. An appended line writes its first flag after two
    // blanks.
    EXPECT_EQ(readFile(home + "/bonds.log"),
              "Treasury 6 1/4\r\n 8-15-97\r\n      312.50  0   0\r\n"
              "Swiss Confed 4%\r\n 1-15-97\r\n      400.00  0   1\r\n");
}

TEST_F(Logs, TheBondPaymentLogIsRewrittenWithTheFlagsAsRead)
{
    writeFile(home + "/bonds.log",
              "Treasury 6 1/4\r\n 8-15-97\r\n      312.50  0   0\r\n"
              "Swiss Confed 4%\r\n 1-15-97\r\n      400.00  2   1\r\n");
    const auto entries = ReadBondPaymentLog(ctx.home());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].description, "Swiss Confed 4%");
    EXPECT_EQ(entries[1].date, " 1-15-97");
    EXPECT_DOUBLE_EQ(entries[1].amount, 400);
    // The flags are read as numbers, so a first flag of 2 comes back as 2.
    EXPECT_EQ(entries[1].firstFlag, 2);
    EXPECT_EQ(entries[1].secondFlag, 1);
    WriteBondPaymentLog(ctx.home(), entries);
    // A rewrite puts three blanks before each flag, so the first flag's column moves right by one
    // against an appended line.
    EXPECT_EQ(readFile(home + "/bonds.log"),
              "Treasury 6 1/4\r\n 8-15-97\r\n      312.50   0   0\r\n"
              "Swiss Confed 4%\r\n 1-15-97\r\n      400.00   2   1\r\n");
    EXPECT_EQ(ReadBondPaymentLog(ctx.home()).size(), 2u);

    writeFile(home + "/bonds.log", "Treasury 6 1/4\r\n 8-15-97\r\n      312.50  0\r\n");
    // A line with only one flag is refused.
    EXPECT_THROW(ReadBondPaymentLog(ctx.home()), DataFileError);
}

}  // namespace
}  // namespace tallowmere::testing
