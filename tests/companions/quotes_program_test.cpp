/*
 * Runs the separate quotes executable as a child process against a scripted home and checks the
 * quote.dat report it writes from a price CSV. QuotesRun prepares portfolio 1 with two stocks held
 * at 150 and 12.5, plus a quote.log listing three investments, one without symbol. runQuotes
 * writes the CSV, runs the binary through the shell with both output streams captured in one file,
 * and returns the exit status. Tests then parse quote.dat with ParseQuoteReport or read the stock
 * prices back from the account files. Cases cover heading and number formats, encodings, skipped
 * lines, ambiguous prices needing --confirm, malformed input leaving the previous report, and the
 * report being imported once the launched companion ends.
 */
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

// The path to the quotes binary is fixed at compile time from the build-directory macro.
const std::string kQuotes = TALLOWMERE_BINARY_DIR "/bin/quotes";

// funds on a fresh home with two stocks in portfolio 1 and a listing of three
// investments, one of them without symbol.
struct QuotesRun {
    QuotesRun()
    {
        // setPaths gives the account and holdings file paths of portfolio 1's stock set.
        // stockPrices later reads the prices back from the same paths.
        files = Portfolio(program.ctx().home(), 1).setPaths(SetCode::Stocks);
        AccountSet set;
        set.code = SetCode::Stocks;
        set.files = files;
        set.lastUpdate = " 12-01-96";
        set.accounts = {StockAccount("IBM", "Intl Bus Machines", 10, 0, 150.0),
                        StockAccount("XYZ", "Xyz Corp", 20, 0, 12.5)};
        set.accounts[0].letter = "A";
        set.accounts[1].letter = "B";
        WriteFile(files.accountFile, FormatAccountFile(set));
        WriteFile(files.holdingsFile, FormatHoldingsFile(set, HoldingWidths::Rewrite));
        // quote.log fixes which investments get a line in quote.dat, and in what order. The entry
        // without symbol gets none, so each report has two lines, IBM first.
        WriteFile(program.home + "/quote.log",
                  FormatQuoteList({{"Intl Bus Machines", "IBM"}, {"Savings", ""}, {"Xyz Corp", "XYZ"}}));
    }

    // quotes --home HOME --csv FILE, its exit status; what it printed in `output`.
    int runQuotes(const std::string& csvText, const std::string& options = "")
    {
        // Each call overwrites prices.csv and quotes.out in the test folder, so a later call in
        // the same test sees only its own output.
        const std::string csv = program.folder / "prices.csv";
        WriteFile(csv, csvText);
        const std::string log = program.folder / "quotes.out";
        // Paths are wrapped in single quotes for the shell, but options goes in unquoted so that
        // several words split into separate arguments. Standard error is redirected into the same
        // log, so output holds both streams.
        const std::string command = "'" + kQuotes + "' --home '" + program.home + "' --csv '" + csv + "' " + options
            + " >'" + log + "' 2>&1";
        const int status = std::system(command.c_str());
        output = ReadFile(log);
        // A child that did not exit normally, for example one killed by a signal, gives -1 instead
        // of an exit status.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<double> stockPrices()
    {
        std::vector<double> prices;
        // The set is read back with NewIssueMark::Keep, and the prices are returned in account
        // order, IBM first.
        const AccountSet set = ParseAccountSet(SetCode::Stocks, files, ReadFile(files.accountFile),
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
    // The second case uses a semicolon separator, a lowercase symbol and decimal commas. The third
    // finds a Close column placed before the symbol column among unrelated columns.
    const Case cases[] = {
        {"Symbol, Price", "Symbol,Price\nIBM,158.50\nXYZ,13.25\n"},
        {"Ticker, Last, semicolons and decimal commas", "Ticker;Name;Last\nibm;IBM;158,50\nXYZ;Xyz;13,25\n"},
        {"Close among other columns", "Date,Open,Close,Symbol\n2026-12-11,157,158.5,IBM\n2026-12-11,13,13.25,XYZ\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh QuotesRun, so no report from an earlier case is left over.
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

TEST(QuotesProgram, ExportsAsBrokersWriteThemImportTheRightPrices)
{
    struct Case {
        const char* name;
        std::string csv;
        double ibm;
        double xyz;
    };
    // utf16 turns ASCII text into little-endian UTF-16: the byte order mark, then each character
    // followed by a zero byte.
    const auto utf16 = [](const std::string& text) {
        std::string bytes = "\xFF\xFE";
        for (const char c : text)
            bytes += std::string{c, '\0'};
        return bytes;
    };
    // Every case must give the same pair of prices whatever the price heading, the sections, the
    // thousands grouping, the currency sign, the line ends or the encoding. In "comma grouping"
    // both commas of the quoted field count as grouping, so the value is 1031250.
    const Case cases[] = {
        {"Last Price", "Symbol,Quantity,Last Price\nIBM,10,158.50\nXYZ,20,13.25\n", 158.5, 13.25},
        {"Share Price", "Symbol,Share Price\nIBM,158.50\nXYZ,13.25\n", 158.5, 13.25},
        {"Current Price beside Purchase Price", "Symbol,Purchase Price,Current Price\nIBM,100,158.50\nXYZ,9,13.25\n",
         158.5, 13.25},
        {"Last Sale", "Symbol,Last Sale\nIBM,158.50\nXYZ,13.25\n", 158.5, 13.25},
        {"Closing Price", "Symbol,Closing Price\nIBM,158.50\nXYZ,13.25\n", 158.5, 13.25},
        {"Close Price", "Symbol,Close Price\nIBM,158.50\nXYZ,13.25\n", 158.5, 13.25},
        {"blank line, disclaimer, account title, second section",
         "Account X-1\nSymbol,Last Price\nIBM,158.50\n\nAccount X-2\nSymbol,Last Price\nXYZ,13.25\n\n"
         "Date downloaded 12/05/1996 10:15 AM ET\n",
         158.5, 13.25},
        {"blank grouping", "Symbol;Price\nIBM;1 031,25\nXYZ;13,25\n", 1031.25, 13.25},
        {"no-break space grouping", "Symbol;Price\nIBM;1\xC2\xA0" "031,25\nXYZ;13,25\n", 1031.25, 13.25},
        {"Swiss grouping", "Symbol,Price\nIBM,1'031.25\nXYZ,13.25\n", 1031.25, 13.25},
        {"comma grouping", "Symbol,Price\nIBM,\"1,031,250\"\nXYZ,13.25\n", 1031250, 13.25},
        {"point grouping", "Symbol;Price\nIBM;1.031.250\nXYZ;13,25\n", 1031250, 13.25},
        {"Windows-1252 euro sign", "Symbol;Price\nIBM;158,50 \x80\nXYZ;\x80 13,25\n", 158.5, 13.25},
        {"CR only", "Symbol,Price\rIBM,158.50\rXYZ,13.25\r", 158.5, 13.25},
        {"UTF-16 with byte order mark", utf16("Symbol\tPrice\r\nIBM\t158.50\r\nXYZ\t13.25\r\n"), 158.5, 13.25},
        // IBM is held at 150: of 158.5 and 158500 only the first is near it.
        {"an ambiguous price the held price settles", "Symbol,Price\nIBM,\"158,500\"\nXYZ,13\n", 158.5, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuotesRun run;
        ASSERT_EQ(run.runQuotes(c.csv), 0) << run.output;
        const std::vector<QuoteLine> lines = ParseQuoteReport("quote.dat", ReadFile(run.reportPath()));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].price, c.ibm);
        EXPECT_EQ(lines[1].price, c.xyz);
        // The program's output must list the IBM price it imported.
        EXPECT_NE(run.output.find("quotes: IBM "), std::string::npos) << "what is imported is listed\n" << run.output;
    }
}

TEST(QuotesProgram, SkippedLinesAreListedOnStandardError)
{
    QuotesRun run;
    // Line numbers count from 1 over the whole file. The line above the heading, the blank line
    // and the Total line are each reported with their reason, and the exit status stays 0.
    ASSERT_EQ(run.runQuotes("Positions\nSymbol,Price\nIBM,158.5\n\nTotal,1\n"), 0) << run.output;
    for (const char* line : {"skipped line 1 (above the heading): Positions", "skipped line 4 (blank)",
                             "skipped line 5 (a total): Total,1"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
}

TEST(QuotesProgram, AnAmbiguousPriceIsWrittenOnlyOnceConfirmed)
{
    QuotesRun run;
    // A previous report is written first, so each failing run can be seen to leave it unchanged.
    WriteFile(run.reportPath(), "the report of the last download\r\n");
    // XYZ is held at 12.50: neither 612.345 nor 612345 is near it, and no
    // other price of the file shows a mark.
    const std::string csv = "Symbol,Price\nIBM,158\nXYZ,\"612,345\"\n";
    EXPECT_EQ(run.runQuotes(csv), 1);
    EXPECT_NE(run.output.find("line 3: the price of XYZ \"612,345\" is ambiguous: 612.345 or 612345"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(ReadFile(run.reportPath()), "the report of the last download\r\n");

    // A --confirm value that is neither reading is refused: exit status 1 and the report
    // unchanged.
    EXPECT_EQ(run.runQuotes(csv, "--confirm XYZ=612.3"), 1) << "a reading the text does not have";
    EXPECT_EQ(ReadFile(run.reportPath()), "the report of the last download\r\n");

    // The symbol in --confirm matches regardless of case. Since 612345 is one of the two readings,
    // the report is written with it.
    ASSERT_EQ(run.runQuotes(csv, "--confirm xyz=612345"), 0) << run.output;
    const std::vector<QuoteLine> lines = ParseQuoteReport("quote.dat", ReadFile(run.reportPath()));
    EXPECT_EQ(lines[1].price, 612345.0);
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
    // StartQuotes launches the companion through the scripted launcher, and the test then runs the
    // binary itself to produce quote.dat. The account files keep their prices until endCompanion
    // ends the scripted companion. After that, IBM has 158.5, XYZ keeps 12.5, and
    // quoteImportPending is cleared.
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
