// The main window's repaint: the cyan fill, then the quote import when one is
// waiting, then the redraw of the screens that have one, chosen by screenState.
#pragma once

#include <map>

namespace tallowmere {

struct Context;

using RedrawFunction = void (*)(Context&);
// screenState -> the screen's redraw. States without an entry redraw nothing.
using RedrawTable = std::map<int, RedrawFunction>;

const RedrawTable& ScreenRedraws();
// Each subsystem with redrawn screens adds them.
void AddAccountRedraws(RedrawTable& table);

// Fills the window cyan, forgets what was drawn and redraws by screenState.
void Repaint(Context& ctx);

}  // namespace tallowmere
