// The quote list and the quote report as files: what the listing writes reads
// back, a list cut short is refused, and the report's price columns, symbol
// columns, heading and end are where the import and the quotes program expect
// them.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "companions/quote_list.h"
#include "companions/quote_report.h"

namespace tallowmere::testing {
namespace {

// Lines are read in pairs, a description and then a symbol; an empty symbol line still makes an
// entry, with symbol "".
TEST(QuoteList, ReadsPairsKeepingEntriesWithoutSymbol)
{
    const std::string text = "Magellan\r\nFMAGX\r\nHome Depot\r\n\r\nA description of 25 chars\r\nWELLINGTONFUNDSYMBOL1\r\n";
    const auto entries = ParseQuoteList("quote.log", text);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].description, "Magellan");
    EXPECT_EQ(entries[0].symbol, "FMAGX");
    EXPECT_EQ(entries[1].description, "Home Depot");
    EXPECT_EQ(entries[1].symbol, "");
    // Descriptions are read to 18 characters, symbols to 20.
    EXPECT_EQ(entries[2].description, "A description of 2");
    EXPECT_EQ(entries[2].symbol, "WELLINGTONFUNDSYMBOL");
    // QuotedEntries drops the entries whose symbol is empty and keeps the rest in list order, so
    // the cut-short third entry is now at index 1.
    ASSERT_EQ(QuotedEntries(entries).size(), 2u);
    EXPECT_EQ(QuotedEntries(entries)[1].description, "A description of 2");
}

TEST(QuoteList, WrittenListReadsBackWithTheSameEntries)
{
    // Every description fits in 18 characters and every symbol in 20, so none is cut and the round
    // trip can match exactly.
    const std::vector<QuoteListEntry> entries{{"Magellan", "FMAGX"}, {"No symbol yet", ""}, {"Twelve chars", "ABCDEFGHIJKL"}};
    const std::string text = FormatQuoteList(entries);
    // Each entry becomes two CRLF-ended lines, with an empty line for a missing symbol.
    EXPECT_EQ(text, "Magellan\r\nFMAGX\r\nNo symbol yet\r\n\r\nTwelve chars\r\nABCDEFGHIJKL\r\n");
    const auto read = ParseQuoteList("quote.log", text);
    ASSERT_EQ(read.size(), entries.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].description, entries[i].description);
        EXPECT_EQ(read[i].symbol, entries[i].symbol);
    }
}

TEST(QuoteList, DescriptionWithoutSymbolLineIsRefused)
{
    try {
        ParseQuoteList("quote.log", "Magellan\r\nFMAGX\r\nHome Depot\r\n");
        FAIL() << "a list cut after a description was accepted";
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.line(), 4);
    }
}

// The price is right-aligned in seven characters with two decimals while they fit, and fewer as
// the whole part grows: 12345.67 rounds to "12345.7" and 1234567.4 to "1234567". An empty price is
// "N/A" right-aligned.
TEST(QuotePrice, SevenCharactersWithAsManyDecimalsAsFit)
{
    const struct {
        std::optional<double> price;
        const char* text;
    } cases[] = {
        {12.5, "  12.50"},
        {0.5, "   0.50"},
        {1234.567, "1234.57"},
        {12345.67, "12345.7"},
        {1234567.4, "1234567"},
        {std::nullopt, "    N/A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatQuotePrice(c.price), c.text);
    }
    // 12345678 needs eight digits, so it cannot fit in seven characters and throws; a negative
    // price throws too.
    EXPECT_THROW(FormatQuotePrice(12345678.0), CommandError);
    EXPECT_THROW(FormatQuotePrice(-1.0), CommandError);
}

TEST(QuoteReport, PricesStandInColumns56To62AndReadBack)
{
    QuoteReport report;
    report.source = "prices.csv";
    report.date = "12-10-96";
    report.quotes = {{"FMAGX", "Magellan", 81.25}, {"ABCDEFGHIJKL", "Twelve", 7.0}, {"GONE", "Delisted", std::nullopt}};
    // The report has five heading lines and then one line per quote, each line ending in CRLF.
    const std::string text = FormatQuoteReport(report);

    // Lines 6 to 8 are the quotes; the price ends in column 62.
    std::vector<std::string> lines;
    // Cuts the text at each CRLF into lines without their line ends.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    // Eight lines in all: five heading lines and three quotes.
    ASSERT_EQ(lines.size(), 8u);
    // The symbol is left-aligned and padded to 20 columns. The price takes offsets 55 to 61
    // (columns 56 to 62), and the line ends there at 62 characters.
    EXPECT_EQ(lines[5].substr(0, 20), "FMAGX               ");
    EXPECT_EQ(lines[5].substr(55, 7), "  81.25");
    EXPECT_EQ(lines[5].size(), 62u);
    EXPECT_EQ(lines[7].substr(55, 7), "    N/A");

    const auto quotes = ParseQuoteReport("quote.dat", text);
    ASSERT_EQ(quotes.size(), 3u);
    EXPECT_EQ(quotes[0].line, 6);
    EXPECT_EQ(quotes[0].symbol, "FMAGX");
    EXPECT_EQ(quotes[0].price, 81.25);
    EXPECT_EQ(quotes[1].symbol, "ABCDEFGHIJKL");
    EXPECT_EQ(quotes[1].price, 7.0);
    EXPECT_EQ(quotes[2].symbol, "GONE");
    EXPECT_FALSE(quotes[2].price.has_value());
    EXPECT_EQ(quotes[2].priceText, "N/A");
}

// A line laid out by hand: the symbol, blanks to column 55, then the price
// columns and whatever follows them.
std::string quoteLine(const std::string& symbol, const std::string& price, const std::string& after = "")
{
    // Pads the symbol to 55 characters so the price starts in column 56.
    return symbol + std::string(55 - symbol.size(), ' ') + price + after;
}

TEST(QuoteReport, ReadingStopsAtTheFirstEmptyLineAndSeesOnly65Columns)
{
    const std::string heading = "h1\nh2\n\nh4\nh5\n";  // an empty heading line is still a heading line
    const struct {
        const char* name;
        std::string body;
        std::vector<std::string> priceTexts;
    } cases[] = {
        {"the empty line ends the quotes", quoteLine("AAA", "   1.25") + "\n\n" + quoteLine("BBB", "   2.00") + "\n",
         {"1.25"}},
        {"a line of blanks ends them too", quoteLine("AAA", "   1.25") + "\n    \n" + quoteLine("BBB", "   2.00"),
         {"1.25"}},
        {"columns past 65 are not read", quoteLine("AAA", "  10.5 ", "   xx9999") + "\r\n", {"10.5"}},
        {"a line without symbol carries none", quoteLine("", "  42.00") + "\r", {"42.00"}},
        {"no quote lines at all", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = heading + c.body;
        const auto quotes = ParseQuoteReport("quote.dat", text);
        std::vector<std::string> found;
        for (const auto& quote : quotes)
            found.push_back(quote.priceText);
        EXPECT_EQ(found, c.priceTexts);
    }
    // A line with only blanks before column 56 gives an empty symbol. It is read even without a
    // final line end.
    EXPECT_EQ(ParseQuoteReport("quote.dat", heading + quoteLine("", "  42.00"))[0].symbol, "");
}

TEST(QuoteReport, PriceColumnsThatHoldNoNumberGiveNoPrice)
{
    const std::string heading = "1\n2\n3\n4\n5\n";
    // Text that is no number, a number with a letter after it, blanks and a dash pattern each give
    // no price, yet the line still counts as a quote.
    for (const char* price : {"    N/A", "  12.5x", "       ", "  -.-- "}) {
        SCOPED_TRACE(price);
        const auto quotes = ParseQuoteReport("quote.dat", heading + quoteLine("AAA", price));
        ASSERT_EQ(quotes.size(), 1u);
        EXPECT_FALSE(quotes[0].price.has_value());
    }
}

TEST(QuoteReport, FewerThanFiveHeadingLinesAreRefused)
{
    // Four heading lines throw; exactly five with no quotes after them give an empty list, not an
    // error.
    EXPECT_THROW(ParseQuoteReport("quote.dat", "1\r\n2\r\n3\r\n4\r\n"), DataFileError);
    EXPECT_TRUE(ParseQuoteReport("quote.dat", "1\r\n2\r\n3\r\n4\r\n5\r\n").empty());
}

}  // namespace
}  // namespace tallowmere::testing
