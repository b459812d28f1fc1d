/*
 * Wraps the base readers of typed numbers and dates. Each returns the reader's result unchanged,
 * but when it is empty it first shows the matching refusal. The refusals differ in the bells they
 * ring and the windows they clear.
 */
#include "view/entry.h"

#include <cmath>

#include "base/dates.h"
#include "base/numbers.h"
#include "view/context.h"
#include "view/screen_text.h"
#include "view/timing.h"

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
    RefuseEntry(ctx, kInvalidNumberMessage);
}

void RefuseDate(Context& ctx)
{
    ctx.ports.textWindow.clear();
    ctx.ports.screen.bringToTop();
    ClearScreen(ctx);
    ShowText(ctx, kIncorrectDateMessage, 50, 30, 2);
}

void ShowDirectoryNotFound(Context& ctx, const std::string& path)
{
    ctx.ports.screen.bringToTop();
    ClearScreen(ctx);
    Beep(ctx);
    Beep(ctx);
    ShowIcon(ctx, 50, 200, IconKind::Exclamation);
    ShowText(ctx, "Directory " + path + " not found.", 100, 200, 2);
}

std::optional<double> EnteredNumber(Context& ctx, std::string_view text)
{
    const auto value = CheckNumber(text);
    if (!value)
        RefuseNumber(ctx);
    return value;
}

std::optional<double> EnteredValue(Context& ctx, std::string_view text, ValueKind kind)
{
    const auto value = CheckValue(text, kind);
    if (!value)
        RefuseNumber(ctx);
    return value;
}

std::optional<double> EnteredWholeNumber(Context& ctx, std::string_view text)
{
    const auto value = CheckNumber(text);
    // Kept within 32 bits so that callers may count with it.
    if (!value || std::trunc(*value) != *value || std::fabs(*value) > 2'000'000'000) {
        RefuseNumber(ctx);
        return std::nullopt;
    }
    return value;
}

std::optional<int> EnteredDateAge(Context& ctx, std::string_view date)
{
    // The age is counted from the clock's current reading, so the same typed date gives a larger
    // age on a later day.
    const auto age = DateAge(date, ctx.ports.clock.now());
    if (!age)
        RefuseDate(ctx);
    return age;
}

}  // namespace tallowmere
