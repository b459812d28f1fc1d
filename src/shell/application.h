// One run of the program: the context, the command table and the entry points
// the window system calls (start-up, menu commands, mouse buttons, repaint).
// Each entry point runs its operation to the end; a CommandError (or any other
// error the system raises) abandons the operation with a message on the main
// window.
#pragma once

#include <string>
#include <vector>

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
    void start();
    // False when the command did not run: not in the table, greyed, or the
    // program has ended.
    bool command(int number);
    void leftClick(int pixelX, int pixelY);
    void rightClick();
    // A repaint in the window system's sense: resize, restore, uncover.
    void repaint();
    // The main window is being closed by the window system.
    void close();
    // A companion program this run started has ended (the launcher tells it).
    // Its hand-off runs as an operation of its own: at once when nothing else
    // runs, else as soon as the operation under way has ended, never inside it.
    void companionEnded(const std::string& program);

    bool ended() const { return m_context.shell.ended; }
    int exitStatus() const { return m_context.shell.exitStatus; }
    Context& context() { return m_context; }
    const CommandTable& commands() const { return m_commands; }

private:
    template <typename Operation>
    void guarded(Operation&& operation);
    template <typename Operation>
    void runGuarded(Operation&& operation);

    Context m_context;
    CommandTable m_commands;
    // How many entry points are running, one inside another (a repaint while a
    // dialog waits); companion ends that came meanwhile wait their turn.
    int m_running = 0;
    std::vector<std::string> m_endedCompanions;
};

}  // namespace tallowmere
