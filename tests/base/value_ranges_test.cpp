/*
 * Checks the accepted ranges for prices, quantities, yields and bank rates, and the typed-value
 * check that reads a number and then applies the range. Cases sit just inside and just outside
 * limits such as 1000 and 1000.5 for a yield.
 */
#include "base/value_ranges.h"

#include <gtest/gtest.h>

#include <limits>


namespace tallowmere {
namespace {

TEST(ValueRanges, RefusesWhatNoHouseholdHolds)
{
    // Infinity must be refused as well as large finite values, so an overflowed result cannot pass
    // as a price.
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        ValueKind kind;
        double value;
        bool accepted;
    } cases[] = {
        {ValueKind::Price, 0, true},           {ValueKind::Price, 85.4, true},
        {ValueKind::Price, 1e7, true},         {ValueKind::Price, 1e13, false},
        {ValueKind::Price, -0.01, false},      {ValueKind::Price, infinity, false},
        {ValueKind::Quantity, -250, true},     {ValueKind::Quantity, 1e9, true},
        {ValueKind::Quantity, 1e20, false},    {ValueKind::Quantity, 1e300, false},
        {ValueKind::Yield, -99.99, true},      {ValueKind::Yield, 1000, true},
        {ValueKind::Yield, 1000.5, false},     {ValueKind::BankRate, -100, false},
        {ValueKind::BankRate, -250, false},    {ValueKind::BankRate, 4.25, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(InValueRange(c.kind, c.value), c.accepted);
    }
}

TEST(ValueRanges, CheckValueRefusesANonNumberAndAValueOutOfRange)
{
    EXPECT_EQ(CheckValue("12.5", ValueKind::Price), 12.5);
    // The decimal-comma reading carries through, so "12,50" is read as 12.5 before the range is
    // applied.
    EXPECT_EQ(CheckValue("12,50", ValueKind::Price), 12.5);
    // 1e13 reads as a number but lies above the price range, so no value comes back.
    EXPECT_FALSE(CheckValue("1e13", ValueKind::Price).has_value());
    EXPECT_FALSE(CheckValue("4x", ValueKind::Quantity).has_value());
}

}  // namespace
}  // namespace tallowmere
