// The quote import: known answers over two portfolios (funds and stocks, the
// money-market rule, a price that is no number, stock history in portfolio 1
// only, headers and dates), the refusals that leave every file as it was, a
// portfolio that does not exist, and portfolio 1 open afterwards.
#include <gtest/gtest.h>

#include <map>

#include "base/errors.h"
#include "companions/companions_fixture.h"
#include "companions/quote_import.h"
#include "companions/quote_list.h"
#include "companions/quote_report.h"
#include "storage/price_history.h"
#include "storage/record_text.h"
#include "storage/writer_lock.h"

namespace tallowmere::testing {
namespace {

// A quote line laid out by hand: the symbol from column 1, the price in
// columns 56 to 62.
std::string quoteLine(const std::string& symbol, const std::string& price)
{
    // Same layout as the report test's helper, but each line here ends with CRLF, ready to follow
    // kHeading.
    return symbol + std::string(55 - symbol.size(), ' ') + price + "\r\n";
}

const std::string kHeading = "QUOTES\r\nfrom a test\r\n12-10-96\r\nSymbol  Price\r\n-----\r\n";

// Adds helpers for the quote list, the quote report, the file snapshot, the price history and the
// shown texts to CompanionsTest, which provides home, ctx and the account-set helpers.
class QuoteImportTest : public CompanionsTest {
protected:
    void putQuoteLog(const std::vector<QuoteListEntry>& entries)
    {
        writeFile(inHome("quote.log"), FormatQuoteList(entries));
    }
    void putQuoteReport(const std::string& lines) { writeFile(inHome("quote.dat"), kHeading + lines); }

    // Every data file under the home, with its text (the writer lock's file,
    // which holds nothing, is no data file).
    std::map<std::string, std::string> allFiles()
    {
        // Keyed by full path, so comparing two snapshots catches a file written, created or
        // removed anywhere under the home.
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
            if (entry.is_regular_file() && entry.path().filename() != kWriterLockName)
                files[entry.path().string()] = readFile(entry.path().string());
        }
        return files;
    }

    std::vector<std::string> history(int portfolio)
    {
        // Reads one portfolio's history.dat. A portfolio without that file gives an empty list,
        // and each entry becomes "code price description date", with the price to two decimals.
        const std::string path = PortfolioDirectory(ctx.home().directory(), portfolio) + "history.dat";
        std::vector<std::string> found;
        if (!exists(path))
            return found;
        for (const auto& entry : ParsePriceHistory(path, readFile(path)))
            found.push_back(std::to_string(CodeNumber(entry.setCode)) + " " + RecordLine().number(entry.price, 1, 2).str() + " "
                            + entry.description + " " + entry.date);
        return found;
    }

    // The text up to the first CRLF, or all of it when there is none.
    static std::string headerOf(const std::string& text) { return text.substr(0, text.find("\r\n")); }

    std::vector<std::string> shown()
    {
        // The texts the program has shown, in order, so a test can look for a message among them.
        std::vector<std::string> found;
        for (const TextItem& item : texts())
            found.push_back(item.text);
        return found;
    }
};

TEST(MoneyMarketPrice, OneDollarToOneDecimal)
{
    const struct {
        double price;
        bool moneyMarket;
    } cases[] = {{0.50, false}, {0.94, false}, {0.96, true}, {1.00, true}, {1.04, true}, {1.06, false}, {1.49, false}};
    // The cases make 0.96 to 1.04 count as money-market prices and 0.94 and 1.06 not; each of the
    // first group rounds to 1.0 at one decimal.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(IsMoneyMarketPrice(c.price), c.moneyMarket);
    }
}

TEST_F(QuoteImportTest, KnownAnswersOverTwoPortfolios)
{
    Account wellington = fund("Wellington", "VWELX", 20);
    wellington.date = "*05-01-95";  // reset by the log clean-up, and before the reference date
    Account index = fund("Index 500", "VFINX", 40);
    index.date = "03-01-95";
    // Both portfolios hold the same fund symbol and the same stock symbol, so one quote must
    // update the accounts of both.
    const AccountSetPaths vanguard1 = putSet(1, FundGroupSet(1), {index, fund("Money Market", "VMMXX", 1), wellington,
                                                    fund("Short Term", "VFSTX", 1.49)});
    const AccountSetPaths stocks1 = putSet(1, SetCode::Stocks, {stock("Ford", "F", 12), stock("Home Depot", "", 30)});
    const AccountSetPaths vanguard2 = putSet(2, FundGroupSet(1), {fund("Index 500 P2", "VFINX", 38)});
    const AccountSetPaths stocks2 = putSet(2, SetCode::Stocks, {stock("Ford P2", "F", 11)});
    // One entry has no symbol and so no quote line. Another is held by no account, and the report
    // answers the six quoted entries in list order.
    putQuoteLog({{"Index 500", "VFINX"}, {"Money Market", "VMMXX"}, {"Wellington", "VWELX"}, {"Short Term", "VFSTX"},
                 {"Ford", "F"}, {"Home Depot", ""}, {"Intel", "INTC"}});
    putQuoteReport(quoteLine("VFINX", "  41.50") + quoteLine("VMMXX", "   1.02") + quoteLine("VWELX", "    N/A")
                   + quoteLine("VFSTX", "   1.51") + quoteLine("F", "  12.25") + quoteLine("INTC", "  60.00"));

    ImportQuotes(ctx);

    // The money-market fund keeps 1.00, Wellington keeps 20 (no price came),
    // 1.49 is no money-market price.
    EXPECT_EQ(prices(vanguard1, FundGroupSet(1)), (std::vector<double>{41.50, 1.00, 20.00, 1.51}));
    EXPECT_EQ(prices(stocks1), (std::vector<double>{12.25, 30.00}));
    EXPECT_EQ(prices(vanguard2, FundGroupSet(1)), (std::vector<double>{41.50}));
    EXPECT_EQ(prices(stocks2), (std::vector<double>{12.25}));
    // Only changed prices are logged: the money-market fund, left at 1.00, and the fund that got
    // "N/A" have no entry. Portfolio 1 counts 3 changes, portfolio 2 counts 2 (its fund and its
    // stock).
    EXPECT_EQ(history(1), (std::vector<std::string>{"1 41.50 Index 500 12-10-96", "1 1.51 Short Term 12-10-96",
                                                    "94 12.25 Ford 12-10-96"}));
    EXPECT_EQ(history(2), (std::vector<std::string>{"1 41.50 Index 500 P2 12-10-96"}));

    const std::string fundHoldings = readFile(vanguard1.holdingsFile);
    // The fund set's header ends with the report's date in month-name form, the stock set's with
    // the date as the report gives it.
    EXPECT_TRUE(headerOf(fundHoldings).ends_with("  Dec-10-96")) << headerOf(fundHoldings);
    EXPECT_TRUE(headerOf(readFile(stocks2.holdingsFile)).ends_with("  12-10-96"));
    // Dates as stored: neither clamped to the reference date nor stripped of "*".
    EXPECT_NE(fundHoldings.find("\r\n03-01-95\r\n"), std::string::npos);
    EXPECT_NE(fundHoldings.find("\r\n*05-01-95\r\n"), std::string::npos);

    const auto lines = shown();
    for (const char* expected : {"Portfolio 1: 3 prices changed", "Portfolio 2: 2 prices changed",
                                 "Not stored: VWELX \"N/A\" is no price", "Not stored: INTC is held by no fund or stock"}) {
        SCOPED_TRACE(expected);
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end());
    }
}

TEST_F(QuoteImportTest, APriceBeyondWhatCanBeTypedIsNamedAndNotStored)
{
    // 1e+308 and 5e+07 lie beyond a typed price; 1e-320 would show as 0.00.
    const AccountSetPaths stocks = putSet(1, SetCode::Stocks, {stock("Ford", "F", 12), stock("Intel", "INTC", 60),
                                                         stock("Tiny", "TINY", 3), stock("Home Depot", "HD", 30)});
    putQuoteLog({{"Ford", "F"}, {"Intel", "INTC"}, {"Tiny", "TINY"}, {"Home Depot", "HD"}});
    putQuoteReport(quoteLine("F", " 1e+308") + quoteLine("INTC", "  5e+07") + quoteLine("TINY", " 1e-320")
                   + quoteLine("HD", "  31.00"));
    ImportQuotes(ctx);
    // The three refused prices leave their stocks as they were. Only the fourth stock counts as
    // changed and enters the history.
    EXPECT_EQ(prices(stocks), (std::vector<double>{12.00, 60.00, 3.00, 31.00}));
    EXPECT_EQ(history(1), (std::vector<std::string>{"94 31.00 Home Depot 12-10-96"}));
    const auto lines = shown();
    for (const char* expected : {"Portfolio 1: 1 price changed",
                                 "Not stored: F \"1e+308\" is outside a price from 0 to 10000000",
                                 "Not stored: INTC \"5e+07\" is outside a price from 0 to 10000000",
                                 "Not stored: TINY \"1e-320\" is no price"}) {
        SCOPED_TRACE(expected);
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << ::testing::PrintToString(lines);
    }
}

TEST_F(QuoteImportTest, ReportThatDoesNotAnswerTheListChangesNothing)
{
    const struct {
        const char* name;
        std::string report;
        std::vector<std::string> message;
    } cases[] = {
        {"one quote less than listed", quoteLine("VFINX", "  41.50"),
         {"ERROR: no. of quotes (1) does not agree with the no. of investments (2)", "selected for downloading"}},
        {"the quotes in another order", quoteLine("F", "  12.25") + quoteLine("VFINX", "  41.50"),
         {"ERROR: quote 1 (line 6) is for F, but the listing has VFINX", "No prices were changed."}},
    };
    putSet(1, FundGroupSet(1), {fund("Index 500", "VFINX", 40)});
    putSet(1, SetCode::Stocks, {stock("Ford", "F", 12)});
    putQuoteLog({{"Index 500", "VFINX"}, {"Ford", "F"}});
    // The same files serve both cases; this works only because a refused report writes nothing,
    // which the snapshot comparison checks.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        putQuoteReport(c.report);
        const auto before = allFiles();
        ImportQuotes(ctx);
        EXPECT_EQ(allFiles(), before);
        EXPECT_EQ(shown(), c.message);
    }
}

TEST_F(QuoteImportTest, TwelveCharacterSymbolMatches)
{
    const AccountSetPaths stocks = putSet(1, SetCode::Stocks, {stock("Long symbol", "ABCDEFGHIJKL", 5), stock("Short", "ABCDEFGHIJK", 6)});
    putQuoteLog({{"Long symbol", "ABCDEFGHIJKL"}});
    putQuoteReport(quoteLine("ABCDEFGHIJKL", "   7.00"));
    ImportQuotes(ctx);
    // Matching takes the whole symbol, not a prefix: the stock whose symbol is one character
    // shorter keeps its 6.00.
    EXPECT_EQ(prices(stocks), (std::vector<double>{7.00, 6.00}));
}

TEST_F(QuoteImportTest, ListedSymbolWithABlankMatchesTheLineUpToIt)
{
    // Written into the account file by hand before symbols were checked.
    const AccountSetPaths stocks = putSet(1, SetCode::Stocks, {stock("Berkshire B", "BRK B", 50)});
    putQuoteLog({{"Berkshire B", "BRK B"}});
    putQuoteReport(quoteLine("BRK B", "  52.00"));
    ImportQuotes(ctx);
    // The blank inside the listed symbol does not stop it from matching its quote line.
    EXPECT_EQ(prices(stocks), std::vector<double>{52.00});
}

TEST_F(QuoteImportTest, MissingPortfolioIsNotCreated)
{
    const AccountSetPaths funds = putSet(1, FundGroupSet(1), {fund("Index 500", "VFINX", 40)});
    putQuoteLog({{"Index 500", "VFINX"}});
    putQuoteReport(quoteLine("VFINX", "  41.50"));
    ImportQuotes(ctx);
    EXPECT_EQ(prices(funds, FundGroupSet(1)), std::vector<double>{41.50});
    // Neither portfolio 2 nor portfolio 3 is created; the message is checked only for portfolio 2.
    EXPECT_FALSE(exists(home + "/folio2"));
    EXPECT_FALSE(exists(home + "/folio3"));
    const auto lines = shown();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Portfolio 2: does not exist, left out"), lines.end());
}

TEST_F(QuoteImportTest, NoReportShowsTheMessageAndWritesNothing)
{
    putSet(1, FundGroupSet(1), {fund("Index 500", "VFINX", 40)});
    putQuoteLog({{"Index 500", "VFINX"}});
    const auto before = allFiles();
    ImportQuotes(ctx);
    EXPECT_EQ(allFiles(), before);
    // Without quote.dat nothing is written, the message is shown at that screen position, and the
    // bell sounds twice.
    EXPECT_EQ(textAtOrEmpty(100, 200), "No downloaded data found.");
    EXPECT_EQ(run.backend.textWindow.buffer().bells(), 2);
}

TEST_F(QuoteImportTest, DamagedFileInALaterPortfolioLeavesTheEarlierOnesAsTheyWere)
{
    putSet(1, FundGroupSet(1), {fund("Index 500", "VFINX", 40)});
    const AccountSetPaths second = putSet(2, FundGroupSet(1), {fund("Index 500 P2", "VFINX", 38)});
    // The second portfolio's holdings file is damaged, so reading it throws.
    writeFile(second.holdingsFile, "     0  0.000000     0  12-01-96\r\n  12.5 x\r\n");
    putQuoteLog({{"Index 500", "VFINX"}});
    putQuoteReport(quoteLine("VFINX", "  41.50"));
    const auto before = allFiles();
    EXPECT_THROW(ImportQuotes(ctx), DataFileError);
    // Portfolio 1's files are unchanged too, though its price would have changed, and portfolio 1
    // is still the open portfolio after the throw.
    EXPECT_EQ(allFiles(), before);
    EXPECT_EQ(ctx.portfolioNumber(), 1);
}

TEST_F(QuoteImportTest, PortfolioOneIsOpenAfterwardsWithTheDemonstrationPut)
{
    putQuoteLog({});
    putQuoteReport("");
    // The import starts from portfolio 2 and from the demonstration portfolio. Each time it must
    // end with portfolio 1 open, as a real portfolio whose files lie at the root of home.
    for (int before : {2, kDemonstrationPortfolio}) {
        SCOPED_TRACE(before);
        openPortfolio(before);
        ImportQuotes(ctx);
        EXPECT_EQ(ctx.portfolioNumber(), 1);
        EXPECT_FALSE(ctx.portfolio().isDemonstration());
        EXPECT_EQ(ctx.portfolio().directory(), home + "/");
        EXPECT_EQ(ctx.portfolio().paths().stockStk, home + "/stock.stk");
    }
}

TEST_F(QuoteImportTest, ReportWrittenByTheQuotesProgramsWriterIsImported)
{
    const AccountSetPaths stocks = putSet(1, SetCode::Stocks, {stock("Ford", "F", 12), stock("Intel", "INTC", 60)});
    putQuoteLog({{"Ford", "F"}, {"Intel", "INTC"}});
    // Written through WriteQuoteReport rather than by hand. 13.126 goes into the seven price
    // columns as "  13.13", so 13.13 is stored, and the missing price becomes "N/A" and leaves the
    // second stock at 60.00.
    WriteQuoteReport(inHome("quote.dat"), {"prices.csv", "12-10-96", {{"F", "Ford", 13.126}, {"INTC", "Intel", std::nullopt}}});
    ImportQuotes(ctx);
    EXPECT_EQ(prices(stocks), (std::vector<double>{13.13, 60.00}));
}

}  // namespace
}  // namespace tallowmere::testing
