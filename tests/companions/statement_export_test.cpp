// The log taken out: the demonstration portfolio exported as a ledger journal
// and a beancount file is accepted by ledger and bean-check (the Debian
// packages scripts/setup installs), and both work out the same holdings as the
// holdings files and the same realized gains as the first-in/first-out run;
// the gains CSV of a year lists exactly the sale lines that run wrote for it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "accounts/accounts_fixture.h"
#include "base/errors.h"
#include "companions/csv_fields.h"
#include "companions/statement_export.h"
#include "reports/capital_gains.h"
#include "reports/capital_gains_command.h"
#include "storage/account_files.h"
#include "storage/log_order.h"
#include "storage/portfolio.h"
#include "storage/sales_log.h"
#include "support/scripted_program.h"

namespace tallowmere {
namespace {

using testing::AccountsTest;
using testing::ReadFile;
using testing::ScriptedProgram;
using testing::StockAccount;
using testing::WriteFile;

// What a command printed on standard output, and its exit status.
struct CommandRun {
    int status = -1;
    std::string output;
};

// popen runs the command with standard error merged, and all output is read in 4096-byte chunks
// until fread returns 0. If popen fails, status stays -1 and output is empty. A child that did not
// exit normally also gives -1.
CommandRun runCommand(const std::string& command)
{
    CommandRun result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    while (const size_t read = fread(buffer, 1, sizeof buffer, pipe))
        result.output.append(buffer, read);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// "account|commodity|number" lines as a map of the numbers.
std::map<std::pair<std::string, std::string>, double> balancesOf(const std::string& text)
{
    std::map<std::pair<std::string, std::string>, double> balances;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Lines without two bars are skipped. Double quotes are erased from the commodity. Numbers
        // for the same account and commodity are summed, so lines for 10 and 5 of one commodity in
        // one account give 15.
        const auto first = line.find('|');
        const auto second = line.find('|', first + 1);
        if (first == std::string::npos || second == std::string::npos)
            continue;
        std::string commodity = line.substr(second + 1);
        std::erase(commodity, '"');
        balances[{line.substr(0, first), commodity}] += std::stod(line.substr(first + 1, second - first - 1));
    }
    return balances;
}

// The demonstration portfolio is read, must hold more than 50 records, and is written both as a
// ledger journal and as a beancount file.
TEST(StatementExport, LedgerAndBeancountAgreeWithTheDemonstrationPortfolio)
{
    ScriptedProgram program;
    Portfolio demo(program.ctx().home(), kDemonstrationPortfolio);
    const ExportInput input = ReadExportInput(demo);
    ASSERT_GT(input.records.size(), 50u);
    const std::string ledgerFile = program.folder / "demo.ledger";
    const std::string beancountFile = program.folder / "demo.beancount";
    WriteFile(ledgerFile, LedgerJournal(input));
    WriteFile(beancountFile, BeancountFile(input));

    // Ours: the holdings files, and the gains first-in/first-out matches.
    std::map<std::pair<std::string, std::string>, double> held;
    for (const ExportAccount& account : input.accounts) {
        const AccountSet set = ReadAccountSet(demo, account.setCode);
        for (const Account& holding : set.accounts) {
            // A bank holding is keyed by USD. Any other holding is keyed by an empty commodity,
            // which compare matches against every non-USD balance of that account.
            if (holding.description == account.description && account.setCode == SetCode::Banks)
                held[{ExportAccountName(account.setName, account.description), "USD"}] = holding.quantity;
            else if (holding.description == account.description)
                held[{ExportAccountName(account.setName, account.description), ""}] = holding.quantity;
        }
    }
    std::vector<TransactionRecord> records = input.records;
    // The records are put in order with OrderTransactions before MatchFirstInFirstOut, and the sum
    // of the resulting gains is what both tools must show.
    OrderTransactions(records, program.ctx().home().now(), input.logPath);
    double gains = 0;
    for (const SaleRecord& sale : MatchFirstInFirstOut(records))
        gains += sale.gain;
    ASSERT_NE(gains, 0) << "the demonstration portfolio sells at a gain or a loss";

    // For each held account, every matching balance of the other tool is summed and must equal the
    // holding within 1e-6. Finding no balance is allowed only when the held quantity is zero.
    // Gains are compared with the negated Income:Capital-Gains USD balance within half a cent,
    // because a gain shows as a negative income balance.
    const auto compare = [&](const std::map<std::pair<std::string, std::string>, double>& theirs, const char* who) {
        SCOPED_TRACE(who);
        for (const auto& [key, quantity] : held) {
            double found = 0;
            bool seen = false;
            for (const auto& [their, number] : theirs) {
                if (their.first == key.first && (key.second.empty() ? their.second != "USD" : their.second == "USD")) {
                    found += number;
                    seen = true;
                }
            }
            EXPECT_TRUE(seen || quantity == 0) << key.first;
            EXPECT_NEAR(found, quantity, 1e-6) << key.first;
        }
        EXPECT_NEAR(-theirs.at({"Income:Capital-Gains", "USD"}), gains, 0.005);
    };

    // ledger prints flat balances of the Assets accounts and the gains account, one line per
    // account and commodity, in the bar-separated form balancesOf reads.
    const CommandRun ledger = runCommand("ledger -f '" + ledgerFile + "' --flat --no-total bal '^Assets:' '^Income:Capital-Gains'"
                           " --balance-format '%(account)|%(quantity(scrub(display_total)))|"
                           "%(commodity(scrub(display_total)))\\n'");
    ASSERT_EQ(ledger.status, 0) << ledger.output;
    compare(balancesOf(ledger.output), "ledger");

    // bean-check must exit with 0 and print nothing.
    const CommandRun check = runCommand("bean-check '" + beancountFile + "'");
    ASSERT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output, "");
    // bean-query shows numbers at a display precision; the loader gives them
    // exactly. It is the system's Python, which the beancount package uses.
    const CommandRun beancount = runCommand(
        "/usr/bin/python3 -c 'import sys\n"
        "from beancount import loader\n"
        "from beancount.core import realization\n"
        "entries, errors, options = loader.load_file(sys.argv[1])\n"
        "assert not errors, errors\n"
        "for account in realization.iter_children(realization.realize(entries)):\n"
        "    for position in account.balance:\n"
        "        print(\"%s|%s|%s\" % (account.account, position.units.number, position.units.currency))\n' '"
        + beancountFile + "'");
    // The loader's output uses the same bar form, so the same comparison applies.
    ASSERT_EQ(beancount.status, 0) << beancount.output;
    compare(balancesOf(beancount.output), "beancount");
}

TEST(StatementExport, AOversoldLogOrABrokenDateIsNamedWithItsLine)
{
    ExportInput input;
    input.logPath = "share.log";
    // 12 shares are sold against a lot of 10. LedgerJournal must throw a DataFileError whose line
    // is the date line of record 1.
    input.records = {{SetCode::Stocks, "Xyz", "01-02-96", 10, 5, 1, 10}, {SetCode::Stocks, "Xyz", "02-02-96", -12, 6, 1, -12}};
    try {
        LedgerJournal(input);
        ADD_FAILURE() << "a sale larger than the lots was exported";
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.line(), TransactionDateLine(1));
    }
    // A date whose day and month do not read must make BeancountFile throw, naming the date line
    // of record 0.
    input.records = {{SetCode::Stocks, "Xyz", "13-45-96", 10, 5, 1, 10}};
    try {
        BeancountFile(input);
        ADD_FAILURE() << "a date that does not read was exported";
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.line(), TransactionDateLine(0));
    }
}

TEST(StatementExport, TheLogCsvNamesARecordsSetAndSymbolOnlyFromAnAccountOfItsOwnSet)
{
    ExportInput input;
    input.logPath = "share.log";
    input.accounts = {{SetCode::Stocks, "Stocks", "Xyz", "XYZ"}};
    // A record whose set code is no set's (0 here) belongs to no account, even
    // where another set holds an account of that description.
    input.records = {{SetCode::Stocks, "Xyz", "01-02-96", 10, 5, 1, 10}, {SetCodeFromNumber(0), "Xyz", "01-03-96", 4, 5, 1, 4}};
    // The record with set code 0 gets an empty set name and symbol, even though its description
    // matches the Stocks account.
    const std::string csv = LogCsv(input);
    EXPECT_NE(csv.find("1996-01-02,94,Stocks,Xyz,XYZ,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("1996-01-03,0,,Xyz,,"), std::string::npos) << csv;
}

class GainsExport : public AccountsTest {};

TEST_F(GainsExport, TheGainsOfAYearAreTheSaleLinesTheFirstInFirstOutRunWrote)
{
    writeSet(SetCode::Stocks, {StockAccount("XYZ", "Xyz Corp", 10, 0, 20), StockAccount("ABC", "Abc Inc", 5, 0, 9)});
    // Xyz buys 60 at 10 and 50 at 12, then sells 30 at 14 and 70 at 15. Abc buys 10 at 8 and sells
    // 5 at 7.5.
    WriteTransactionLog(ctx.portfolio(), std::vector<TransactionRecord>{
                                             {SetCode::Stocks, "Xyz Corp", "03-01-94", 60, 10, 1, 60},
                                             {SetCode::Stocks, "Xyz Corp", "02-10-95", 50, 12, 1, 50},
                                             {SetCode::Stocks, "Xyz Corp", "06-01-95", -30, 14, 1, -30},
                                             {SetCode::Stocks, "Xyz Corp", "11-10-96", -70, 15, 1, -70},
                                             {SetCode::Stocks, "Abc Inc", "01-05-96", 10, 8, 1, 10},
                                             {SetCode::Stocks, "Abc Inc", "09-05-96", -5, 7.5, 1, -5},
                                         });
    EXPECT_EQ(OpenSalesOfYear(ReadExportInput(ctx.portfolio()), 1996), 2) << "before the run both 1996 sales are open";
    // These are the answers to the dialog and the line that FirstInFirstOut asks. answers.empty()
    // afterwards checks that both were taken.
    run.backend.answers.push({ScriptAnswer::Kind::Dialog, 0, "180", true, {{"101", "01-01-90"}}, ""});
    run.backend.answers.push({ScriptAnswer::Kind::Line, 0, "", true, {}, ""});
    FirstInFirstOut(ctx);
    ASSERT_TRUE(run.backend.answers.empty());
    const std::vector<SaleRecord> written = ReadSalesLog(ctx.portfolio());
    // Four sale lines: the single 1995 sale, Abc's sale, and Xyz's 1996 sale split over two lots.
    ASSERT_EQ(written.size(), 4u);

    const ExportInput input = ReadExportInput(ctx.portfolio());
    EXPECT_EQ(OpenSalesOfYear(input, 1996), 0);
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(GainsCsv(input, 1996));
    std::string line;
    std::vector<std::string> fields;
    while (std::getline(lines, line)) {
        // GainsCsv ends lines with CR LF, so the CR is removed before the fields are split.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        SplitCsvFields(line, ',', fields);
        rows.push_back(fields);
    }
    ASSERT_EQ(rows.size(), 4u) << "the heading and the three lines of 1996";
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Security", "Symbol", "Account", "Acquired", "Sold", "Shares", "Proceeds",
                                                 "Cost", "Gain", "Held over a year"}));
    // Worked by hand, in the order of sales.log (by set, then description):
    // Abc's sale loses 0.50 a share; the 1995 sale took 30 of Xyz's 1994 lot,
    // so the 1996 sale of 70 takes its other 30 (held more than 2 years) and 40
    // of the 1995 lot (1 year and 9 months).
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Abc Inc", "ABC", "Stocks", "1996-01-05", "1996-09-05", "5.000",
                                                 "37.50", "40.00", "-2.50", "no"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"Xyz Corp", "XYZ", "Stocks", "1994-03-01", "1996-11-10", "30.000",
                                                 "450.00", "300.00", "150.00", "yes"}));
    EXPECT_EQ(rows[3], (std::vector<std::string>{"Xyz Corp", "XYZ", "Stocks", "1995-02-10", "1996-11-10", "40.000",
                                                 "600.00", "480.00", "120.00", "yes"}));
    // The same lines as sales.log holds for that year, no more, no fewer.
    int ofYear = 0;
    // Counts the written sale lines whose sale year is 1996, to match the CSV's data rows.
    for (const SaleRecord& sale : written)
        ofYear += LogDateYear(sale.dateSold) == 1996 ? 1 : 0;
    EXPECT_EQ(static_cast<int>(rows.size()) - 1, ofYear);
    // Everything up to the first CR LF, the heading, is cut off. What remains for 1995 is its
    // single sale: 30 x 14 = 420.00 against 300.00.
    EXPECT_EQ(GainsCsv(input, 1995).substr(GainsCsv(input, 1995).find("\r\n") + 2),
              "Xyz Corp,XYZ,Stocks,1994-03-01,1995-06-01,30.000,420.00,300.00,120.00,yes\r\n");
}

}  // namespace
}  // namespace tallowmere
