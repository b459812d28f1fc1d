// What the account screens do when another program (plots, quotes, the
// statement importer) has changed the data files while funds shows them: the
// account screen on show is drawn again from the files when its figures no
// longer match them. It never writes; the window tells the application when
// files of the home changed (Application::dataFilesChanged).
#pragma once

#include "storage/set_code.h"

namespace tallowmere {

struct Context;
struct AccountSet;

// Whether two readings of a set show the same: the same accounts in the same
// places with the same figures, dates and last update.
bool SameFigures(const AccountSet& shown, const AccountSet& now);

// Draws the account screen of the set again, read afresh from its files, and
// makes the set the current one.
void RedrawAccountSet(Context& ctx, SetCode setCode);

// When the list on screen is an account screen whose set no longer reads as it
// was drawn, draws it again. Anything else on screen is left alone: the next
// command reads the files anyway.
void ShowOutsideChanges(Context& ctx);

}  // namespace tallowmere
