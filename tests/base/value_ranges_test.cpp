#include "base/value_ranges.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/scripted_context.h"

namespace tallowmere {
namespace {

using testing::ScriptedContext;

bool Shows(const ScriptedContext& scripted, const std::string& text)
{
    for (const TextItem& item : scripted.texts()) {
        if (item.text == text)
            return true;
    }
    return false;
}

TEST(ValueRanges, RefusesWhatNoHouseholdHolds)
{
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

TEST(ValueRanges, OutOfRangeTakesTheInvalidNumberPath)
{
    ScriptedContext scripted;
    Context& ctx = scripted.ctx;
    EXPECT_DOUBLE_EQ(CheckValue(ctx, "12.5", ValueKind::Price), 12.5);
    EXPECT_EQ(ctx.shell.errorFlag, 0);

    CheckValue(ctx, "1e13", ValueKind::Price);
    EXPECT_NE(ctx.shell.errorFlag, 0);
    EXPECT_TRUE(Shows(scripted, "Invalid number was entered. Re-enter the sequence."));

    CheckValue(ctx, "4x", ValueKind::Quantity);
    EXPECT_EQ(ctx.shell.errorFlag, 2);
}

}  // namespace
}  // namespace tallowmere
