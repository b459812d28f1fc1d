// The left mouse button: turns a click on the main window into a pick from the
// list on screen (a row, and on account screens a value column) and starts what
// that list's pick does. Before any portfolio is opened it only shows where to
// start.
#pragma once

#include <array>

namespace tallowmere {

struct Context;

// (pixelX, pixelY) is the pointer in client pixels.
void HandleLeftClick(Context& ctx, int pixelX, int pixelY);

// The screen scale taken when the window is first used: client size and the
// large-screen flag (wider than 900 and taller than 560 pixels).
void MeasureScreenScale(Context& ctx);

// Where the rows and value columns of a list lie, in logical units.
struct PickGeometry {
    std::array<int, 4> columns{};  // c1..c4: column k lies between c(k) and c(k + 1)
    double pitch = 40;
    int top = 120;
};
PickGeometry GeometryFor(int pickMode, bool largeScreen);

// The row a click at pixel height `pixelY` falls on, or nothing between rows:
// T = Round(2 * 714 * (y + pitch / 8) / (pitch * H)); odd T >= 0 is row
// (T - 1) / 2 - 3, anything else lies between rows T div 2 - 3 and the next.
struct RowPick {
    bool onRow = false;
    int row = 0;
};
RowPick RowAt(double pixelY, double pitch, double clientHeight);

}  // namespace tallowmere
