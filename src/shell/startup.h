// The start-up work done while the main window is built, up to the moment it
// waits for the first command.
#pragma once

namespace tallowmere {

struct Context;

void RunStartup(Context& ctx);

}  // namespace tallowmere
