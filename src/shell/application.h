// One run of the program: the context, the command table and the entry points
// the window system calls (start-up, menu commands, mouse buttons, a row picked
// with the keyboard, repaint). Each entry point runs its operation to the end;
// a CommandError (or any other error the system raises) abandons the operation
// with a message on the main window. As an operation starts and after it ends,
// the window is told what is open and what runs (Screen::showStatus).
#pragma once

#include <string>
#include <vector>

#include "shell/command_registry.h"
#include "view/commands.h"
#include "view/context.h"

namespace tallowmere {

struct LaunchOptions {
    std::vector<std::string> arguments;  // the program's own arguments (my%demo)
    std::string executableDirectory;
    std::string home;  // the data home; empty: chosen from the environment
};

class Application {
public:
    Application(Ports ports, LaunchOptions options);
    ~Application();
    // The context points at the command table: one application, never copied.
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The work of the main window's construction, then the initial menu state.
    // A window that wants its first screen up sooner starts with
    // StartupPace::FirstScreenFirst and calls finishStartup() once painted;
    // every entry point but repaint and close finishes it first anyway.
    enum class StartupPace { Whole, FirstScreenFirst };
    void start(StartupPace pace = StartupPace::Whole);
    void finishStartup();
    // False when the command did not run: not in the table, greyed, or the
    // program has ended.
    bool command(int number);
    void leftClick(int pixelX, int pixelY);
    void rightClick();
    // F1 on a highlighted menu item: the help topic its command registered
    // (the contents when it has none). Like the help commands it opens beside
    // an operation that waits.
    void commandHelp(int number);
    // Row `row` (from 1) of the list on screen picked from the keyboard, in
    // its pickable column `column` (from 1; 0 for the row as a whole), as a
    // click on that cell would pick it.
    void pickRow(int row, int column);
    // A repaint in the window system's sense: resize, restore, uncover.
    void repaint();
    // The main window is being closed by the window system.
    void close();
    // A companion program this run started has ended (the launcher tells it).
    // Its hand-off runs as an operation of its own: at once when nothing else
    // runs, else as soon as the operation under way has ended, never inside it.
    void companionEnded(const std::string& program);
    // Files of the data home were changed, by this program or by another one
    // beside it (the window watches the home's folders). The account screen on
    // show is drawn again when its files no longer read as it shows them; like
    // a companion's end, this waits for the operation under way to end.
    void dataFilesChanged();

    bool ended() const { return m_context.shell.ended; }
    int exitStatus() const { return m_context.shell.exitStatus; }
    Context& context() { return m_context; }
    const CommandTable& commands() const { return m_commands; }
    // What the subsystems' commands keep between runs.
    SubsystemStates& states() { return m_states; }

private:
    // An operation the user started (or a companion's end): the window shows
    // it as under way while it runs and what it left open when it has ended.
    template <typename Operation>
    void operate(const std::string& name, Operation&& operation);
    template <typename Operation>
    void guarded(Operation&& operation);
    template <typename Operation>
    void runGuarded(Operation&& operation);

    Context m_context;
    SubsystemStates m_states;
    CommandTable m_commands;
    // How many entry points are running, one inside another (a repaint while a
    // dialog waits); companion ends that came meanwhile wait their turn.
    int m_running = 0;
    std::vector<std::string> m_endedCompanions;
    // What the status bar says about the last change of the open portfolio.
    std::string m_notice;
    // A change of the files came while an operation ran.
    bool m_filesChanged = false;
    bool m_startupPending = false;
};

}  // namespace tallowmere
