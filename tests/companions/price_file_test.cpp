/*
 * Tests the reading of downloaded price files and the pairing of their prices with a quote list.
 * ParsePriceFile finds the heading line, picks the symbol and price columns, reports the text
 * encoding and keeps every possible numeric reading of each price; ReadNumberText covers the
 * grouping and decimal marks on their own. A malformed file must throw DataFileError naming the
 * file and the line. PairPrices joins a parsed file, the list's entries and the held prices into a
 * QuotesPlan. An ambiguous price there is settled by the file's other numbers or the held price,
 * or it waits for ConfirmPrice, and ReportOf turns the plan into a report that FormatQuoteReport
 * and ParseQuoteReport carry through a file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "companions/price_file.h"
#include "companions/quote_report.h"
#include "companions/quotes_plan.h"

namespace tallowmere {
namespace {

// One parsed price cut down to what the layout tests compare: the symbol, and the price, which is
// empty when the file gave none.
struct Row {
    std::string symbol;
    std::optional<double> price;
};

// Parses under a fixed file name and keeps each FilePrice's symbol and price() in file order; a
// parse error leaves as the exception ParsePriceFile throws.
std::vector<Row> rowsOf(const std::string& text)
{
    std::vector<Row> rows;
    for (const FilePrice& price : ParsePriceFile("prices.csv", text).prices)
        rows.push_back({price.symbol, price.price()});
    return rows;
}

// ASSERT on the sizes stops the loop from indexing past the shorter vector, and ASSERT on
// has_value keeps the dereference below from running on an empty optional.
void expectRows(const std::vector<Row>& found, const std::vector<Row>& wanted)
{
    ASSERT_EQ(found.size(), wanted.size());
    for (size_t i = 0; i < wanted.size(); ++i) {
        // Puts the row index into any failure message, so a bad row can be told from its
        // neighbours.
        SCOPED_TRACE(i);
        EXPECT_EQ(found[i].symbol, wanted[i].symbol);
        ASSERT_EQ(found[i].price.has_value(), wanted[i].price.has_value());
        if (wanted[i].price) {
            // EXPECT_DOUBLE_EQ allows a few units in the last place, so a price parsed from
            // decimal text still compares equal to the literal.
            EXPECT_DOUBLE_EQ(*found[i].price, *wanted[i].price);
        }
    }
}

// UTF-16 of an ASCII text, with its byte order mark.
std::string utf16(const std::string& text, bool bigEndian)
{
    // The byte order mark is chosen by bigEndian; each ASCII character is then widened to two
    // bytes, with the zero byte after it for little endian and before it for big endian.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : text) {
        bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return bytes;
}

TEST(PriceFile, EveryHeadingLayoutAndEncodingFindsTheSymbolsAndPrices)
{
    // Every case must give exactly two rows, in file order and with equal values, so each layout
    // quirk must reduce to the same result.
    struct Case {
        const char* name;
        std::string text;
    };
    // Each file holds VFINX at 61.25 and IBM at 158.5, laid out as one broker,
    // quote site or spreadsheet or another writes it.
    const Case cases[] = {
        {"Symbol and Price", "Symbol,Price\r\nVFINX,61.25\r\nIBM,158.50\r\n"},
        {"Ticker and Last, more columns", "Name,Ticker,Change,Last\nVanguard 500,VFINX,+0.3,61.25\nIBM,IBM,-1,158.5\n"},
        {"Close, semicolons, decimal commas", "Datum;Symbol;Close\n12.12.2026;VFINX;61,25\n12.12.2026;IBM;158,50\n"},
        {"lower case headings, tabs", "symbol\tprice\nVFINX\t61.25\nIBM\t158.5\n"},
        {"quoted fields", "\"Symbol\",\"Price\"\n\"VFINX\",\"61.25\"\n\"IBM\",\"158.50\"\n"},
        {"Price preferred to Close", "Symbol,Close,Price\nVFINX,60.00,61.25\nIBM,150,158.5\n"},
        {"Last Price with its currency", "Symbol,Description,Quantity,Last Price ($),Change\n"
                                         "VFINX,Vanguard 500,10,$61.25,+0.10\nIBM,Intl Bus Mach,5,$158.50,-1.00\n"},
        {"Share Price", "Fund,Symbol,Share Price,Shares\nVanguard 500,VFINX,61.25,3\nIBM,IBM,158.50,1\n"},
        {"Current Price beside Purchase Price",
         "Symbol,Purchase Price,Current Price,Gain\nVFINX,40.00,61.25,21.25\nIBM,100.00,158.50,58.50\n"},
        {"Purchase Price before a plain Price", "Symbol,Purchase Price,Price\nVFINX,40.00,61.25\nIBM,100,158.5\n"},
        {"Last Sale", "Symbol,Name,Last Sale,Net Change\nVFINX,Vanguard,61.25,0.1\nIBM,IBM,158.5,-1\n"},
        {"Closing Price", "Security,Symbol,Closing Price\nVanguard,VFINX,61.25\nIBM,IBM,158.50\n"},
        {"Close Price, upper case with underscores", "SYMBOL;CLOSE_PRICE\nVFINX;61,25\nIBM;158,5\n"},
        {"Market Price", "Account,Symbol,Market Price,Market Value\nX,VFINX,61.25,612.50\nX,IBM,158.50,792.50\n"},
        {"NAV", "Fund Name,Ticker Symbol,NAV,Date\nVanguard 500,VFINX,61.25,12/12/2026\nIBM,IBM,158.5,12/12/2026\n"},
        {"a title above the table", "Positions as of 12/12/2026\n\nSymbol,Price\nVFINX,61.25\nIBM,158.5\n"},
        {"byte order mark, no final line end", "\xEF\xBB\xBFSymbol,Price\nvfinx,61.25\nIBM,158.5"},
        {"currency signs and blanks", "Symbol;Last\n VFINX ; $61.25\nIBM;158,50 \xE2\x82\xAC\n"},
        {"a blank line, a disclaimer and a total under the table",
         "Symbol,Description,Last Price,Value\nVFINX,Vanguard 500,61.25,612.50\n\nIBM,Intl Bus Mach,158.50,792.50\n"
         ",,,\nTotal,,,1405.00\n\nDate downloaded 12/05/1996 10:15 AM ET\n"},
        {"two account sections, the second with its columns placed anew",
         "Account Individual ...123\nSymbol,Last Price,Quantity\nVFINX,61.25,10\nAccount Total,,\n\n"
         "Account Roth IRA ...456\nQuantity,Symbol,Last Price\n5,IBM,158.50\n"},
        {"cash and pending lines in the symbol column",
         "Symbol,Description,Last Price\nVFINX,Vanguard,61.25\nCash & Cash Investments,,--\nIBM,IBM,158.50\n"
         "Pending Activity for the account,,\n"},
        {"CR only (CSV for Macintosh)", "Symbol,Price\rVFINX,61.25\rIBM,158.50\r"},
        {"UTF-16, little end first", utf16("Symbol\tPrice\r\nVFINX\t61.25\r\nIBM\t158.50\r\n", false)},
        {"UTF-16, big end first", utf16("Symbol,Price\nVFINX,61.25\nIBM,158.50\n", true)},
        {"Windows-1252 euro sign", "Symbol;Name;Last\nVFINX;x;61,25 \x80\nIBM;y;\x80 158,50\n"},
    };
    // Between them the cases check several choices: Price over Close, Current Price over Purchase
    // Price even when Purchase Price comes first, a symbol written in lower case coming back upper
    // case, and titles, totals and non-symbol lines passed over. A second section that places its
    // columns anew is followed, and every line ending and encoding shown is read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRows(rowsOf(c.text), {{"VFINX", 61.25}, {"IBM", 158.5}});
    }
    // The encoding is reported as well as used: the little-endian mark gives Utf16LittleEndian,
    // and a stray high byte in otherwise plain text makes the file be read as Windows-1252.
    EXPECT_EQ(ParsePriceFile("p.csv", utf16("Symbol,Price\n", false)).encoding, TextEncoding::Utf16LittleEndian);
    EXPECT_EQ(ParsePriceFile("p.csv", "Symbol;Price\nX;1 \x80\n").encoding, TextEncoding::Windows1252);
    // A file holding only its heading line still reports the heading it chose for prices.
    EXPECT_EQ(ParsePriceFile("p.csv", "Symbol,Current Price,Purchase Price\n").priceHeading, "Current Price");
}

TEST(PriceFile, NumbersReadWithTheirGroupingAndDecimalMarks)
{
    struct Case {
        const char* text;
        // The cases show the order of the readings: the decimal reading first, the grouping
        // reading second.
        std::vector<double> readings;  // none: no number; two: ambiguous
    };
    // Only "612,345" and "1.031" are ambiguous; each has one mark followed by exactly three
    // digits. "0,125", "1234,567" and four decimals each take a single reading. Groups of the
    // wrong size, two marks used both ways, an exponent, a trailing mark and a doubled blank give
    // no number.
    const Case cases[] = {
        {"12.34", {12.34}},
        {"12,34", {12.34}},
        {"1,234.50", {1234.5}},
        {"1.234,50", {1234.5}},
        {"1 031,25", {1031.25}},
        {"1\xC2\xA0" "031,25", {1031.25}},
        {"1\xE2\x80\xAF" "031,25", {1031.25}},
        {"1'031.25", {1031.25}},
        {"1\xE2\x80\x99" "031.25", {1031.25}},
        {"1,031,250", {1031250}},
        {"1.031.250", {1031250}},
        {"1 234", {1234}},
        {"CHF 1'031.25", {1031.25}},
        {"1.234,50 EUR", {1234.5}},
        {"612,345", {612.345, 612345}},
        {"1.031", {1.031, 1031}},
        {"0,125", {0.125}},
        {"1234,567", {1234.567}},
        {"612,3456", {612.3456}},
        {"0.5", {0.5}},
        {".75", {0.75}},
        {"1,234,567.8", {1234567.8}},
        {"-2.5", {-2.5}},
        {"12.3.4", {}},
        {"1,23,456", {}},
        {"1.234.5", {}},
        {"1,234.567,8", {}},
        {"abc", {}},
        {"", {}},
        {"1e3", {}},
        {"12.", {}},
        {"1  234", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto number = ReadNumberText(c.text);
        // A missing number must match an empty readings list; the continue keeps the dereference
        // from running on an empty optional.
        ASSERT_EQ(number.has_value(), !c.readings.empty());
        if (!number)
            continue;
        // The sizes are asserted first so the loop never indexes past the readings that were
        // found.
        ASSERT_EQ(number->readings.size(), c.readings.size());
        for (size_t i = 0; i < c.readings.size(); ++i)
            EXPECT_DOUBLE_EQ(number->readings[i], c.readings[i]);
    }
}

TEST(PriceFile, PassedOverLinesAreListedWithTheirNumbersAndReasons)
{
    const char* text =
        "My Brokerage - Positions\r\n"                  // 1
        "\r\n"                                          // 2
        "Symbol,Description,Price\r\n"                  // 3
        "VFINX,Vanguard 500,61.25\r\n"                  // 4
        ",Total,1234.00\r\n"                            // 5
        "XYZ,\"Delisted, Inc.\",N/A\r\n"                // 6
        "\r\n"                                          // 7
        "Symbol,Description,Price\r\n"                  // 8
        "Grand Total,,2000\r\n"                         // 9
        "Date downloaded 12/05/1996 10:15 AM ET\r\n";  // 10
    // Line numbers count from 1 and include blank lines; the trailing comments give each line its
    // number.
    const PriceFile file = ParsePriceFile("prices.csv", text);
    // The row with "N/A" is kept with an empty price rather than skipped or refused, while "about
    // 150" in the malformed-file test throws.
    expectRows(rowsOf(text), {{"VFINX", 61.25}, {"XYZ", std::nullopt}});
    EXPECT_EQ(file.headingLine, 3);
    std::vector<int> lines;
    for (const SkippedLine& skipped : file.skipped)
        lines.push_back(skipped.line);
    // Every line that gives no price is listed in file order: the title, the blank lines, a total
    // with an empty symbol (5), the repeated heading (8), "Grand Total" (9) and the one-field note
    // (10).
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 5, 7, 8, 9, 10}));
    // DescribeSkippedLine gives "line N (reason): text", with the line's text as read and without
    // its line end.
    EXPECT_EQ(DescribeSkippedLine(file.skipped[0]), "line 1 (above the heading): My Brokerage - Positions");
    EXPECT_EQ(file.skipped[4].reason, "a repeated heading");
    EXPECT_EQ(file.skipped[5].reason, "a total");
    EXPECT_EQ(DescribeSkippedLine(file.skipped[6]),
              "line 10 (one field (a title, an account line or a note)): Date downloaded 12/05/1996 10:15 AM ET");
    EXPECT_EQ(file.prices[1].line, 6);
}

TEST(PriceFile, TheFilesOtherNumbersSettleAnAmbiguousPriceWhenTheyAgree)
{
    struct Case {
        const char* name;
        const char* text;
        std::optional<std::size_t> reading;  // of the price of ABC, "612,345"
    };
    // ABC's "612,345" is ambiguous by itself. fileReading indexes readings (0 decimal, 1 grouping)
    // when the other marked numbers agree: "1.224,69" and "12,5" point to a decimal comma, and
    // "1,224,690" to comma grouping. With no other marked number, or with "1,224.50" and "12,5"
    // pointing opposite ways, it stays unset.
    const Case cases[] = {
        {"decimal commas elsewhere", "Symbol;Price;Value\nABC;612,345;1.224,69\nDEF;12,5;25,00\n", 0},
        {"comma groups thousands elsewhere", "Symbol,Price,Value\nABC,\"612,345\",\"1,224,690\"\nDEF,12.50,25.00\n", 1},
        {"nothing else with a mark", "Symbol,Price\nABC,\"612,345\"\nDEF,12\n", std::nullopt},
        {"the other numbers disagree", "Symbol,Price,Value\nABC,\"612,345\",\"1,224.50\"\nDEF,\"12,5\",25\n",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PriceFile file = ParsePriceFile("prices.csv", c.text);
        // The evidence only picks an index; both readings stay listed in their usual order.
        ASSERT_EQ(file.prices[0].readings, (std::vector<double>{612.345, 612345}));
        EXPECT_EQ(file.prices[0].fileReading, c.reading);
    }
}

TEST(PriceFile, AMalformedFileNamesItsLine)
{
    struct Case {
        const char* name;
        const char* text;
        int line;
    };
    // The expected line is 1 when no heading is found, even in an empty file, and otherwise the
    // line of the bad field. A purchase price alone is no price column, and a negative price is
    // refused even though ReadNumberText reads "-2.5".
    const Case cases[] = {
        {"no heading", "VFINX,61.25\nIBM,158.5\n", 1},
        {"no price column, only a purchase price", "Symbol,Name,Purchase Price\nVFINX,Vanguard,40\n", 1},
        {"empty file", "", 1},
        {"a price that is no number", "Symbol;Price\nVFINX;61,25\nIBM;about 150\n", 3},
        {"a negative price", "Symbol,Price\nVFINX,-61.25\n", 2},
        {"an open quote", "Symbol,Price\nVFINX,\"61.25\n", 2},
        {"broken grouping", "Symbol,Price\nVFINX,61.25\nIBM,\"1,23,456\"\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No throw is reported through ADD_FAILURE; an exception of another type escapes the catch
        // and fails the test as well.
        try {
            ParsePriceFile("prices.csv", c.text);
            ADD_FAILURE() << "the file was taken";
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.file(), "prices.csv");
            EXPECT_EQ(error.line(), c.line);
        }
    }
}

TEST(QuotesPlan, TheReportAnswersTheQuotedEntriesOfTheListInOrder)
{
    // The entries cover one without a symbol, a symbol in lower case, a symbol the file lacks and
    // a twelve-character symbol.
    const std::vector<QuoteListEntry> entries = {
        {"Vanguard 500", "VFINX"}, {"Savings bond", ""}, {"Intl Business Mach", "ibm"},
        {"Gone fund", "GONE"},     {"Long symbol fund", "ABCDEFGHIJKL"},
    };
    const PriceFile file = ParsePriceFile("prices.csv",
                                          "Symbol,Price\nIBM,N/A\nVFINX,61.25\nIBM,158.5\nVFINX,99\nABCDEFGHIJKL,7.5\n");
    // Held prices are keyed by the symbol; the 60.0 shows up as row 0's heldPrice.
    QuotesPlan plan = PairPrices(entries, file, {{"VFINX", 60.0}});
    plan.source = "prices.csv";
    plan.date = "12-12-26";
    const QuoteReport report = ReportOf(plan);
    ASSERT_EQ(report.quotes.size(), 4u) << "the entry without symbol is not quoted";
    struct Wanted {
        const char* symbol;
        std::optional<double> price;
        int line;
    };
    const Wanted wanted[] = {{"VFINX", 61.25, 3}, {"ibm", 158.5, 4}, {"GONE", std::nullopt, 0}, {"ABCDEFGHIJKL", 7.5, 6}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(wanted[i].symbol);
        EXPECT_EQ(report.quotes[i].symbol, wanted[i].symbol) << "the symbol as the list has it";
        EXPECT_EQ(report.quotes[i].price, wanted[i].price);
        // plan.rows lines up with report.quotes index for index, so the entry without a symbol has
        // no row in the plan either.
        EXPECT_EQ(plan.rows[i].line, wanted[i].line);
    }
    EXPECT_EQ(plan.rows[0].heldPrice, 60.0);

    // Read back the way funds reads quote.dat: five heading lines, the price in
    // columns 56 to 62, "N/A" for the symbol the file did not have.
    const std::vector<QuoteLine> lines = ParseQuoteReport("quote.dat", FormatQuoteReport(report));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].line, 6);
    EXPECT_EQ(lines[0].price, 61.25);
    // A missing price is written as "N/A"; reading it back keeps that text in priceText and gives
    // an empty price.
    EXPECT_EQ(lines[2].priceText, "N/A");
    EXPECT_FALSE(lines[2].price);
    EXPECT_EQ(lines[3].symbol, "ABCDEFGHIJKL");
    EXPECT_EQ(lines[3].price, 7.5);
}

TEST(QuotesPlan, AnAmbiguousPriceIsSettledByTheEvidenceOrWaitsForTheUser)
{
    const std::vector<QuoteListEntry> entries = {{"Alpha", "ABC"}};
    struct Case {
        const char* name;
        const char* text;
        std::optional<double> held;
        std::optional<double> price;  // none: waits for a confirmation
        const char* settledBy;
    };
    // The held price settles the price when it is near one reading: 598 points to 612.345 and
    // 598000 to 612345. 20 is near neither, so the row waits. File evidence settles it alone or
    // together with a held price that agrees. A held 600000 against the file's decimal comma
    // leaves it waiting. settledBy is empty whenever it waits.
    const Case cases[] = {
        {"the held price alone", "Symbol,Price\nABC,\"612,345\"\n", 598.0, 612.345, "the price held"},
        {"the held price the other way", "Symbol,Price\nABC,\"612,345\"\n", 598000.0, 612345, "the price held"},
        {"the file alone", "Symbol;Price;Value\nABC;612,345;1.224,69\n", std::nullopt, 612.345,
         "the file's other numbers"},
        {"both agree", "Symbol;Price;Value\nABC;612,345;1.224,69\n", 610.0, 612.345,
         "the file's other numbers and the price held"},
        {"they disagree", "Symbol;Price;Value\nABC;612,345;1.224,69\n", 600000.0, std::nullopt, ""},
        {"the held price near neither", "Symbol,Price\nABC,\"612,345\"\n", 20.0, std::nullopt, ""},
        {"no evidence", "Symbol,Price\nABC,\"612,345\"\n", std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, double> held;
        if (c.held)
            held["ABC"] = *c.held;
        const QuotesPlan plan = PairPrices(entries, ParsePriceFile("prices.csv", c.text), held);
        ASSERT_EQ(plan.rows.size(), 1u);
        EXPECT_EQ(plan.rows[0].newPrice, c.price);
        EXPECT_EQ(plan.rows[0].settledBy, c.settledBy);
        // UnconfirmedRows lists exactly the rows that are still waiting, the ones whose newPrice
        // is empty.
        EXPECT_EQ(UnconfirmedRows(plan).size(), c.price ? 0u : 1u);
    }

    // With no held price and no other marked number in the file, the row waits.
    QuotesPlan plan = PairPrices(entries, ParsePriceFile("prices.csv", "Symbol,Price\nABC,\"612,345\"\n"), {});
    EXPECT_FALSE(ReportOf(plan).quotes[0].price) << "a price waiting is written as N/A";
    // ConfirmPrice takes only one of the row's readings: 612.0 is neither and throws CommandError,
    // while 612345 is the grouping reading and is taken.
    EXPECT_THROW(ConfirmPrice(plan, 0, 612.0), CommandError);
    ConfirmPrice(plan, 0, 612345.0);
    EXPECT_TRUE(UnconfirmedRows(plan).empty());
    EXPECT_EQ(ReportOf(plan).quotes[0].price, 612345.0);
    // Confirming with an empty price puts the row back among the waiting ones.
    ConfirmPrice(plan, 0, std::nullopt);
    EXPECT_EQ(UnconfirmedRows(plan).size(), 1u);
}

}  // namespace
}  // namespace tallowmere
