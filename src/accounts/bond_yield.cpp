/*
 * Turns a bond's coupon, price and half-years to maturity into its yields, duration and price
 * sensitivity. ComputeBond checks the figures and gets the yield to maturity from IterateYield,
 * which compares the market price with ModelPrice at rising yields. It then discounts the cash
 * flows at the savings rate. Every power goes through RaisedBy with the logarithm taken once per
 * rate, so each base must be positive.
 */
#include "accounts/bond_yield.h"

#include <cmath>

namespace tallowmere {

namespace {

// The calculator raises to powers as e^(exponent * ln base); the callers make
// sure the base is positive.
double RaisedBy(double logBase, double exponent)
{
    return std::exp(exponent * logBase);
}

}  // namespace

double FourDigitYear(double typedYear)
{
    return typedYear <= 70 ? 2000 + typedYear : 1900 + typedYear;
}

double PeriodsToMaturity(double maturityMonth, double maturityYear, int currentMonth, int currentYear)
{
    // std::round rounds halves away from zero: three months ahead is one half-year,
    // three months back is minus one.
    return std::round((maturityMonth - currentMonth) / 6) + 2 * (maturityYear - currentYear);
}

double ModelPrice(double couponRate, double periods, double yield)
{
    const int n = static_cast<int>(periods);
    const double logBase = std::log(1 + yield / 2);
    double price = 0;
    // Coupon k is discounted n - k half-years, so the last coupon is not discounted at all: for n
    // = 2 at 6 %, the price is c/(2·1.03) + c/2 + 100/1.03².
    for (int k = 1; k <= n; ++k)
        price += couponRate / (2 * RaisedBy(logBase, n - k));
    return price + 100 / RaisedBy(logBase, n);
}

std::optional<double> IterateYield(double couponRate, double price, double periods, IterationMode mode)
{
    if (mode == IterationMode::Eliminated)
        return 0.0;
    const double step = mode == IterationMode::HighPrecision ? 0.0001 : 0.001;
    // When the price already covers the model price at 1 %, the loop never runs and 1 % is
    // returned.
    double yield = 0.01;
    while (price < ModelPrice(couponRate, periods, yield)) {
        yield += step;
        // The model price falls as the yield rises, so the loop stops once the price reaches it or
        // the ceiling is passed.
        if (yield >= kYieldCeiling)
            return std::nullopt;
    }
    return 100 * yield;
}

std::optional<BondResults> ComputeBond(const BondEntry& bond, IterationMode mode, double savingsRate)
{
    const double n = bond.periods;
    const double c = bond.couponRate;
    const double halfYearSavings = savingsRate / 200;
    // A zero savings rate is refused because the growth term below divides by it.
    if (n < kFewestPeriods || n > kMostPeriods || bond.price <= 0 || savingsRate == 0 || 1 + halfYearSavings <= 0)
        return std::nullopt;
    const std::optional<double> stepped = IterateYield(c, bond.price, n, mode);
    if (!stepped)
        return std::nullopt;

    BondResults results;
    results.yieldIter = *stepped;

    // Discounted at the savings rate; the last payment carries the full year's
    // coupon with the face value, as the calculator has always counted it.
    const double logSavings = std::log(1 + halfYearSavings);
    const int periods = static_cast<int>(n);
    double value = 0;
    double weighted = 0;
    for (int k = 1; k <= periods - 1; ++k) {
        const double payment = c / (2 * RaisedBy(logSavings, k));
        value += payment;
        weighted += k * payment;
    }
    const double last = (c + 100) / RaisedBy(logSavings, n);
    value += last;
    weighted += n * last;
    if (value == 0)
        return std::nullopt;
    // weighted / value is measured in half-years; halving it gives years.
    results.duration = weighted / value / 2;

    const double growthOfSavings = RaisedBy(logSavings, n) - 1;
    const double growth = (c * growthOfSavings / savingsRate + 1) * (100 / bond.price);
    if (!(growth > 0))
        return std::nullopt;
    // The n-th root of the growth, less one, is the half-year rate; multiplying by 200 gives an
    // annual percent.
    results.reinvestYield = (std::exp(std::log(growth) / n) - 1) * 200;

    results.yieldApprox = (c / 2 + (100 - bond.price) / n) * (1 / bond.price + n / (bond.price + 100 * (n - 1))) * 100;
    const double modifiedDuration = results.duration / (1 + results.yieldApprox / 200);
    constexpr double kOnePointOfYield = 1;
    results.pctChange = modifiedDuration * kOnePointOfYield;

    for (double result : {results.yieldIter, results.yieldApprox, results.reinvestYield, results.duration,
                          results.pctChange}) {
        if (!std::isfinite(result))
            return std::nullopt;
    }
    return results;
}

}  // namespace tallowmere
