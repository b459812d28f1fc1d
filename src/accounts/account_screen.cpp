/*
 * Builds the cells of the account list screens and their printed copy. Numbers and money amounts a
 * column cannot hold become a red marker, both on screen and in print, and text is printed
 * right-aligned. AccountListScreen keeps its own copy of the account set and passes a click on a
 * row to the value change, unless the set's holdings file is gone. PrintListCopy writes the
 * printed form of a list only while the printer switch is on.
 */
#include "accounts/account_screen.h"

#include <cmath>

#include "accounts/screen_parts.h"
#include "accounts/value_change.h"
#include "view/context.h"
#include "base/numbers.h"
#include "view/printer_output.h"
#include "base/utf8_text.h"
#include "storage/file_access.h"

namespace tallowmere {

namespace {

// FormatMoney's own limit lies far above this; the screens' money column holds
// 13 characters, which a thousand billion still fits.
constexpr double kLargestShownAmount = 1e12;

}  // namespace

AccountListScreen::AccountListScreen(PickMode mode, double top, double pitch, std::vector<ListColumn> columns,
                                     AccountSet set)
    : ListScreen(mode, 0, top, pitch, 1, std::move(columns))
    , m_set(std::move(set))
{
}

void AccountListScreen::pick(Context& ctx, const ListPick& pick)
{
    // A set whose holdings file went away since the screen was drawn is not
    // written back from what the screen still shows.
    if (FileMissing(ctx.home(), m_set.files.holdingsFile))
        return;
    // Rows count from 1, so a pick outside 1..rowCount changes nothing.
    if (pick.row >= 1 && pick.row <= rowCount())
        ChangeValueByClick(ctx, *this, pick);
}

bool ShowableAmount(double amount)
{
    // NaN and the infinities fail isfinite. The bound holds for either sign: -1e12 is shown, while
    // 2e12 gives the marker.
    return std::isfinite(amount) && std::fabs(amount) <= kLargestShownAmount;
}

std::string TotalText(const Context& ctx, double total)
{
    return ShowableAmount(total) ? MoneyText(ctx, total) : ValueMarker(13);
}

ListCell NumberCell(double value, ValueKind kind, int width, int printWidth, int decimals)
{
    // Both the screen text and the printed text become the marker, each in its own width, and the
    // cell turns red.
    if (!InValueRange(kind, value))
        return {ValueMarker(width), ValueMarker(printWidth), kRed};
    return {FormatFixed(value, width, decimals), FormatFixed(value, printWidth, decimals), kBlack};
}

ListCell MoneyCell(const Context& ctx, double amount, int printWidth, int printDecimals)
{
    // The screen side always takes 13 characters here, whatever printWidth is.
    if (!ShowableAmount(amount))
        return {ValueMarker(13), ValueMarker(printWidth), kRed};
    return {MoneyText(ctx, amount), FormatFixed(amount, printWidth, printDecimals), kBlack};
}

ListCell TextCell(std::string_view text, int printWidth)
{
    return {std::string(text), PadLeftToCharacters(text, static_cast<std::size_t>(printWidth)), kBlack};
}

void PrintListCopy(Context& ctx, std::string_view title, std::initializer_list<std::string_view> headings,
                   const ListScreen& screen)
{
    if (ctx.shell.printerSwitch != PrinterSwitch::On)
        return;
    // The order is fixed: title, blank line, headings, blank line, rows, then the form feed that
    // ends the page.
    PrintLine(ctx, title);
    PrintLine(ctx, " ");
    for (std::string_view heading : headings)
        PrintLine(ctx, heading);
    PrintLine(ctx, " ");
    for (const std::string& line : screen.printedRows())
        PrintLine(ctx, line);
    PrintFormFeed(ctx);
}

}  // namespace tallowmere
