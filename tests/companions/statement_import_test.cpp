// Statements into the log: the same purchase, sale, reinvested dividend and
// split, written as an OFX 1.x and 2.x statement, a QFX download, a QIF file
// and a mapped CSV export, each land in the log, the price history and the
// holdings byte for byte as the same transactions typed by hand (the plots
// form's entry and the stock split command); a second import adds nothing;
// matches are asked once and remembered; duplicates are told apart by the
// broker's id with its date and amount, or by the transaction's own facts.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "accounts/account_maintenance.h"
#include "accounts/accounts_fixture.h"
#include "accounts/transaction_entry.h"
#include "base/errors.h"
#include "companions/csv_statement.h"
#include "companions/statement_import.h"
#include "companions/statement_memory.h"
#include "companions/statement_source.h"
#include "storage/account_files.h"
#include "storage/file_access.h"
#include "storage/price_history.h"
#include "storage/transaction_log.h"

namespace tallowmere {
namespace {

using testing::AccountsTest;
using testing::FundAccount;
using testing::StockAccount;

// The fixture folder under the source tree given by TALLOWMERE_SOURCE_DIR; its trailing slash lets
// a bare file name be appended directly.
const std::string kFixtures = TALLOWMERE_SOURCE_DIR "/tests/statements/fixtures/";

// The mapping a user picks once for the CSV fixture's broker.
ColumnMap exampleColumns()
{
    ColumnMap map;
    map.broker = "Brokerage Example";
    // Each statement column is tied to the heading text it carries in the CSV fixture. A later
    // test compares a remembered mapping's columns to exactly these pairs, and the Id column gives
    // CSV rows a broker reference of their own.
    map.columns = {{StatementColumn::Date, "Trade Date"},
                   {StatementColumn::Action, "Action"},
                   {StatementColumn::Symbol, "Symbol"},
                   {StatementColumn::Description, "Security Description"},
                   {StatementColumn::Shares, "Quantity"},
                   {StatementColumn::Price, "Price"},
                   {StatementColumn::Amount, "Amount"},
                   {StatementColumn::Id, "Reference"}};
    return map;
}

// Builds one fund group with two funds and a stock set, each holding an opening entry. The files
// an import touches are captured in before, so every case can compare against that state or return
// to it.
class StatementImport : public AccountsTest {
protected:
    StatementImport()
    {
        selectGroups({1});
        Account index = FundAccount("11", "Example Index", 100, 0, 40.00);
        // The ticker a statement may carry for the index fund. Statements naming EXWID go into the
        // stock in later tests without any choice.
        index.symbol = "EXIDX";
        writeSet(FundGroupSet(1), {index, FundAccount("12", "Other Fund", 5, 0, 12.00)});
        writeSet(SetCode::Stocks, {StockAccount("EXWID", "Example Widgets", 10, 0, 28.00)});
        // The opening entries are dated 01-02-96, before every trade in the fixtures. The stock's
        // 10 shares start the count of 10 + 20, split, less 5 that is checked later.
        AppendTransaction(ctx.portfolio(), {FundGroupSet(1), "Example Index", "01-02-96", 100, 40, 0, 100}, TransactionLayout::NewAccount);
        AppendTransaction(ctx.portfolio(), {SetCode::Stocks, "Example Widgets", "01-02-96", 10, 28, 1, 10},
                          TransactionLayout::NewAccount);
        // Taken after the opening entries, so restore() returns to a portfolio that still holds
        // them.
        before = snapshot();
    }

    // The files an import or the typing may change.
    std::vector<std::string> files()
    {
        const PortfolioPaths& paths = ctx.portfolio().paths();
        return {paths.shareLog, paths.historyDat, paths.optionalStk, ctx.portfolio().setPaths(FundGroupSet(1)).holdingsFile,
                paths.stockStk};
    }

    std::map<std::string, std::string> snapshot()
    {
        std::map<std::string, std::string> texts;
        // A file that does not exist yet is recorded as "<missing>", so its later creation shows
        // as a difference and restore() knows to delete it.
        for (const std::string& path : files())
            texts[path] = exists(path) ? readFile(path) : std::string("<missing>");
        return texts;
    }

    void restore()
    {
        for (const auto& [path, text] : before) {
            if (text == "<missing>")
                std::filesystem::remove(path);
            else
                writeFile(path, text);
        }
        // The remembered imports and matches are cleared too. Without this, the next format's rows
        // would be found as already imported and counted as duplicates instead of new.
        std::filesystem::remove(StatementMemoryPath(ctx.home()));
    }

    Statement read(const std::string& name, const ColumnMap* map = nullptr)
    {
        // Only CSV needs the map; the other formats are read with nullptr.
        return ReadStatement(LoadStatementSource(kFixtures + name), map);
    }

    // The same transactions as the fixtures hold, typed by hand in date
    // order: three in the plots form, the split by the stock split command.
    void typeByHand()
    {
        // Records one entry through RecordTransaction as the plots form would, with shares and
        // price given as the text a user types.
        const auto type = [this](const char* description, SetCode set, TransactionKind kind, const char* date,
                                 const char* shares, const char* price) {
            TransactionEntry entry;
            entry.setCode = set;
            entry.description = description;
            entry.kind = kind;
            entry.date = date;
            entry.shares = shares;
            entry.price = price;
            ASSERT_TRUE(RecordTransaction(ctx.portfolio(), entry).recorded);
        };
        // Dates must rise. The split falls between the stock purchase and the sale, so the 5 sold
        // come out of 60 shares, not 30.
        type("Example Index", FundGroupSet(1), TransactionKind::Purchase, "01-05-96", "10", "41.5");
        type("Example Widgets", SetCode::Stocks, TransactionKind::Purchase, "02-10-96", "20", "30");
        // The split command runs with the stock set current.
        ctx.shell.currentSet = SetCode::Stocks;
        // Scripted answers are taken in order: the dialog's fields and button first, then "yes" to
        // the confirmation box.
        run.backend.answers.push({ScriptAnswer::Kind::Dialog, 0, "850", true, {{"110", "A"}, {"120", "2"}}, ""});
        run.backend.answers.push({ScriptAnswer::Kind::MessageBox, 0, "yes", true, {}, ""});
        StockSplit(ctx);
        // An empty queue shows the split command used both scripted answers.
        ASSERT_TRUE(run.backend.answers.empty());
        type("Example Widgets", SetCode::Stocks, TransactionKind::Sale, "06-10-96", "5", "17.25");
        type("Example Index", FundGroupSet(1), TransactionKind::Reinvestment, "06-30-96", "0.25", "44");
    }

    std::map<std::string, std::string> before;
};

TEST_F(StatementImport, EachFormatLandsAsTheSameTransactionsTypedByHand)
{
    typeByHand();
    // The files after typing; every import below must reproduce them exactly.
    const auto typed = snapshot();
    const AccountSet stocks = ReadAccountSet(ctx.portfolio(), SetCode::Stocks);
    EXPECT_DOUBLE_EQ(stocks.accounts[0].quantity, 55) << "10 + 20, split two for one, 5 sold";
    EXPECT_DOUBLE_EQ(stocks.accounts[0].price, 17.25) << "the price of the last trade";

    const ColumnMap columns = exampleColumns();
    struct Case {
        const char* file;
        StatementFormat format;
        const ColumnMap* map;
    };
    const Case cases[] = {{"four_kinds_sgml.ofx", StatementFormat::Ofx, nullptr},
                          {"four_kinds_xml.ofx", StatementFormat::Ofx, nullptr},
                          {"four_kinds.qfx", StatementFormat::Qfx, nullptr},
                          {"four_kinds.qif", StatementFormat::Qif, nullptr},
                          {"four_kinds.csv", StatementFormat::Csv, &columns}};
    // Each format starts from the same files and an empty memory, so one format's import cannot
    // turn the next one's rows into duplicates.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        restore();
        const Statement statement = read(c.file, c.map);
        EXPECT_EQ(statement.format, c.format);
        // Empty choices and no writing: only a plan, as shown to the user before importing.
        const StatementPlan preview = PlanStatement(ctx.portfolio(), statement, {});
        EXPECT_EQ(snapshot(), before) << "the preview writes nothing";
        ASSERT_TRUE(preview.importable());
        // Five rows move shares: two purchases, the split, the sale and the reinvestment.
        EXPECT_EQ(preview.count(RowStatus::New), 5);
        EXPECT_EQ(preview.count(RowStatus::NotRecorded), 1) << "the cash dividend moves no shares and is listed";

        // std::nullopt passes no column mapping to remember, even in the CSV case.
        const StatementPlan imported = ImportStatement(ctx.portfolio(), statement, {}, std::nullopt);
        EXPECT_EQ(imported.count(RowStatus::New), 5);
        const auto landed = snapshot();
        for (const auto& [path, text] : typed)
            EXPECT_EQ(landed.at(path), text) << path;

        // A second import adds nothing and says why.
        const StatementPlan again = PlanStatement(ctx.portfolio(), statement, {});
        // The check runs against what the first import recorded, so all five rows come back as
        // duplicates.
        EXPECT_EQ(again.count(RowStatus::New), 0);
        EXPECT_EQ(again.count(RowStatus::Duplicate), 5);
        ImportStatement(ctx.portfolio(), statement, {}, std::nullopt);
        EXPECT_EQ(snapshot(), landed);
    }
}

TEST_F(StatementImport, AnUnmatchedSecurityIsAskedOnceAndRemembered)
{
    // The fund's statement without its security list: only the CUSIP names it.
    const std::string path = folder / "cusip_only.ofx";
    std::string text = readFile(kFixtures + "four_kinds_sgml.ofx");
    // Cuts from the opening tag through the end of the closing one. 18 is the length of
    // "</SECLISTMSGSRSV1>", so the erased length is the closing tag's end minus the opening tag's
    // start.
    text.erase(text.find("<SECLISTMSGSRSV1>"), text.find("</SECLISTMSGSRSV1>") + 18 - text.find("<SECLISTMSGSRSV1>"));
    writeFile(path, text);
    const Statement statement = ReadStatement(LoadStatementSource(path), nullptr);

    StatementPlan plan = PlanStatement(ctx.portfolio(), statement, {});
    // The fund and the stock.
    ASSERT_EQ(plan.securities.size(), 2u);
    EXPECT_FALSE(plan.importable());
    EXPECT_EQ(plan.count(RowStatus::Unmatched), 5);
    // Importing while any security is unmatched throws CommandError, and no file changes.
    EXPECT_THROW(ImportStatement(ctx.portfolio(), statement, {}, std::nullopt), CommandError);
    EXPECT_EQ(snapshot(), before) << "an import with unmatched securities writes nothing";

    std::string problem;
    // Funds are named plainly and stock accounts with the "Stocks:" prefix; problem carries the
    // reason when no account is found.
    const auto index = AccountNamed(CandidateAccounts(ctx.portfolio()), "Example Index", problem);
    const auto widgets = AccountNamed(CandidateAccounts(ctx.portfolio()), "Stocks:Example Widgets", problem);
    ASSERT_TRUE(index && widgets) << problem;
    const std::vector<SecurityId> securities = StatementSecurities(statement);
    // A choice is keyed by the security's place in the statement's list, found here by CUSIP; the
    // second statement below keys one by position 0.
    const MatchChoices choices{{SecuritiesNamed(securities, "000000101").at(0), {MatchChoice::Kind::Account, *index}},
                               {SecuritiesNamed(securities, "000000202").at(0), {MatchChoice::Kind::Account, *widgets}}};
    EXPECT_EQ(ImportStatement(ctx.portfolio(), statement, choices, std::nullopt).count(RowStatus::New), 5);

    // Remembered: another statement with the same CUSIPs needs no choice, and
    // the fund answers to a second CUSIP the broker sends for it as well.
    std::string later = text;
    // Each id keeps its digits with a U in place of the T, so "T-1001" becomes "U-1001". 6 is the
    // length of each id, and no row repeats an earlier id.
    for (const char* id : {"T-1001", "T-1002", "T-1003", "T-1004", "T-1005", "T-1006"})
        later.replace(later.find(id), 6, std::string("U") + (id + 1));
    // Only the first "19960105" moves to November.
    later.replace(later.find("19960105"), 8, "19961105");
    // Only the first occurrence of CUSIP 000000101 is replaced.
    later.replace(later.find("000000101"), 9, "000000199");
    writeFile(path, later);
    const Statement second = ReadStatement(LoadStatementSource(path), nullptr);
    plan = PlanStatement(ctx.portfolio(), second, {});
    EXPECT_EQ(plan.securities[1].matchedBy, "remembered");
    EXPECT_FALSE(plan.securities[0].account) << "a new CUSIP is not known yet";
    // Position 0 is the security under the new CUSIP, mapped to the same index account.
    const MatchChoices second_choice{{0, {MatchChoice::Kind::Account, *index}}};
    ImportStatement(ctx.portfolio(), second, second_choice, std::nullopt);
    const StatementMemory memory = ReadStatementMemory(ctx.home());
    int cusips = 0;
    // Counts the remembered CUSIP matches that lead to the index account: the original CUSIP and
    // the new one give 2.
    for (const RememberedMatch& match : memory.matches)
        cusips += match.kind == SecurityKeyKind::Cusip && match.account == *index ? 1 : 0;
    EXPECT_EQ(cusips, 2) << "one account answers to both CUSIPs";
}

TEST_F(StatementImport, DuplicatesAreToldByIdDateAndAmountOrByTheirFacts)
{
    // Builds one purchase of the stock's ticker. Its day doubles as its source line, and the price
    // is derived from the amount: 60 for 2 shares gives 30.
    const auto purchase = [](const char* id, int day, double shares, double amount) {
        StatementTransaction t;
        t.line = day;
        t.action = StatementAction::Purchase;
        t.date = {1996, 11, day};
        t.security.ticker = "EXWID";
        t.shares = shares;
        t.price = amount / shares;
        t.amount = amount;
        t.transactionId = id;
        return t;
    };
    Statement first;
    // The two lines without an id are equal in date, shares and amount, yet within one statement
    // both count as new.
    first.transactions = {purchase("A", 1, 1, 30), purchase("", 2, 2, 60), purchase("", 2, 2, 60)};
    EXPECT_EQ(ImportStatement(ctx.portfolio(), first, {}, std::nullopt).count(RowStatus::New), 3)
        << "two equal lines without an id are two purchases";

    struct Case {
        const char* name;
        Statement statement;
        int fresh;
    };
    Statement reused;  // a bank reusing id A for another day
    reused.transactions = {purchase("A", 3, 1, 30)};
    Statement twoLines;  // one id for two lines of other amounts
    twoLines.transactions = {purchase("B", 4, 1, 31), purchase("B", 4, 1, 32)};
    Statement again;  // the first statement and one more equal line
    again.transactions = {purchase("A", 1, 1, 30), purchase("", 2, 2, 60), purchase("", 2, 2, 60),
                          purchase("", 2, 2, 60)};
    // The cases run in order on one portfolio without restore, so each sees what earlier imports
    // recorded. In the third case, equal lines without an id are matched one for one against the
    // two already imported, leaving only the fourth new.
    const Case cases[] = {{"an id reused on another day", reused, 1},
                          {"one id for two lines", twoLines, 2},
                          {"a third equal line", again, 1}};
    // An id matches only together with its date and amount. So id A on day 3 is new, and id B with
    // amounts 31 and 32 gives two new rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StatementPlan plan = ImportStatement(ctx.portfolio(), c.statement, {}, std::nullopt);
        EXPECT_EQ(plan.count(RowStatus::New), c.fresh);
        EXPECT_EQ(plan.count(RowStatus::Duplicate), static_cast<int>(c.statement.transactions.size()) - c.fresh);
    }
    const StatementPlan plan = PlanStatement(ctx.portfolio(), again, {});
    EXPECT_EQ(plan.rows[0].why, "imported before: id A of 1996-11-01 for 30.00");
    EXPECT_EQ(plan.rows[1].why, "imported before: the same date, shares and amount in this account");
    // Opening 10, then 1 + 2 + 2 from the first statement, 1 for the reused id, 1 + 1 for B and 2
    // for the one new equal line: 20 in all.
    EXPECT_DOUBLE_EQ(ReadAccountSet(ctx.portfolio(), SetCode::Stocks).accounts[0].quantity, 10 + 1 + 4 + 1 + 2 + 2);
}

TEST_F(StatementImport, WhatCannotBeRecordedIsRefusedAndNothingIsWritten)
{
    StatementTransaction sale;
    sale.line = 7;
    sale.action = StatementAction::Sale;
    sale.date = {1996, 11, 1};
    sale.security.ticker = "EXWID";
    // 11 shares against the 10 the fixture holds, so the sale would sell more than the account
    // has.
    sale.shares = 11;
    sale.price = 30;
    StatementTransaction future = sale;
    future.line = 8;
    future.action = StatementAction::Purchase;
    // The copy keeps 11 shares at 30 but becomes a purchase dated 1997, which the plan refuses for
    // its date.
    future.date = {1997, 1, 2};
    Statement statement;
    statement.transactions = {sale, future};
    const StatementPlan plan = PlanStatement(ctx.portfolio(), statement, {});
    ASSERT_EQ(plan.count(RowStatus::Refused), 2);
    EXPECT_EQ(plan.rows[0].why, kOversoldMessage);
    EXPECT_EQ(plan.rows[1].why, kFutureDateMessage);
    // With refused rows the import throws, and every file stays as it was.
    EXPECT_THROW(ImportStatement(ctx.portfolio(), statement, {}, std::nullopt), CommandError);
    EXPECT_EQ(snapshot(), before);

    // Leaving the security out leaves nothing to refuse, and nothing to write
    // but the memory.
    const MatchChoices leaveOut{{0, {MatchChoice::Kind::LeaveOut, {}}}};
    // Both rows name EXWID, so they share security 0, and this one choice leaves both out.
    const StatementPlan leftOut = ImportStatement(ctx.portfolio(), statement, leaveOut, std::nullopt);
    EXPECT_EQ(leftOut.count(RowStatus::LeftOut), 2);
    // The memory file is not among files(), so the snapshot still equals before.
    EXPECT_EQ(snapshot(), before);
}

TEST_F(StatementImport, TheCsvMappingIsRememberedForTheBrokersLayout)
{
    const ColumnMap map = exampleColumns();
    const Statement statement = read("four_kinds.csv", &map);
    EXPECT_EQ(statement.skipped.size(), 5u) << "three lines above the heading, a blank row, the total";
    // Passing the map asks the import to remember it for this broker's layout.
    ImportStatement(ctx.portfolio(), statement, {}, map);
    const StatementMemory memory = ReadStatementMemory(ctx.home());
    // The remembered mapping is looked up by a file's text, here the fixture's own.
    const auto remembered = ColumnMapForFile(memory, LoadStatementSource(kFixtures + "four_kinds.csv").text.text);
    ASSERT_TRUE(remembered);
    EXPECT_EQ(remembered->broker, "Brokerage Example");
    EXPECT_EQ(remembered->columns, map.columns);
    // A file with other headings finds no remembered mapping.
    EXPECT_FALSE(ColumnMapForFile(memory, "Date,Type,Ticker,Units,Price\n"));
}

}  // namespace
}  // namespace tallowmere
