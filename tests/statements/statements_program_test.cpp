// The statements program from the command line, as a script or a user runs
// it: the preview, the import with --yes and a second import that adds
// nothing, unmatched securities listed with nothing written until --map names
// their accounts, a CSV layout mapped once with --columns and known again,
// damaged files named with their line, and the exports.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "accounts/accounts_fixture.h"
#include "companions/statement_memory.h"
#include "storage/account_files.h"
#include "storage/transaction_log.h"

namespace tallowmere {
namespace {

using testing::AccountsTest;
using testing::FundAccount;
using testing::StockAccount;

// The statements executable runs as a separate process, and kFixtures is the folder of sample
// statement files.
const std::string kProgram = TALLOWMERE_BINARY_DIR "/bin/statements";
const std::string kFixtures = TALLOWMERE_SOURCE_DIR "/tests/statements/fixtures/";

// Each test starts with fund group 1 holding account 11 "Example Index" (100 shares at 40.00,
// symbol EXIDX) and the stocks set holding EXWID (10 shares at 28.00). The configuration is saved
// so that the separate process finds plotPortfolio 1.
class StatementsProgram : public AccountsTest {
protected:
    StatementsProgram()
    {
        selectGroups({1});
        Account index = FundAccount("11", "Example Index", 100, 0, 40.00);
        index.symbol = "EXIDX";
        writeSet(FundGroupSet(1), {index});
        writeSet(SetCode::Stocks, {StockAccount("EXWID", "Example Widgets", 10, 0, 28.00)});
        // The portfolio funds saved before starting statements.
        ctx.home().configuration().plotPortfolio = 1;
        saveConfiguration();
    }

    // statements with `arguments` on this home; its status, and its standard
    // output and error in `out` and `err`.
    int statements(const std::string& arguments)
    {
        // The program path and home are wrapped in single quotes for the shell, and stdout and
        // stderr go to files in home, which are read back after the run.
        const std::string command = "'" + kProgram + "' --home '" + home + "' " + arguments + " >'" + home
            + "/out.txt' 2>'" + home + "/err.txt'";
        const int status = std::system(command.c_str());
        out = readFile(home + "/out.txt");
        err = readFile(home + "/err.txt");
        // Gives the exit code, or -1 when the process did not exit normally. Here 0 means success,
        // 1 a failing input and 2 wrong arguments.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Returns an empty string while share.log does not exist, so "nothing written" can be checked
    // as equal to "".
    std::string log() const { return exists(ctx.portfolio().paths().shareLog) ? readFile(ctx.portfolio().paths().shareLog) : ""; }
    // Reads the quantity of the first account of the set as it is on disk now.
    double shares(SetCode set) { return ReadAccountSet(ctx.portfolio(), set).accounts[0].quantity; }
    // Searches both streams, since reports go to stdout and problems go to stderr.
    bool says(const std::string& text) const
    {
        return out.find(text) != std::string::npos || err.find(text) != std::string::npos;
    }

    std::string out;
    std::string err;
};

// Runs a preview, an import with --yes, and the same import again. The second import must leave
// the log unchanged byte for byte and the quantity at 110.25.
TEST_F(StatementsProgram, ThePreviewWritesNothingAndASecondImportAddsNothing)
{
    const std::string file = "'" + kFixtures + "four_kinds_sgml.ofx'";
    ASSERT_EQ(statements("--import " + file), 0) << err;
    EXPECT_TRUE(says("line 36  1996-01-05  Purchase  EXIDX  10 at 41.5  -> Vanguard: Example Index  new")) << out;
    EXPECT_TRUE(says("line 106  1996-09-30  Other  EXWID  not recorded")) << "the cash dividend is listed\n" << out;
    EXPECT_TRUE(says("not recorded (moves no shares (INCOME))")) << out;
    EXPECT_TRUE(says("statements: 5 new, 0 duplicate, 1 not recorded")) << out;
    EXPECT_EQ(log(), "") << "without --yes nothing is written";

    ASSERT_EQ(statements("--import " + file + " --yes"), 0) << err;
    EXPECT_TRUE(says("statements: 5 imported")) << out;
    EXPECT_DOUBLE_EQ(shares(FundGroupSet(1)), 110.25);
    EXPECT_DOUBLE_EQ(shares(SetCode::Stocks), 55);
    const std::string imported = log();

    ASSERT_EQ(statements("--import " + file + " --yes"), 0) << err;
    EXPECT_TRUE(says("statements: 0 imported, 5 duplicate")) << out;
    EXPECT_TRUE(says("duplicate (imported before: id T-1001 of 1996-01-05 for 415.00)")) << out;
    EXPECT_EQ(log(), imported);
    EXPECT_DOUBLE_EQ(shares(FundGroupSet(1)), 110.25);
}

// The account now matches neither by name nor by symbol. Any unmatched security fails the whole
// run with exit 1, and so does a --map naming no account. A map keyed by the security's name and
// given as set:description succeeds, and it is remembered for portfolio 1 under the symbol, so the
// last run needs no --map.
TEST_F(StatementsProgram, UnmatchedSecuritiesAreListedAndNothingIsWrittenUntilTheyAreMapped)
{
    // The account's description differs from the security's name and it has
    // no symbol the statement knows: the QIF names only "Example Index Fund".
    Account index = FundAccount("11", "My Index", 100, 0, 40.00);
    writeSet(FundGroupSet(1), {index});
    const std::string file = "'" + kFixtures + "four_kinds.qif'";
    EXPECT_EQ(statements("--import " + file + " --yes"), 1);
    EXPECT_TRUE(says("statements: unmatched EXIDX (Example Index Fund): give --map EXIDX=ACCOUNT")) << err;
    EXPECT_TRUE(says("nothing written")) << err;
    EXPECT_EQ(log(), "");

    EXPECT_EQ(statements("--import " + file + " --map EXIDX=Nowhere --yes"), 1);
    EXPECT_TRUE(says("no account of the portfolio is named \"Nowhere\"")) << err;

    ASSERT_EQ(statements("--import " + file + " --map 'Example Index Fund=Vanguard:My Index' --yes"), 0) << err;
    EXPECT_DOUBLE_EQ(shares(FundGroupSet(1)), 110.25);
    const StatementMemory memory = ReadStatementMemory(ctx.home());
    EXPECT_EQ(RememberedAccount(memory, 1, {"EXIDX", "", ""}), (AccountRef{FundGroupSet(1), "My Index"}));
    ASSERT_EQ(statements("--import " + file), 0) << "remembered: no --map needed now\n" << err;
    EXPECT_TRUE(says("-> Vanguard: My Index  duplicate")) << out;
}

// An unknown CSV layout fails and lists its headings. --columns without the required fields is a
// usage error (exit 2). A full mapping imports the file, skips the blank line and the undated
// line, and is remembered, so the next run finds the layout on its own.
TEST_F(StatementsProgram, ACsvLayoutIsMappedOnceAndKnownAgain)
{
    const std::string file = "'" + kFixtures + "four_kinds.csv'";
    EXPECT_EQ(statements("--import " + file + " --yes"), 1);
    EXPECT_TRUE(says("no column mapping is remembered for this CSV layout")) << err;
    EXPECT_TRUE(says("its headings (line 4): \"Trade Date\" \"Action\" \"Symbol\"")) << err;

    EXPECT_EQ(statements("--import " + file + " --broker Example --columns 'date=Trade Date,shares=Quantity'"), 2);
    EXPECT_TRUE(says("--columns lacks the action, a symbol, CUSIP or description, a price or an amount")) << err;

    ASSERT_EQ(statements("--import " + file + " --yes --broker 'Brokerage Example' --columns "
                         "'date=Trade Date,action=Action,symbol=Symbol,shares=Quantity,price=Price,amount=Amount,"
                         "id=Reference'"),
              0)
        << err;
    EXPECT_TRUE(says("skipped line 11 (blank)") && says("skipped line 12 (no date (a total or a note))")) << err;
    EXPECT_DOUBLE_EQ(shares(SetCode::Stocks), 55);
    ASSERT_EQ(statements("--import " + file + " --yes"), 0) << "the layout is known now\n" << err;
    EXPECT_TRUE(says("0 imported, 5 duplicate")) << out;
}

TEST_F(StatementsProgram, ADamagedStatementIsNamedWithItsLineAndNothingIsWritten)
{
    const std::string damaged = home + "/damaged.qif";
    writeFile(damaged, "!Type:Invst\nD1/5/96\nNBuy\nYExample Index Fund\nQten\nI41.5\n^\n");
    EXPECT_EQ(statements("--import '" + damaged + "' --yes"), 1);
    EXPECT_TRUE(says("damaged.qif, line 5: the number of shares (Q) as a number, not \"ten\"")) << err;
    EXPECT_EQ(log(), "");
    EXPECT_EQ(statements("--import '" + home + "/missing.ofx'"), 1);
    EXPECT_TRUE(says("missing.ofx")) << err;
}

TEST_F(StatementsProgram, TheLogIsExportedInEachFormat)
{
    // The import comes first, so that each export has transactions to write.
    ASSERT_EQ(statements("--import '" + kFixtures + "four_kinds_sgml.ofx' --yes"), 0) << err;
    const struct {
        const char* format;
        const char* starts;
    } cases[] = {{"ledger", "; The transaction log of Tallowmere portfolio 1"},
                 {"beancount", "; The transaction log of Tallowmere portfolio 1"},
                 {"csv", "Date,Set code,Set,Account,Symbol,Kind,Shares,Price,Amount,Remaining\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const std::string file = home + "/out." + c.format;
        ASSERT_EQ(statements(std::string("--export ") + c.format + " '" + file + "'"), 0) << err;
        // rfind at position 0 returns 0 only when the file begins with the expected text.
        EXPECT_EQ(readFile(file).rfind(c.starts, 0), 0u);
    }
    // gains-csv needs --year (exit 2 without it). It still succeeds while a 1996 sale is
    // unmatched, and fails with exit 1 when the target folder does not exist.
    EXPECT_EQ(statements("--export gains-csv '" + home + "/gains.csv'"), 2) << "a tax year is needed";
    ASSERT_EQ(statements("--export gains-csv --year 1996 '" + home + "/gains.csv'"), 0) << err;
    EXPECT_TRUE(says("1 sale(s) of 1996 are not matched yet")) << err;
    EXPECT_EQ(statements("--export gains-csv --year 1996 '" + home + "/no/such/folder/gains.csv'"), 1);
}

}  // namespace
}  // namespace tallowmere
