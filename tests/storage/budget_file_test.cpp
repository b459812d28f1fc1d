// budget.dat: the exact lines of a record, amounts of any size read back,
// years on either side of 2000, and damaged files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "storage/budget_file.h"

namespace tallowmere::testing {
namespace {

TEST(BudgetFile, ARecordIsADateLineAndFourNumbersInFifteen)
{
    // Worked by the same formula: 1234.5 / 0.25 - 987.125 = 3950.875 and 100000 / 0.25 - 987.125 =
    // 399012.875, while the percentage 8.25 is stored as it is with six decimals.
    const std::vector<BudgetYear> years = {{"01-01-96", 5000, 1234.5, 8.25, 100000}};
    // 5000 / 0.25 - 987.125 = 19012.875, stored with 8 decimals; a number that
    // fills its field keeps a blank before it.
    EXPECT_EQ(FormatBudgetFile(years),
              "     0     0\r\n"
              "01-01-96\r\n"
              " 19012.87500000  3950.87500000       8.250000 399012.87500000\r\n");
}

TEST(BudgetFile, AmountsOfAnySizeReadBack)
{
    struct Case {
        const char* what;
        BudgetYear year;
    } cases[] = {
        {"ordinary", {"01-01-96", 5000, 1234.56, 8.25, 100000}},
        {"a million and more", {"01-01-99", 2500000, 1500000.25, 12.5, 98765432.1}},
        {"losses", {"01-01-01", 0, -20000.75, -4.125, 0}},
        {"nothing budgeted", {"01-01-49", 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each year is written twice, so the second record must start where the first one ends.
        const std::vector<BudgetYear> written = {c.year, c.year};
        const auto read = ParseBudgetFile("budget.dat", FormatBudgetFile(written));
        ASSERT_EQ(read.size(), 2u);
        for (const BudgetYear& year : read) {
            EXPECT_EQ(year.startDate, c.year.startDate);
            // The tolerance allows for the formula and the eight decimals the gains and funds pass
            // through.
            EXPECT_NEAR(year.budgetedGain, c.year.budgetedGain, 1e-6);
            EXPECT_NEAR(year.actualGain, c.year.actualGain, 1e-6);
            EXPECT_NEAR(year.annualizedPct, c.year.annualizedPct, 1e-6);
            EXPECT_NEAR(year.totalFunds, c.year.totalFunds, 1e-6);
        }
    }
}

TEST(BudgetFile, MoreThanThirtyYearsAreKept)
{
    std::vector<BudgetYear> years;
    // Forty years, 1960 to 1999, each budgeting 1000 more than the last, so the last year holds
    // 1000 * 40 = 40000.
    for (int year = 1960; year < 2000; ++year)
        years.push_back({BudgetStartDate(year), 1000.0 * (year - 1959), 0, 0, 0});
    const auto read = ParseBudgetFile("budget.dat", FormatBudgetFile(years));
    ASSERT_EQ(read.size(), 40u);
    EXPECT_EQ(read.back().startDate, "01-01-99");
    EXPECT_NEAR(read.back().budgetedGain, 40000, 1e-6);
}

TEST(BudgetFile, YearsInFourDigits)
{
    struct Case {
        int twoDigits, expected;
    } cases[] = {{96, 1996}, {99, 1999}, {50, 1950}, {0, 2000}, {1, 2001}, {49, 2049}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.twoDigits);
        EXPECT_EQ(FourDigitBudgetYear(c.twoDigits), c.expected);
    }
    // The year is taken from the record's start date, so "01-01-01" gives 2001, and
    // BudgetStartDate turns a year back into such a date.
    EXPECT_EQ(BudgetRecordYear({"01-01-01"}), 2001);
    EXPECT_EQ(BudgetStartDate(2001), "01-01-01");
    EXPECT_EQ(BudgetStartDate(1996), "01-01-96");
}

TEST(BudgetFile, DamagedFilesNameTheLine)
{
    struct Case {
        const char* what;
        const char* text;
        int line;
    } cases[] = {
        {"no header", "", 1},
        {"date that is no date", "     0     0\r\n01/01/96\r\n 1 2 3 4\r\n", 2},
        {"numbers missing", "     0     0\r\n01-01-96\r\n 1 2 3\r\n", 3},
        {"a word among the numbers", "     0     0\r\n01-01-96\r\n 1 two 3 4\r\n", 3},
        {"a record without its numbers", "     0     0\r\n01-01-96\r\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // Only the file and the line are checked here, not the message.
            ParseBudgetFile("budget.dat", c.text);
            ADD_FAILURE() << "read without complaint";
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.file(), "budget.dat");
            EXPECT_EQ(error.line(), c.line);
        }
    }
}

}  // namespace
}  // namespace tallowmere::testing
