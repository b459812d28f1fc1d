// The annual budgets on 10 December 1996 unless a test moves the clock: which
// run opens a new year, the table's columns, budget.dat after each kind of
// run, a damaged file, and command 152 over all portfolios with a Swiss rate
// given by a click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/accounts_fixture.h"
#include "view/context.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "reports/budgets.h"
#include "shell/dispatcher.h"
#include "storage/budget_file.h"

namespace tallowmere::testing {
namespace {

// Each case lists the recorded start dates, oldest first, and the clock's year. A new year opens
// when nothing is recorded or when the clock's year is later than what is recorded. A clock that
// is behind the record opens nothing. The 2000 and 2001 cases need the two-digit years read as
// full years, because comparing "01" with "99" as digits would make 2001 the earlier year.
TEST(BudgetYears, ANewYearIsALaterFourDigitYear)
{
    struct Case {
        const char* what;
        std::vector<std::string> dates;
        int currentYear;
        bool expected;
    } cases[] = {
        {"no record yet", {}, 1996, true},
        {"this year recorded", {"01-01-95", "01-01-96"}, 1996, false},
        {"last year recorded", {"01-01-95"}, 1996, true},
        {"across 2000", {"01-01-99"}, 2000, true},
        {"2001 after 1999 is later, not \"19\"01", {"01-01-99"}, 2001, true},
        {"2001 recorded in 2001", {"01-01-01"}, 2001, false},
        {"1999 recorded, clock in 1999", {"01-01-98", "01-01-99"}, 1999, false},
        {"a clock set back", {"01-01-97"}, 1996, false},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE puts the case name on any failure inside the loop, so the one failing case
        // among eight is named.
        SCOPED_TRACE(c.what);
        std::vector<BudgetYear> years;
        for (const std::string& date : c.dates)
            years.push_back({date});
        EXPECT_EQ(OpensNewBudgetYear(years, c.currentYear), c.expected);
    }
}

TEST(BudgetTable, ColumnsAndTheCurrentYearWithTodaysFigures)
{
    const std::vector<BudgetYear> years = {{"01-01-95", 4000, 3500.5, 7.5, 90000},
                                           {"01-01-96", 5000, 100, 1, 95000}};
    // In field order these are today's actual gain, annualized percent and total funds; the rows
    // below show which column each lands in.
    const HouseholdTotals live{4321.25, 9.87, 123456.78};
    const auto lines = BudgetTableLines(years, 1996, live, "$");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1], "Starting     Budgeted      Actual     Annualized    Total funds");
    EXPECT_EQ(lines[3], "");
    // Takes a 1-based column, as the layout is counted, so column 12 with width 13 is substr(11,
    // 13).
    const auto field = [](const std::string& line, std::size_t column, std::size_t width) {
        return line.substr(column - 1, width);
    };
    // The 1995 row shows what was stored. The 1996 row keeps its stored budget of 5000 but takes
    // its actual, percent and total from today's figures, because 1996 is the clock's year.
    const struct {
        const std::string& line;
        const char* date;
        double budget, actual, percent, total;
    } rows[] = {{lines[4], "01-01-95", 4000, 3500.5, 7.5, 90000},
                {lines[5], "01-01-96", 5000, 4321.25, 9.87, 123456.78}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.date);
        EXPECT_EQ(field(row.line, 1, 8), row.date);
        EXPECT_EQ(field(row.line, 12, 13), FormatMoney(row.budget, "$"));
        EXPECT_EQ(field(row.line, 26, 13), FormatMoney(row.actual, "$"));
        // The percent column is six characters wide with two decimals.
        EXPECT_EQ(field(row.line, 40, 6), FormatFixed(row.percent, 6, 2));
        EXPECT_EQ(field(row.line, 52, 13), FormatMoney(row.total, "$"));
    }
    // In a new year every row shows what was stored.
    EXPECT_EQ(BudgetTableLines(years, 1997, live, "$")[5].substr(25, 13), FormatMoney(100, "$"));
    // With no stored year there is no table at all, not even its headings.
    EXPECT_TRUE(BudgetTableLines({}, 1996, live, "$").empty());
}

// Each answer helper queues one scripted reply. A test pushes them in the order the code asks for
// them.
class Budgets : public AccountsTest {
protected:
    void answerLine(const std::string& text)
    {
        // A Line reply answers a prompt in the text window; an empty text stands for pressing
        // Enter.
        run.backend.answers.push({ScriptAnswer::Kind::Line, 0, "", true, {}, text});
    }
    void answerMessage(const char* answer)
    {
        run.backend.answers.push({ScriptAnswer::Kind::MessageBox, 0, answer, true, {}, ""});
    }
    void answerInput(const std::string& text)
    {
        run.backend.answers.push({ScriptAnswer::Kind::Input, 0, "", true, {}, text});
    }
    const std::string& path() const { return ctx.portfolio().paths().budgetDat; }
    // Reads budget.dat back through the parser, so the checks compare parsed figures rather than
    // raw text.
    std::vector<BudgetYear> stored() const { return ParseBudgetFile(path(), readFile(path())); }
    // Matches a substring of any transcript line, so a prompt can be recognized by its start
    // alone.
    bool shown(const std::string& text) const
    {
        for (const auto& line : run.backend.textWindow.transcript()) {
            if (line.text.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    // The same figures as the table test: actual gain 4321.25, annualized 9.87 %, total funds
    // 123456.78.
    const HouseholdTotals live{4321.25, 9.87, 123456.78};
};

// With no budget.dat, the table is skipped and the 1996 budget is asked for. The single stored
// year starts on 01-01-96 and carries today's figures beside the 5000 entered.
TEST_F(Budgets, TheFirstRunAsksForThisYearsBudget)
{
    answerLine("5000");
    // ShowBudgets returns false here and in the new-year test, where a budget was asked for, and
    // true when the current year was already on record.
    EXPECT_FALSE(ShowBudgets(ctx, live));
    EXPECT_TRUE(shown("ANNUAL  BUDGETS"));
    EXPECT_TRUE(shown("Data summarized from all portfolios"));
    EXPECT_FALSE(shown("Starting     Budgeted"));
    EXPECT_TRUE(shown("Enter budgeted gain ($) for year 1996, or press  <ENTER> for exit :   ?"));
    const auto years = stored();
    ASSERT_EQ(years.size(), 1u);
    EXPECT_EQ(years[0].startDate, "01-01-96");
    EXPECT_NEAR(years[0].budgetedGain, 5000, 1e-6);
    EXPECT_NEAR(years[0].actualGain, 4321.25, 1e-6);
    EXPECT_NEAR(years[0].annualizedPct, 9.87, 1e-6);
    EXPECT_NEAR(years[0].totalFunds, 123456.78, 1e-6);
}

TEST_F(Budgets, EnterAtTheFirstRunLeavesTheHeaderOnly)
{
    answerLine("");
    EXPECT_FALSE(ShowBudgets(ctx, live));
    // Enter stores no year; the file keeps only its header line of two six-wide zeros ending in CR
    // LF.
    EXPECT_EQ(readFile(path()), "     0     0\r\n");
}

TEST_F(Budgets, AnAmountThatIsNoNumberIsAskedAgain)
{
    answerLine("5,000");
    answerLine("5000");
    ShowBudgets(ctx, live);
    // An empty queue shows both answers were taken, so "5,000" was refused and asked again rather
    // than read as 5.
    EXPECT_TRUE(run.backend.answers.empty());
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_NEAR(stored()[0].budgetedGain, 5000, 1e-6);
}

TEST_F(Budgets, AnAmountBeyondTheRangeOfAnAmountIsNamedAndAskedAgain)
{
    answerLine("5e9");
    answerLine("5000");
    ShowBudgets(ctx, live);
    EXPECT_TRUE(run.backend.answers.empty());
    // 5e9 is over the 1000000000 limit; the message quotes the input as typed, followed by its
    // value.
    EXPECT_TRUE(shown("   \"5e9\": 5e+09 is outside an amount from -1000000000 to 1000000000"));
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_NEAR(stored()[0].budgetedGain, 5000, 1e-6);
}

// With 1996 on record nothing is asked. The 1995 row stays as stored, and the 1996 row keeps its
// budget while its actual, percent and total are replaced by today's.
TEST_F(Budgets, TheCurrentYearIsRefreshedAndEarlierYearsKept)
{
    const std::vector<BudgetYear> before = {{"01-01-95", 4000, 3500.5, 7.5, 90000},
                                            {"01-01-96", 5000, 100, 1, 95000}};
    writeFile(path(), FormatBudgetFile(before));
    answerLine("");  // Press <ENTER> to continue
    EXPECT_TRUE(ShowBudgets(ctx, live));
    EXPECT_TRUE(shown("Press  <ENTER>  to continue"));
    EXPECT_FALSE(shown("Enter budgeted gain"));
    const auto after = stored();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_NEAR(after[0].actualGain, 3500.5, 1e-6);
    EXPECT_NEAR(after[0].totalFunds, 90000, 1e-6);
    EXPECT_NEAR(after[1].budgetedGain, 5000, 1e-6);
    EXPECT_NEAR(after[1].actualGain, 4321.25, 1e-6);
    EXPECT_NEAR(after[1].annualizedPct, 9.87, 1e-6);
    EXPECT_NEAR(after[1].totalFunds, 123456.78, 1e-6);
}

TEST_F(Budgets, EnterInANewYearLeavesEveryYearAsItWas)
{
    // January 5, 1997 makes 1997 a new year next to the stored 1996.
    run.backend.clock.set(1997, 1, 5, 9, 0, 0);
    const std::string before = FormatBudgetFile(std::vector<BudgetYear>{{"01-01-96", 5000, 100, 1, 95000}});
    writeFile(path(), before);
    answerLine("");
    EXPECT_FALSE(ShowBudgets(ctx, live));
    EXPECT_TRUE(shown("Enter budgeted gain ($) for year 1997"));
    // The old year shows what it was left with in December.
    EXPECT_TRUE(shown(FormatMoney(100, "$")));
    // Enter in a new year rewrites nothing: the file is byte for byte what was written.
    EXPECT_EQ(readFile(path()), before);
}

TEST_F(Budgets, ANewYearAfter2000OpensItsRecord)
{
    // 2001 after a 1999 record must open a new year, and the new record's start date 01-01-01
    // keeps the two-digit form.
    run.backend.clock.set(2001, 1, 5, 9, 0, 0);
    writeFile(path(), FormatBudgetFile(std::vector<BudgetYear>{{"01-01-99", 5000, 100, 1, 95000}}));
    answerLine("7000");
    ShowBudgets(ctx, live);
    EXPECT_TRUE(shown("for year 2001"));
    const auto years = stored();
    ASSERT_EQ(years.size(), 2u);
    EXPECT_EQ(years[1].startDate, "01-01-01");
    EXPECT_NEAR(years[1].budgetedGain, 7000, 1e-6);
}

TEST_F(Budgets, ADamagedFileIsReportedAndNotWritten)
{
    // The second data line holds "oops" where a number is expected.
    const std::string damaged = "     0     0\r\n01-01-96\r\n 19012.875 oops\r\n";
    writeFile(path(), damaged);
    answerLine("5000");
    // The error comes before any prompt, so the file stays as it was and the queued 5000 is never
    // taken.
    EXPECT_THROW(ShowBudgets(ctx, live), DataFileError);
    EXPECT_EQ(readFile(path()), damaged);
    EXPECT_FALSE(run.backend.answers.empty());  // nothing was asked
}

// Three portfolios each hold one kind of holding: a money-market fund in the portfolio open at
// first, a franc bank account in portfolio 2 and a stock in portfolio 3. The command starts from
// portfolio 2.
TEST_F(Budgets, TheCommandSummarizesAllPortfoliosWithTheSwissRateByClick)
{
    selectGroups({1, 2});
    writeSet(FundGroupSet(2), {FundAccount("1", "Cash Reserve", 5000, 5, 1.00)});
    openPortfolio(2);
    writeSet(SetCode::Banks, {BankAccount("CH", "Zurich", "", 3000, 0, "12-10-96")});
    openPortfolio(3);
    writeSet(SetCode::Stocks, {StockAccount("ABC", "Abc Inc.", 20, 1, 50)});
    openPortfolio(2);

    answerMessage("no");
    // After the command, only a click prompt is on screen, and portfolio 1 is open.
    BudgetCommand(ctx);
    EXPECT_EQ(textAtOrEmpty(300, 300), "Click the mouse anywhere");
    EXPECT_EQ(ctx.portfolioNumber(), 1);

    answerInput("1.5");
    answerLine("2500");  // the new year's budget
    answerLine("");      // Press <ENTER> to continue
    // The click carries the run on: the Swiss rate is asked first, then the new year's budget,
    // then Enter, and the replies are queued in that order.
    HandleLeftClick(ctx, 10, 10);
    EXPECT_TRUE(run.backend.answers.empty());
    EXPECT_EQ(ctx.portfolioNumber(), 1);
    // Summed over all three portfolios, 5000 + 3000 / 1.5 + 20 x 50 = 8000, so francs are divided
    // by the rate.
    const auto years = stored();
    ASSERT_EQ(years.size(), 1u);
    EXPECT_NEAR(years[0].budgetedGain, 2500, 1e-6);
    // 5000 in money-market funds, 3000 francs at 1.5, 20 shares at 50.
    EXPECT_NEAR(years[0].totalFunds, 8000, 1e-6);
    // Money-market interest of the 343 days since January 1: 5000 x 5 % x 343 / 365.
    EXPECT_NEAR(years[0].actualGain, 250.0 * 343 / 365, 1e-6);
    // A budget.dat must also stand directly under the data home.
    EXPECT_TRUE(exists(home + "/budget.dat"));
}

}  // namespace
}  // namespace tallowmere::testing
