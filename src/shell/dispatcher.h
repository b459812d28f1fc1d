// The left mouse button: turns a click on the main window into a pick from the
// list on screen and hands it to that list, which knows where its rows and
// columns lie and what a pick does. Before any portfolio is opened it only shows
// where to start. Rows picked with the keyboard take the same way.
#pragma once

namespace tallowmere {

struct Context;

// (pixelX, pixelY) is the pointer in client pixels.
void HandleLeftClick(Context& ctx, int pixelX, int pixelY);
// A row of the list on screen picked without the mouse (the keyboard): row
// from 1, its pickable column from 1, or 0 for none. A row the list does not
// have picks nothing.
void PickListRow(Context& ctx, int row, int column);

// Where to start, on the first screen and at a click before any portfolio is
// opened: the exclamation icon and the hint to open portfolio 1.
void ShowStartHint(Context& ctx);

// The screen scale taken when the window is first used: client size and the
// large-screen flag (wider than 900 and taller than 560 pixels).
void MeasureScreenScale(Context& ctx);

}  // namespace tallowmere
