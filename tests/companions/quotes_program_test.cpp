#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "accounts/accounts_fixture.h"
#include "companions/companion_launch.h"
#include "companions/quote_list.h"
#include "companions/quote_report.h"
#include "storage/account_files.h"
#include "storage/portfolio_files.h"
#include "support/scripted_program.h"

namespace tallowmere {
namespace {

using testing::ReadFile;
using testing::ScriptedProgram;
using testing::StockAccount;
using testing::WriteFile;

const std::string kQuotes = TALLOWMERE_BINARY_DIR "/bin/quotes";

// funds on a fresh home with two stocks in portfolio 1 and a listing of three
// investments, one of them without symbol.
struct QuotesRun {
    QuotesRun()
    {
        files = Portfolio(program.ctx().home(), 1).setPaths(kStockSet);
        AccountSet set;
        set.code = kStockSet;
        set.files = files;
        set.lastUpdate = " 12-01-96";
        set.accounts = {StockAccount("IBM", "Intl Bus Machines", 10, 0, 150.0),
                        StockAccount("XYZ", "Xyz Corp", 20, 0, 12.5)};
        set.accounts[0].letter = "A";
        set.accounts[1].letter = "B";
        WriteFile(files.accountFile, FormatAccountFile(set));
        WriteFile(files.holdingsFile, FormatHoldingsFile(set, HoldingWidths::Rewrite));
        WriteFile(program.home + "/quote.log",
                  FormatQuoteList({{"Intl Bus Machines", "IBM"}, {"Savings", ""}, {"Xyz Corp", "XYZ"}}));
    }

    // quotes --home HOME --csv FILE, its exit status; what it printed in `output`.
    int runQuotes(const std::string& csvText)
    {
        const std::string csv = program.folder / "prices.csv";
        WriteFile(csv, csvText);
        const std::string log = program.folder / "quotes.out";
        const std::string command = "'" + kQuotes + "' --home '" + program.home + "' --csv '" + csv + "' >'" + log
            + "' 2>&1";
        const int status = std::system(command.c_str());
        output = ReadFile(log);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<double> stockPrices()
    {
        std::vector<double> prices;
        const AccountSet set = ParseAccountSet(kStockSet, files, ReadFile(files.accountFile),
                                               ReadFile(files.holdingsFile), NewIssueMark::Keep);
        for (const Account& account : set.accounts)
            prices.push_back(account.price);
        return prices;
    }

    std::string reportPath() const { return program.home + "/quote.dat"; }

    ScriptedProgram program;
    AccountSetPaths files;
    std::string output;
};

TEST(QuotesProgram, EachHeadingVariantBecomesQuoteDat)
{
    struct Case {
        const char* name;
        const char* csv;
    };
    const Case cases[] = {
        {"Symbol, Price", "Symbol,Price\nIBM,158.50\nXYZ,13.25\n"},
        {"Ticker, Last, semicolons and decimal commas", "Ticker;Name;Last\nibm;IBM;158,50\nXYZ;Xyz;13,25\n"},
        {"Close among other columns", "Date,Open,Close,Symbol\n2026-12-11,157,158.5,IBM\n2026-12-11,13,13.25,XYZ\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuotesRun run;
        ASSERT_EQ(run.runQuotes(c.csv), 0) << run.output;
        const std::vector<QuoteLine> lines = ParseQuoteReport("quote.dat", ReadFile(run.reportPath()));
        ASSERT_EQ(lines.size(), 2u) << "one line per listed investment with a symbol";
        EXPECT_EQ(lines[0].symbol, "IBM");
        EXPECT_EQ(lines[0].price, 158.5);
        EXPECT_EQ(lines[1].symbol, "XYZ");
        EXPECT_EQ(lines[1].price, 13.25);
    }
}

TEST(QuotesProgram, AMalformedPriceFileNamesTheLineAndWritesNothing)
{
    QuotesRun run;
    WriteFile(run.reportPath(), "the report of the last download\r\n");
    EXPECT_EQ(run.runQuotes("Symbol,Price\nIBM,158.50\nXYZ,thirteen\n"), 1);
    EXPECT_NE(run.output.find("line 3"), std::string::npos) << run.output;
    EXPECT_EQ(ReadFile(run.reportPath()), "the report of the last download\r\n");
}

TEST(QuotesProgram, ItsReportImportedByFundsChangesThePrices)
{
    QuotesRun run;
    StartQuotes(run.program.ctx(), run.program.program.states().companions, run.program.program.states().telephone);
    ASSERT_EQ(run.program.backend.launcher.running().size(), 1u);
    // The user's price file has no price for XYZ: its stored price stays.
    ASSERT_EQ(run.runQuotes("Symbol,Price\nIBM,158.50\nAAA,1.00\n"), 0) << run.output;
    EXPECT_NE(run.output.find("no price for XYZ"), std::string::npos) << run.output;
    EXPECT_EQ(run.stockPrices(), (std::vector<double>{150.0, 12.5})) << "nothing changes while quotes runs";
    ASSERT_TRUE(run.program.backend.launcher.endCompanion("quotes"));
    EXPECT_EQ(run.stockPrices(), (std::vector<double>{158.5, 12.5}));
    EXPECT_FALSE(run.program.program.states().companions.quoteImportPending);
}

}  // namespace
}  // namespace tallowmere
