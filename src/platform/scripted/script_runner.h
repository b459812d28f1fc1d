// The headless runner: reads a script of settings, actions, queued answers and
// dumps, runs the whole program against the scripted backend and prints what
// the dumps ask for. The protocol is described in docs/scripting.md.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/display_list.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "platform/system_info.h"
#include "platform/text_buffer.h"

namespace tallowmere {

// Renders pictures of the windows for the snapshot lines; the Qt backend gives
// one that uses the same painting code as the real windows.
class SnapshotRenderer {
public:
    virtual ~SnapshotRenderer() = default;
    virtual bool renderScreen(const std::string& path, const DisplayList& items, ClientSize size) = 0;
    virtual bool renderTextWindow(const std::string& path, const TextBuffer& buffer) = 0;
};

struct ScriptOptions {
    std::string scriptPath;
    std::string home;
    std::vector<std::string> arguments;
    std::string executableDirectory;
    SnapshotRenderer* snapshots = nullptr;
    // Makes the real printer output; with TALLOWMERE_PRN set in the script's
    // environment, what the program prints also goes through it to that file.
    std::function<std::unique_ptr<Printer>(const SystemInfo&)> makePrinter;
    // Runs just before start-up, with the run's dialogs (answered from the
    // script); a text it returns ends the run there with status 1 and that text.
    std::function<std::string(Dialogs&)> beforeStartup;
};

// Exit status: 0 every line ran and no answer is left over; 2 a protocol fault
// (malformed line, missing or unfitting answer, answers left); 1 the program
// itself stopped on an error.
int RunScript(const ScriptOptions& options, std::ostream& out, std::ostream& err);

// Splits a script line into tokens: blanks separate, "#" starts a comment, and
// double quotes group blanks into a token (\" and \\ inside quotes).
std::vector<std::string> TokenizeScriptLine(const std::string& line, bool& wellFormed);

}  // namespace tallowmere
