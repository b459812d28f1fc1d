// The real program: the Qt windows and services wired to one Application, and
// the event loop.
#pragma once

#include <string>
#include <vector>

class QApplication;

namespace tallowmere {

struct ProgramOptions {
    std::string home;
    std::vector<std::string> arguments;
    // Ends the program as soon as the main window has been painted once.
    bool benchStartup = false;
};

int RunProgram(QApplication& application, const ProgramOptions& options);

}  // namespace tallowmere
