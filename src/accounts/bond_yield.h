// The arithmetic of the bond yield calculator: the half-years to maturity, the
// stepped yield to maturity, the approximate and reinvestment yields, duration
// and price sensitivity of one bond. Plain functions over plain data; it draws
// and asks nothing.
#pragma once

#include <optional>
#include <string>

namespace tallowmere {

// The choice of "Moody's iteration" in the settings dialog.
enum class IterationMode { Standard = 1, HighPrecision = 2, Eliminated = 3 };

inline constexpr int kBondTableSize = 100;
// A bond needs at least two half-years to maturity to be computed.
inline constexpr double kFewestPeriods = 2;
// A century of half-years. Two-digit years never get past it; a longer time can
// only come from a mistyped year and would keep the iteration busy for minutes.
inline constexpr double kMostPeriods = 200;
// The stepped yield gives up at 1000 %: the column shows at most 999.999, and a
// bond priced below half its coupon would otherwise never stop the search.
inline constexpr double kYieldCeiling = 10.0;

struct BondEntry {
    std::string name;
    double couponRate = 0;     // percent of face value per year, paid half-yearly
    double price = 0;          // per 100 of face value
    double maturityMonth = 0;  // 1..12
    double maturityYear = 0;   // four digits
    double periods = 0;        // whole half-years to maturity
};

struct BondResults {
    double yieldIter = 0;      // percent
    double yieldApprox = 0;    // percent
    double reinvestYield = 0;  // percent
    double duration = 0;       // years
    double pctChange = 0;      // percent per point of yield
};

// 98 -> 1998, 05 -> 2005, 70 -> 2070, 71 -> 1971.
double FourDigitYear(double typedYear);

// Half-years from today to maturity: the month difference in half-years rounded
// half away from zero, plus two per year.
double PeriodsToMaturity(double maturityMonth, double maturityYear, int currentMonth, int currentYear);

// The price the stepped search compares with: every coupon discounted one
// half-year less than a plain present value, the face value over all n.
double ModelPrice(double couponRate, double periods, double yield);

// Steps the yield up from 1 % (by 0.001, or 0.0001 in high precision) until the
// model price no longer exceeds the market price; percent. Empty when the search
// would pass kYieldCeiling. Eliminated gives 0.
std::optional<double> IterateYield(double couponRate, double price, double periods, IterationMode mode);

// All results of a bond with at least kFewestPeriods half-years. Empty when the
// figures give no finite result (a price of 0 or less, a yield beyond the
// ceiling, a savings rate of -200 % or less, a coupon that makes the discounted
// value vanish).
std::optional<BondResults> ComputeBond(const BondEntry& bond, IterationMode mode, double savingsRate);

}  // namespace tallowmere
