#include "base/value_ranges.h"

#include <cmath>

#include "base/context.h"
#include "base/numbers.h"
#include "base/screen_text.h"
#include "base/timing.h"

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

double CheckValue(Context& ctx, std::string_view text, ValueKind kind)
{
    const double value = CheckNumber(ctx, text);
    if (ctx.shell.errorFlag != 0 || InValueRange(kind, value))
        return value;
    Beep(ctx);
    Beep(ctx);
    ClearScreen(ctx);
    ShowText(ctx, "Invalid number was entered. Re-enter the sequence.", 50, 30, 2);
    // The whole entry is refused, not one character of it.
    ctx.shell.errorFlag = 1;
    return 0;
}

}  // namespace tallowmere
