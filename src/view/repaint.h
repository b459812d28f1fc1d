// The main window's repaint (a resize, a restore, an uncovered window). What is on
// screen stays as the last command drew it: the window draws the same items again,
// scaled to its new size. A repaint runs no screen procedure; it reads, writes and
// prints nothing, so it is safe at any moment, also while a command waits.
#pragma once

namespace tallowmere {

struct Context;

// Takes the new client size, so that the next click is turned into the grid of
// what the user sees.
void Repaint(Context& ctx);

}  // namespace tallowmere
