/*
 * Reads typed texts as numbers for the calculators and returns empty after any refusal, so callers
 * need only test the result. ReadWholeNumber builds on ReadNumber and adds its own refusal for
 * fractions and for sizes past two billion.
 */
#include "reports/entry_checks.h"

#include <cmath>

#include "base/context.h"
#include "base/numbers.h"
#include "base/screen_text.h"
#include "base/timing.h"

namespace tallowmere {

void RefuseEntry(Context& ctx, std::string_view message)
{
    Beep(ctx);
    Beep(ctx);
    ClearScreen(ctx);
    ShowText(ctx, message, 50, 30, 2);
}

void RefuseNumber(Context& ctx)
{
    ctx.shell.errorFlag = 1;
    RefuseEntry(ctx, kInvalidNumberMessage);
}

std::optional<double> ReadNumber(Context& ctx, std::string_view text)
{
    const double value = CheckNumber(ctx, text);
    // CheckNumber reports a bad text through the error flag, not through its result, so the flag
    // is read right after the call.
    if (ctx.shell.errorFlag != 0)
        return std::nullopt;
    return value;
}

std::optional<double> ReadWholeNumber(Context& ctx, std::string_view text)
{
    const std::optional<double> value = ReadNumber(ctx, text);
    if (!value)
        return std::nullopt;
    // Kept within 32 bits so that callers may count with it.
    if (std::trunc(*value) != *value || std::fabs(*value) > 2'000'000'000) {
        RefuseNumber(ctx);
        return std::nullopt;
    }
    return value;
}

}  // namespace tallowmere
