// The shell's own commands: the About box and the end of the program.
#pragma once

#include "telephone/telephone_state.h"

namespace tallowmere {

struct Context;
class CommandTable;
struct TelephoneState;

// Help, Exit and About.
void AddShellCommands(CommandTable& table, TelephoneState& telephone);

void ShowAbout(Context& ctx);
// Command 920: restores the window colour, closes help and ends the program.
void ExitProgram(Context& ctx, TelephoneState& telephone);
// What every end of the main window does, however it is closed.
void EndMainWindow(Context& ctx, TelephoneState& telephone);

}  // namespace tallowmere
