// The real program: the Qt windows and services wired to one Application, and
// the event loop.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QApplication;

namespace tallowmere {

class Application;
class Dialogs;
class QtBackend;

struct ProgramOptions {
    std::string home;
    std::vector<std::string> arguments;
    // Ends the program as soon as the main window has been painted once.
    bool benchStartup = false;
    // Runs just before start-up with the window's dialogs; a text it returns
    // ends the program with status 1 (the text on standard error).
    std::function<std::string(Dialogs&)> beforeStartup;
};

// Builds the menu bar and connects the windows' commands, clicks and repaints
// to the application; at most one operation runs at a time.
void ConnectWindows(QtBackend& backend, Application& program);

int RunProgram(QApplication& application, const ProgramOptions& options);

// The problem that stopped start-up, in a box the user closes before the
// program ends.
void ShowStartupProblem(QApplication& application, const std::string& problem);

}  // namespace tallowmere
