// Drawing on the main window: text at positions of the logical 1024 x 714 grid
// scaled to the client area, icons, the busy box, the date line, and clearing
// (which forgets everything drawn). Positions are logical unless said otherwise.
#pragma once

#include <string_view>

#include "platform/display_list.h"

namespace tallowmere {

struct Context;

inline constexpr int kLogicalWidth = 1024;
inline constexpr int kLogicalHeight = 714;

struct PixelPoint {
    int x = 0;
    int y = 0;
};
PixelPoint LogicalToPixel(const Context& ctx, int x, int y);

// The font of a size class (1 small, 2 large) for the screen size.
FontRequest FontForClass(int sizeClass, bool largeScreen);

void SetTextColour(Context& ctx, Colour colour);
void ShowText(Context& ctx, std::string_view text, int x, int y, int sizeClass);
// Draws in `colour` and sets the colour back to black.
void ShowTextIn(Context& ctx, Colour colour, std::string_view text, int x, int y, int sizeClass);
void ShowIcon(Context& ctx, int x, int y, IconKind icon);
void ClearScreen(Context& ctx);
void MeasureClient(Context& ctx);
void ShowNotAvailable(Context& ctx);
void ShowBusy(Context& ctx, std::string_view word, bool on);
void ShowDateTime(Context& ctx);
// Shows why a command was abandoned: the stop icon and the message in red.
void ShowCommandProblem(Context& ctx, std::string_view message);

}  // namespace tallowmere
