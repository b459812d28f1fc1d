// The start-up work done while the main window is built, up to the moment it
// waits for the first command: the data home, the configuration, the work-file
// location, the welcome screen and the selected-group list.
#pragma once

#include "telephone/telephone_state.h"

namespace tallowmere {

struct Context;

// The whole start-up, or one of its two parts: a window shows its first
// screen after the first part and runs the rest (the welcome screen started,
// the configuration saved) once it is painted, before anything else.
enum class StartupPart { Whole, FirstScreen, Rest };

// A missing or malformed funds.cfg, or a home that cannot be written, ends the
// program with status 1: the problem is drawn on the main window and kept in
// ctx.shell.startupProblem, and funds.cfg is left as it was.
void RunStartup(Context& ctx, TelephoneState& telephone, StartupPart part = StartupPart::Whole);

// Resolves and seeds the home and makes it the run's (ctx.home()). A home
// seeded now, or whose seeding or demonstration portfolio an earlier start
// left unfinished, also receives the demonstration portfolio; the seeding
// folder goes only once that is in place.
void PrepareDataHome(Context& ctx);

}  // namespace tallowmere
