#include <gtest/gtest.h>

#include "accounts/bond_yield.h"

namespace tallowmere {
namespace {

TEST(BondYield, TwoDigitYearsFallIntoTheCenturyWindow)
{
    struct Case {
        double typed;
        double expected;
    };
    // The window as the calculator defines it: 70 and below are 20xx.
    constexpr Case kCases[] = {{98, 1998}, {5, 2005}, {70, 2070}, {71, 1971}, {0, 2000}, {99, 1999}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(FourDigitYear(c.typed), c.expected);
    }
}

TEST(BondYield, PeriodsRoundTheMonthsToHalfYearsAwayFromZero)
{
    struct Case {
        double month;
        double year;
        int currentMonth;
        int currentYear;
        double expected;
    };
    // Worked by hand: round((month - current month) / 6) + 2 * (year - current year).
    constexpr Case kCases[] = {
        {6, 1997, 3, 1996, 3},    // 3/6 = 0.5 rounds to 1, plus 2
        {3, 2001, 3, 1996, 10},   // whole years only
        {12, 1996, 3, 1996, 2},   // 9/6 = 1.5 rounds to 2
        {8, 1996, 3, 1996, 1},    // 5/6 rounds to 1
        {1, 1997, 12, 1996, 0},   // -11/6 rounds to -2, plus 2
        {9, 1996, 12, 1996, -1},  // -3/6 = -0.5 rounds away from zero to -1
        {6, 1995, 6, 1996, -2},   // already matured
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.month << "/" << c.year);
        EXPECT_EQ(PeriodsToMaturity(c.month, c.year, c.currentMonth, c.currentYear), c.expected);
    }
}

TEST(BondYield, ModelPriceDiscountsEachCouponOneHalfYearLess)
{
    // 8 % coupon, 2 half-years at y = 10 %: 4 / 1.05 + 4 + 100 / 1.05^2, by hand
    // 3.8095238 + 4 + 90.7029478 = 98.5124717.
    EXPECT_NEAR(ModelPrice(8, 2, 0.10), 98.5124717, 1e-6);
}

struct IterationCase {
    double coupon;
    double price;
    double periods;
    IterationMode mode;
    double expected;
};

// The expected yields come from an independent reference: the model price in
// closed form, (c/2)(1 - v^n)/(1 - v) + 100 v^n with v = 1/(1 + y/2), solved for
// y by bisection (Python); the search must stop at the first point of its grid
// (1 % plus whole steps) at or above that root.
constexpr IterationCase kIterationCases[] = {
    {8, 100, 10, IterationMode::Standard, 8.400},       // root 8.3333
    {8, 100, 10, IterationMode::HighPrecision, 8.340},
    {6, 90, 20, IterationMode::Standard, 7.700},        // root 7.6814
    {6, 90, 20, IterationMode::HighPrecision, 7.690},
    {5, 80, 30, IterationMode::Standard, 7.500},        // root 7.4176
    {5, 80, 30, IterationMode::HighPrecision, 7.420},
    {12, 60, 40, IterationMode::Standard, 22.500},      // root 22.4612
    {12, 60, 40, IterationMode::HighPrecision, 22.470},
    {10, 105, 7, IterationMode::Standard, 8.800},       // root 8.7482
    {1, 150, 10, IterationMode::Standard, 1.000},       // worth more than at 1 %: the search never moves
    {30, 10, 20, IterationMode::Eliminated, 0.000},
};

TEST(BondYield, SteppedYieldStopsAtTheFirstGridPointPastTheRoot)
{
    for (const auto& c : kIterationCases) {
        SCOPED_TRACE(::testing::Message() << c.coupon << "% at " << c.price << " over " << c.periods << " mode "
                                          << static_cast<int>(c.mode));
        const std::optional<double> yield = IterateYield(c.coupon, c.price, c.periods, c.mode);
        ASSERT_TRUE(yield.has_value());
        EXPECT_NEAR(*yield, c.expected, 1e-9);
    }
}

TEST(BondYield, SteppedYieldGivesUpAtTheCeilingInsteadOfRunningOn)
{
    // Below half its coupon a bond's model price never falls to the market price.
    EXPECT_FALSE(IterateYield(30, 10, 20, IterationMode::Standard).has_value());
    EXPECT_FALSE(IterateYield(30, 10, 20, IterationMode::HighPrecision).has_value());
    // 8 % at 4.01: at the 1000 % ceiling the model price is still 4 * 1.2 = 4.8.
    EXPECT_FALSE(IterateYield(8, 4.01, 10, IterationMode::Standard).has_value());
}

struct ResultCase {
    BondEntry bond;
    double savingsRate;
    double approx;
    double reinvest;
    double duration;
    double pctChange;
};

// Independent reference (Python, closed forms): with s = savings / 200 and
// u = 1/(1+s), V = (c/2) sum u^k (k < n) + (c+100) u^n, duration = ((c/2) sum k u^k
// + n (c+100) u^n) / V / 2; reinvestment from FV(s, n, -c/2) + 100 over the price,
// taken to the 1/n-th power; the approximation and modified duration as written.
const ResultCase kResultCases[] = {
    {{"A", 8, 100, 3, 2001, 10}, 5, 8.000000, 7.544347, 4.291796, 4.126727},
    {{"B", 6, 90, 3, 2006, 20}, 4, 7.406477, 6.636306, 7.895458, 7.613512},
    {{"C", 12, 60, 3, 2016, 40}, 8, 18.737374, 12.437198, 9.660520, 8.832985},
    {{"D", 5, 80, 3, 2011, 30}, 3, 7.146253, 5.988169, 11.269080, 10.880313},
};

TEST(BondYield, ResultsMatchTheClosedForms)
{
    for (const auto& c : kResultCases) {
        SCOPED_TRACE(c.bond.name);
        const std::optional<BondResults> results = ComputeBond(c.bond, IterationMode::Standard, c.savingsRate);
        ASSERT_TRUE(results.has_value());
        EXPECT_NEAR(results->yieldApprox, c.approx, 1e-6);
        EXPECT_NEAR(results->reinvestYield, c.reinvest, 1e-6);
        EXPECT_NEAR(results->duration, c.duration, 1e-6);
        EXPECT_NEAR(results->pctChange, c.pctChange, 1e-6);
    }
}

TEST(BondYield, EliminatedIterationStillComputesTheOtherColumns)
{
    // The iteration alone could not end for this bond.
    const std::optional<BondResults> results = ComputeBond({"X", 30, 10, 3, 2006, 20}, IterationMode::Eliminated, 5);
    ASSERT_TRUE(results.has_value());
    EXPECT_EQ(results->yieldIter, 0);
    // By hand: (15 + 90/20) * (1/10 + 20/1910) * 100 = 19.5 * 0.11047120 * 100.
    EXPECT_NEAR(results->yieldApprox, 215.41885, 1e-4);
}

TEST(BondYield, FiguresWithoutAFiniteResultGiveNone)
{
    struct Case {
        const char* what;
        BondEntry bond;
        double savingsRate;
    };
    const Case kCases[] = {
        {"price 0", {"P", 8, 0, 3, 2001, 10}, 5},
        {"negative price", {"P", 8, -5, 3, 2001, 10}, 5},
        {"price below half the coupon", {"P", 30, 10, 3, 2006, 20}, 5},
        {"savings rate 0", {"S", 8, 100, 3, 2001, 10}, 0},
        {"savings rate of -200 %", {"S", 8, 100, 3, 2001, 10}, -200},
        {"coupon that makes the growth negative", {"C", -100, 100, 3, 2001, 10}, 5},
        {"one half-year", {"T", 8, 100, 9, 1996, 1}, 5},
        {"over a century", {"T", 8, 100, 3, 2097, 202}, 5},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ComputeBond(c.bond, IterationMode::Standard, c.savingsRate).has_value());
    }
}

}  // namespace
}  // namespace tallowmere
