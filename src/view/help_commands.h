// The help topics of the screens and the commands that open help.
#pragma once

#include <string>

#include "view/screen_codes.h"

namespace tallowmere {

struct Context;
class CommandTable;

// Help contents, search and help on help.
void AddHelpCommands(CommandTable& table);

// The help keyword of a screen state; empty for states that open nothing.
std::string HelpTopicForScreen(ScreenState screen);

// Opens the topic of the current screen (the contents for state 0).
void ShowContextHelp(Context& ctx);

}  // namespace tallowmere
