/*
 * Draws on the main window by building display items in logical coordinates. Each item is
 * converted to pixels using the client size that MeasureClient stored, then handed to the screen
 * port. Text takes its colour and background from the shell state, so ShowTextIn sets the colour,
 * draws, and resets the colour to black. ClearScreen also drops the list screen, so a list that is
 * gone answers no click. The busy box, the not-available and problem screens and the date line are
 * all built from these same steps.
 */
#include "view/screen_text.h"

#include <cmath>

#include "view/context.h"
#include "base/dates.h"
#include "view/list_screen.h"
#include "view/timing.h"

namespace tallowmere {

PixelPoint LogicalToPixel(const Context& ctx, int x, int y)
{
    // The arithmetic is done in double and rounded to the nearest pixel. In a client area 2048
    // wide, logical x 500 lands at pixel 1000.
    return {static_cast<int>(std::round(x * ctx.shell.clientWidth / kLogicalWidth)),
            static_cast<int>(std::round(y * ctx.shell.clientHeight / kLogicalHeight))};
}

FontRequest FontForClass(int sizeClass, bool largeScreen)
{
    // Size class 2 gets the large font, and every other value, 1 included, gets the small one.
    if (largeScreen)
        return sizeClass == 2 ? FontRequest{"Helvetica", 12, 800} : FontRequest{"Courier New", 11, 800};
    return sizeClass == 2 ? FontRequest{"Courier New", 10, 800} : FontRequest{"Courier New", 9, 800};
}

void SetTextColour(Context& ctx, Colour colour)
{
    ctx.shell.textColour = colour;
}

void ShowText(Context& ctx, std::string_view text, int x, int y, int sizeClass)
{
    TextItem item;
    item.logicalX = x;
    item.logicalY = y;
    const PixelPoint pixel = LogicalToPixel(ctx, x, y);
    item.pixelX = pixel.x;
    item.pixelY = pixel.y;
    item.sizeClass = sizeClass;
    item.font = FontForClass(sizeClass, ctx.shell.largeScreen);
    item.colour = ctx.shell.textColour;
    item.background = ctx.shell.textBackground;
    // Text longer than 255 characters is cut to its first 255.
    item.text = std::string(text.substr(0, 255));
    ctx.ports.screen.drawText(item);
}

void ShowTextIn(Context& ctx, Colour colour, std::string_view text, int x, int y, int sizeClass)
{
    SetTextColour(ctx, colour);
    ShowText(ctx, text, x, y, sizeClass);
    SetTextColour(ctx, kBlack);
}

void ShowIcon(Context& ctx, int x, int y, IconKind icon)
{
    const PixelPoint pixel = LogicalToPixel(ctx, x, y);
    ctx.ports.screen.drawIcon({x, y, pixel.x, pixel.y, icon});
}

void ClearScreen(Context& ctx)
{
    ctx.ports.screen.clear();
    // A list that is no longer shown cannot be picked: a click hits what the user sees.
    SetListScreen(ctx, nullptr);
}

void MeasureClient(Context& ctx)
{
    const ClientSize size = ctx.ports.screen.clientSize();
    ctx.shell.clientWidth = size.width;
    ctx.shell.clientHeight = size.height;
}

void ShowNotAvailable(Context& ctx)
{
    // The window is brought to the front before it is cleared, so the message is seen.
    ctx.ports.screen.bringToTop();
    ClearScreen(ctx);
    ShowIcon(ctx, 50, 50, IconKind::Exclamation);
    ShowTextIn(ctx, kRed, "This option is not available for this group of funds.", 50, 100, 2);
    Beep(ctx);
}

void ShowBusy(Context& ctx, std::string_view word, bool on)
{
    const bool large = ctx.shell.largeScreen;
    // The box corners depend on the screen size. The label stays empty unless the box is being
    // switched on.
    BoxItem box = large ? BoxItem{480, 20, 590, 60, kCyan, {}} : BoxItem{300, 10, 360, 40, kCyan, {}};
    std::string shown(word);
    if (on) {
        // While busy, the mouse is captured and the hourglass is shown. Switching off releases
        // both.
        ctx.ports.screen.captureMouse(true);
        box.fill = kGreen;
        box.label = shown;
        ctx.ports.screen.drawBox(box);
        ctx.ports.screen.setPointer(PointerShape::Hourglass);
    } else {
        ctx.ports.screen.captureMouse(false);
        // On switching off, the word is overwritten with blanks: 7 on the large screen, 4
        // otherwise. This happens after a half-second pause.
        shown = std::string(large ? 7 : 4, ' ');
        Pause(ctx, 50, PauseDisplay::Off);
        box.fill = kCyan;
        ctx.ports.screen.drawBox(box);
        ctx.ports.screen.setPointer(PointerShape::Arrow);
    }
    // The word is drawn at (490, 30) on both screen sizes.
    ShowTextIn(ctx, kRed, shown, 490, 30, 1);
}

void ShowDateTime(Context& ctx)
{
    const ClockReading now = ctx.ports.clock.now();
    const int shortYear = now.year % 100;
    // Two-digit years from 0 to 60 are put in the 2000s and 61 to 99 in the 1900s. A year of 96
    // gives "1996", and 5 gives "2005". A day below 10 is padded with a leading blank.
    const std::string century = shortYear <= 60 ? "20" : "19";
    const std::string day = now.day < 10 ? " " + std::to_string(now.day) : std::to_string(now.day);
    const std::string year = century + (shortYear < 10 ? "0" : "") + std::to_string(shortYear);
    // Dec  5, 1996
    const std::string line = std::string("Date: ") + MonthName(now.month) + " " + day + ", " + year;
    ShowText(ctx, line, 750, 5, 2);
    if (ctx.shell.printerSwitch == PrinterSwitch::On) {
        // The date line goes straight to the printer port with a nine-blank indent, not through
        // PrintLine.
        ctx.ports.printer.write("         " + line + "\r\n");
    }
}

void ShowCommandProblem(Context& ctx, std::string_view message)
{
    // The screen state is reset first, so help and the commands treat the window as blank.
    ctx.shell.screenState = kNoScreen;
    ctx.ports.screen.bringToTop();
    ClearScreen(ctx);
    ShowIcon(ctx, 50, 50, IconKind::Stop);
    ShowTextIn(ctx, kRed, message, 50, 100, 1);
    Beep(ctx);
}

}  // namespace tallowmere
