// The shell's own commands: the About box and the end of the program.
#pragma once

namespace tallowmere {

struct Context;

void ShowAbout(Context& ctx);
// Command 920: restores the window colour, closes help and ends the program.
void ExitProgram(Context& ctx);
// What every end of the main window does, however it is closed.
void EndMainWindow(Context& ctx);

}  // namespace tallowmere
