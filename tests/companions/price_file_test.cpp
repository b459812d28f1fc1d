#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "companions/price_file.h"
#include "companions/quote_report.h"

namespace tallowmere {
namespace {

struct Row {
    std::string symbol;
    std::optional<double> price;
};

std::vector<Row> rowsOf(const std::string& text)
{
    std::vector<Row> rows;
    for (const FilePrice& price : ParsePriceFile("prices.csv", text))
        rows.push_back({price.symbol, price.price});
    return rows;
}

void expectRows(const std::vector<Row>& found, const std::vector<Row>& wanted)
{
    ASSERT_EQ(found.size(), wanted.size());
    for (size_t i = 0; i < wanted.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(found[i].symbol, wanted[i].symbol);
        ASSERT_EQ(found[i].price.has_value(), wanted[i].price.has_value());
        if (wanted[i].price) {
            EXPECT_DOUBLE_EQ(*found[i].price, *wanted[i].price);
        }
    }
}

TEST(PriceFile, EveryHeadingAndSeparatorFindsTheSymbolAndPriceColumns)
{
    struct Case {
        const char* name;
        const char* text;
    };
    // Each file holds VFINX at 61.25 and IBM at 158.5, laid out as one broker
    // or quote site or another writes it.
    const Case cases[] = {
        {"Symbol and Price", "Symbol,Price\r\nVFINX,61.25\r\nIBM,158.50\r\n"},
        {"Ticker and Last, more columns", "Name,Ticker,Change,Last\nVanguard 500,VFINX,+0.3,61.25\nIBM,IBM,-1,158.5\n"},
        {"Close, semicolons, decimal commas", "Datum;Symbol;Close\n12.12.2026;VFINX;61,25\n12.12.2026;IBM;158,50\n"},
        {"lower case headings, tabs", "symbol\tprice\nVFINX\t61.25\nIBM\t158.5\n"},
        {"quoted fields", "\"Symbol\",\"Price\"\n\"VFINX\",\"61.25\"\n\"IBM\",\"158.50\"\n"},
        {"Price preferred to Close", "Symbol,Close,Price\nVFINX,60.00,61.25\nIBM,150,158.5\n"},
        {"a title above the table", "Positions as of 12/12/2026\n\nSymbol,Price\nVFINX,61.25\nIBM,158.5\n"},
        {"byte order mark, no final line end", "\xEF\xBB\xBFSymbol,Price\nvfinx,61.25\nIBM,158.5"},
        {"currency signs and blanks", "Symbol;Last\n VFINX ; $61.25\nIBM;158,50 \xE2\x82\xAC\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRows(rowsOf(c.text), {{"VFINX", 61.25}, {"IBM", 158.5}});
    }
}

TEST(PriceFile, PricesReadWithEitherDecimalMark)
{
    struct Case {
        const char* text;
        std::optional<double> price;
    };
    const Case cases[] = {
        {"12.34", 12.34},       {"12,34", 12.34},        {"1,234.50", 1234.5},  {"1.234,50", 1234.5},
        {"1 234", std::nullopt}, {"0.5", 0.5},           {".75", 0.75},         {"1,234,567.8", 1234567.8},
        {"12.3.4", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},    {"1e3", std::nullopt},
        {"-2.5", -2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto price = PriceFromText(c.text);
        ASSERT_EQ(price.has_value(), c.price.has_value());
        if (c.price) {
            EXPECT_DOUBLE_EQ(*price, *c.price);
        }
    }
}

TEST(PriceFile, RowsWithoutSymbolAreLeftOutAndMissingPricesKept)
{
    const char* text =
        "Symbol,Description,Price\n"
        "VFINX,Vanguard 500,61.25\n"
        ",Total,1234.00\n"
        "XYZ,\"Delisted, Inc.\",N/A\n"
        "ABC,Quiet,\n"
        "\n"
        "DEF,\"Say \"\"hi\"\"\",-\n";
    expectRows(rowsOf(text), {{"VFINX", 61.25}, {"XYZ", std::nullopt}, {"ABC", std::nullopt}, {"DEF", std::nullopt}});
    const auto rows = ParsePriceFile("prices.csv", text);
    EXPECT_EQ(rows[1].line, 4) << "file lines count the heading and the row left out";
}

TEST(PriceFile, AMalformedFileNamesItsLine)
{
    struct Case {
        const char* name;
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"no heading", "VFINX,61.25\nIBM,158.5\n", 1},
        {"no price column", "Symbol,Name\nVFINX,Vanguard\n", 1},
        {"empty file", "", 1},
        {"a row too short", "Symbol,Name,Price\nVFINX,Vanguard,61.25\nIBM,IBM\n", 3},
        {"a price that is no number", "Symbol;Price\nVFINX;61,25\nIBM;about 150\n", 3},
        {"a negative price", "Symbol,Price\nVFINX,-61.25\n", 2},
        {"an open quote", "Symbol,Price\nVFINX,\"61.25\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ParsePriceFile("prices.csv", c.text);
            ADD_FAILURE() << "the file was taken";
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.file(), "prices.csv");
            EXPECT_EQ(error.line(), c.line);
        }
    }
}

TEST(PriceFile, TheReportAnswersTheQuotedEntriesOfTheListInOrder)
{
    const std::vector<QuoteListEntry> entries = {
        {"Vanguard 500", "VFINX"}, {"Savings bond", ""}, {"Intl Business Mach", "ibm"},
        {"Gone fund", "GONE"},     {"Long symbol fund", "ABCDEFGHIJKL"},
    };
    const std::vector<FilePrice> prices = {
        {2, "IBM", std::nullopt}, {3, "VFINX", 61.25}, {4, "IBM", 158.5}, {5, "VFINX", 99.0}, {6, "ABCDEFGHIJKL", 7.5},
    };
    const QuoteReport report = ReportForList(entries, prices, "prices.csv", "12-12-26");
    ASSERT_EQ(report.quotes.size(), 4u) << "the entry without symbol is not quoted";
    struct Wanted {
        const char* symbol;
        std::optional<double> price;
    };
    const Wanted wanted[] = {{"VFINX", 61.25}, {"ibm", 158.5}, {"GONE", std::nullopt}, {"ABCDEFGHIJKL", 7.5}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(wanted[i].symbol);
        EXPECT_EQ(report.quotes[i].symbol, wanted[i].symbol) << "the symbol as the list has it";
        EXPECT_EQ(report.quotes[i].price, wanted[i].price);
    }

    // Read back the way funds reads quote.dat: five heading lines, the price in
    // columns 56 to 62, "N/A" for the symbol the file did not have.
    const std::vector<QuoteLine> lines = ParseQuoteReport("quote.dat", FormatQuoteReport(report));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].line, 6);
    EXPECT_EQ(lines[0].price, 61.25);
    EXPECT_EQ(lines[2].priceText, "N/A");
    EXPECT_FALSE(lines[2].price);
    EXPECT_EQ(lines[3].symbol, "ABCDEFGHIJKL");
    EXPECT_EQ(lines[3].price, 7.5);
}

}  // namespace
}  // namespace tallowmere
