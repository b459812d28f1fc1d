/*
 * Checks typed values against the range of their kind and puts refusals into words. CheckValue
 * chains CheckNumber's reading with InValueRange, so a text is accepted only when it reads as a
 * number and lies within its kind's range.
 */
#include "base/value_ranges.h"

#include <charconv>
#include <cmath>

#include "base/numbers.h"

namespace tallowmere {

bool InValueRange(ValueKind kind, double value)
{
    // NaN and the infinities fail every kind before any range test.
    if (!std::isfinite(value))
        return false;
    switch (kind) {
    case ValueKind::Price:
        return value >= 0 && value <= 10'000'000;
    case ValueKind::Quantity:
    case ValueKind::Amount:
        return std::fabs(value) <= 1'000'000'000;
    case ValueKind::Yield:
    case ValueKind::BankRate:
        // The bounds are asymmetric: -100 itself is refused, while exactly 1000 is accepted.
        return value > -100 && value <= 1'000;
    }
    return false;
}

std::string ValueRangeText(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Price:
        return "a price from 0 to 10000000";
    case ValueKind::Quantity:
        return "a quantity from -1000000000 to 1000000000";
    case ValueKind::Yield:
        return "a yield above -100 and at most 1000 percent";
    case ValueKind::BankRate:
        return "a bank rate above -100 and at most 1000 percent";
    case ValueKind::Amount:
        return "an amount from -1000000000 to 1000000000";
    }
    return {};
}

std::string OutOfRangeText(ValueKind kind, double value)
{
    char text[64];
    // With no format given, to_chars writes the shortest text that reads back to the same double,
    // such as 1e+308; 64 bytes holds any double.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr) + " is outside " + ValueRangeText(kind);
}

std::optional<double> CheckValue(std::string_view text, ValueKind kind)
{
    const auto value = CheckNumber(text);
    if (!value || !InValueRange(kind, *value))
        return std::nullopt;
    return value;
}

}  // namespace tallowmere
