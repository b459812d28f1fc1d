#include "base/value_ranges.h"

#include <cmath>

#include "base/numbers.h"

namespace tallowmere {

bool InValueRange(ValueKind kind, double value)
{
    if (!std::isfinite(value))
        return false;
    switch (kind) {
    case ValueKind::Price:
        return value >= 0 && value <= 10'000'000;
    case ValueKind::Quantity:
        return std::fabs(value) <= 1'000'000'000;
    case ValueKind::Yield:
    case ValueKind::BankRate:
        return value > -100 && value <= 1'000;
    }
    return false;
}

std::optional<double> CheckValue(std::string_view text, ValueKind kind)
{
    const auto value = CheckNumber(text);
    if (!value || !InValueRange(kind, *value))
        return std::nullopt;
    return value;
}

}  // namespace tallowmere
