// The annual income: income.dat round trips (also an amount wider than its
// field), the proposed year, the listed line, and the dialog that comes back
// on an entry that is no number.
#include <gtest/gtest.h>

#include "accounts/accounts_fixture.h"
#include "base/errors.h"
#include "platform/clock.h"
#include "reports/annual_income.h"

namespace tallowmere::testing {
namespace {

TEST(IncomeFile, YearsReadBackAsWritten)
{
    // The second case gives every field a different value, so a swapped column would not read back
    // equal; the others cover zeros, an expenses-only year and amounts in the millions.
    const IncomeYear cases[] = {
        // 50 000 scrambled is 50000 / 0.25 - 987.125 = 199012.875, wider than
        // its field of 12: it keeps a blank after the year.
        {1996, 50000, 0, 0, 0, 0, 0, 0, 0},
        {2002, 41234.5, 9876.25, 120, 8000, 2100.75, 3300, 0.5, 38000},
        {1993, 0, 0, 0, 0, 0, 0, 0, 1200},
        {1999, 2500000, 0, 0, 900000, 0, 0, 0, 0},
    };
    // Each entry is formatted on its own and parsed back, and one formatted year must give exactly
    // one record.
    for (const IncomeYear& entry : cases) {
        SCOPED_TRACE(entry.year);
        const std::string text = FormatIncomeYear(entry);
        const auto read = ParseIncomeFile("income.dat", text);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].year, entry.year);
        EXPECT_DOUBLE_EQ(read[0].wages, entry.wages);
        EXPECT_DOUBLE_EQ(read[0].socialSecurity, entry.socialSecurity);
        EXPECT_DOUBLE_EQ(read[0].otherIncome, entry.otherIncome);
        EXPECT_DOUBLE_EQ(read[0].federalTax, entry.federalTax);
        EXPECT_DOUBLE_EQ(read[0].stateTax, entry.stateTax);
        EXPECT_DOUBLE_EQ(read[0].realEstateTax, entry.realEstateTax);
        EXPECT_DOUBLE_EQ(read[0].otherTaxes, entry.otherTaxes);
        EXPECT_DOUBLE_EQ(read[0].expenses, entry.expenses);
    }
    // The year takes 6 characters and the scrambled amount 13, so the first 20 hold the year, one
    // blank and the whole amount with six decimals.
    EXPECT_EQ(FormatIncomeYear(cases[0]).substr(0, 20), "  1996 199012.875000");
}

TEST(IncomeFile, ProposedYearIsLastYear)
{
    const struct {
        int year;
        int proposed;
    } cases[] = {{1994, 1993}, {2003, 2002}, {2060, 1959}, {2000, 1999}, {1996, 1995}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(ProposedIncomeYear(ClockReading{c.year, 6, 1}), c.proposed);
    }
}

TEST(IncomeFile, ListedLineShowsTheIncomeLeftAfterTaxes)
{
    const IncomeYear year{1996, 50000, 12000, 500, 9000, 3000, 2500, 0, 30000};
    // 50000 + 12000 + 500 - 9000 - 3000 - 2500 = 48000, by hand.
    EXPECT_DOUBLE_EQ(FixedIncomeAfterTaxes(year), 48000);
    // The year comes first, then each amount right-aligned in eight columns, as in "   50000"; the
    // after-tax 48000 comes before the expenses, which are listed last and not subtracted.
    EXPECT_EQ(IncomeListingLine(year), "1996   50000   12000     500    9000    3000    2500       0   48000   30000");
    // Expenses only: every other column 0.
    EXPECT_EQ(IncomeListingLine({1993, 0, 0, 0, 0, 0, 0, 0, 1200}),
              "1993       0       0       0       0       0       0       0       0    1200");
    // An amount that fills its field still stands apart from its neighbour.
    EXPECT_EQ(IncomeListingLine({1999, 12345678, 0, 0, 0, 0, 0, 0, 0}).substr(0, 21), "1999 12345678       0");
}

// Queues scripted answers on the run's backend, which AnnualIncome consumes in the order pushed.
class Income : public AccountsTest {
protected:
    void answerDialog(bool ok, std::map<std::string, std::string> values)
    {
        // Every dialog answer carries the same "450"; ok says whether the dialog was confirmed,
        // and values maps field keys to the typed text.
        run.backend.answers.push({ScriptAnswer::Kind::Dialog, 0, "450", ok, std::move(values), ""});
    }
    void answerMessage(const char* answer)
    {
        run.backend.answers.push({ScriptAnswer::Kind::MessageBox, 0, answer, true, {}, ""});
    }
    // Queued last in each run that finishes; its text is empty.
    void answerLine() { run.backend.answers.push({ScriptAnswer::Kind::Line, 0, "", true, {}, ""}); }
};

TEST_F(Income, ABadEntryBringsTheDialogBackAndTheSameYearTwiceListsTwice)
{
    // "50,000" is refused and the dialog returns; the second entry stores field 461 as wages and
    // 464 as federal tax.
    answerMessage("yes");
    answerDialog(true, {{"461", "50,000"}});
    answerDialog(true, {{"461", "50000"}, {"464", "9000"}});
    answerLine();
    AnnualIncome(ctx);
    // The second run proposes the same year again, and its entry is appended as a second record.
    answerMessage("yes");
    answerDialog(true, {{"461", "1000"}});
    answerLine();
    AnnualIncome(ctx);
    // An empty queue shows the runs asked exactly as many questions as were scripted.
    EXPECT_TRUE(run.backend.answers.empty());
    const auto years = ParseIncomeFile(ctx.portfolio().paths().incomeDat, readFile(ctx.portfolio().paths().incomeDat));
    ASSERT_EQ(years.size(), 2u);
    EXPECT_EQ(years[0].year, 1995);  // the run's clock stands in 1996
    EXPECT_DOUBLE_EQ(years[0].wages, 50000);
    EXPECT_DOUBLE_EQ(years[0].federalTax, 9000);
    EXPECT_DOUBLE_EQ(years[1].wages, 1000);
}

TEST_F(Income, CancelAndNoStoreNothing)
{
    answerMessage("yes");
    answerDialog(false, {});
    answerLine();
    AnnualIncome(ctx);
    // "no" ends the second run before any dialog, since only a line answer follows it.
    answerMessage("no");
    answerLine();
    AnnualIncome(ctx);
    EXPECT_TRUE(run.backend.answers.empty());
    EXPECT_EQ(readFile(ctx.portfolio().paths().incomeDat), "");
}

TEST_F(Income, AnAmountBeyondTheRangeOfAnAmountBringsTheDialogBack)
{
    answerMessage("yes");
    // 5e9 parses as a number but is refused as an amount, so the dialog comes back and 1000 is
    // stored.
    answerDialog(true, {{"461", "5e9"}});
    answerDialog(true, {{"461", "1000"}});
    answerLine();
    AnnualIncome(ctx);
    EXPECT_TRUE(run.backend.answers.empty());
    const auto years = ParseIncomeFile(ctx.portfolio().paths().incomeDat, readFile(ctx.portfolio().paths().incomeDat));
    ASSERT_EQ(years.size(), 1u);
    EXPECT_DOUBLE_EQ(years[0].wages, 1000);
}

TEST_F(Income, AYearIsNeverAppendedToADamagedFile)
{
    const std::string& path = ctx.portfolio().paths().incomeDat;
    // The length 8 keeps the three NUL bytes; without it the string would stop after "1994 ".
    for (const std::string& damaged : {std::string("1994 garbage\r\n"), std::string("1994 \0\0\0\r\n", 8)}) {
        SCOPED_TRACE(damaged);
        writeFile(path, damaged);
        answerMessage("yes");
        answerDialog(true, {{"461", "1000"}});
        // ADD_FAILURE, unlike FAIL, does not return, so the file check and the second damaged text
        // still run.
        try {
            AnnualIncome(ctx);
            ADD_FAILURE() << "no error";
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.file(), path);
        }
        EXPECT_EQ(readFile(path), damaged);
    }
}

}  // namespace
}  // namespace tallowmere::testing
