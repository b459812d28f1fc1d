// The left mouse button: turns a click on the main window into a pick from the
// list on screen and hands it to that list, which knows where its rows and
// columns lie and what a pick does. Before any portfolio is opened it only shows
// where to start.
#pragma once

namespace tallowmere {

struct Context;

// (pixelX, pixelY) is the pointer in client pixels.
void HandleLeftClick(Context& ctx, int pixelX, int pixelY);

// The screen scale taken when the window is first used: client size and the
// large-screen flag (wider than 900 and taller than 560 pixels).
void MeasureScreenScale(Context& ctx);

}  // namespace tallowmere
