/*
 * Runs every entry point through operate or guarded, so that errors become messages on the main
 * window. m_running counts nested entry points. A companion's end or a file change that arrives
 * while the count is above zero is queued and replayed by guarded once the count is back to zero.
 * operate adds the status-bar report, but only for the outermost operation.
 */
#include "shell/application.h"

#include "shell/dispatcher.h"
#include "shell/menu_state.h"
#include "accounts/outside_changes.h"
#include "base/errors.h"
#include "view/help_commands.h"
#include "view/repaint.h"
#include "view/screen_text.h"
#include "companions/companion_launch.h"
#include "shell/shell_commands.h"
#include "shell/startup.h"
#include "shell/window_status_report.h"

namespace tallowmere {

// m_commands is built from m_states here, which depends on m_states being declared before
// m_commands.
Application::Application(Ports ports, LaunchOptions options)
    : m_context(ports)
    , m_commands(BuildCommandTable(m_states))
{
    m_context.shell.arguments = std::move(options.arguments);
    m_context.shell.executableDirectory = std::move(options.executableDirectory);
    m_context.shell.givenHome = std::move(options.home);
    // The observer captures this; the destructor clears it so no call reaches a destroyed
    // Application.
    m_context.ports.launcher.setEndObserver([this](const std::string& program) { companionEnded(program); });
}

Application::~Application()
{
    m_context.ports.launcher.setEndObserver({});
}

template <typename Operation>
void Application::operate(const std::string& name, Operation&& operation)
{
    if (ended())
        return;
    // An operation started while another waits (help from the menu) is part
    // of the one under way for the status bar.
    const bool outermost = m_running == 0;
    const int before = ShownPortfolio(m_context);
    if (outermost)
        m_context.ports.screen.showStatus(DescribeWindow(m_context, name, m_notice));
    guarded(operation);
    if (!outermost || ended())
        return;
    // The portfolio summaries, the budget and the quote import open portfolio
    // 1 for their own work and leave it open: the user is told at once.
    m_notice = PortfolioChangeNotice(before, ShownPortfolio(m_context));
    m_context.ports.screen.showStatus(DescribeWindow(m_context, {}, m_notice));
}

template <typename Operation>
void Application::guarded(Operation&& operation)
{
    if (ended())
        return;
    // Counted down however the operation ends; a script's protocol error
    // passes through to the runner.
    struct Running {
        int& count;
        ~Running() { --count; }
    };
    ++m_running;
    {
        Running running{m_running};
        runGuarded(operation);
    }
    // Only when the count is back to zero does guarded refresh the menu and replay deferred work.
    // It replays one queued companion end per pass; that call makes its own guarded pass, which
    // takes the next one.
    if (m_running == 0 && !ended())
        UpdateMenu(m_context, m_commands, m_states.telephone, m_states.companions);
    if (m_running == 0 && !m_endedCompanions.empty()) {
        // Copied before the erase, because a reference to the front element would not survive it.
        const std::string program = m_endedCompanions.front();
        m_endedCompanions.erase(m_endedCompanions.begin());
        companionEnded(program);
    }
    if (m_running == 0 && m_filesChanged) {
        // Cleared before the call so the replay does not find the flag still set.
        m_filesChanged = false;
        dataFilesChanged();
    }
}

template <typename Operation>
void Application::runGuarded(Operation&& operation)
{
    try {
        operation();
    } catch (const CommandError& error) {
        ShowCommandProblem(m_context, error.what());
    } catch (const std::exception& error) {
        // Anything else the system refused (memory, a file system call) ends the
        // command as well, never the program.
        ShowCommandProblem(m_context, std::string("The command could not be completed: ") + error.what());
    }
}

void Application::start(StartupPace pace)
{
    const bool firstScreenFirst = pace == StartupPace::FirstScreenFirst;
    operate("Start", [&] {
        RunStartup(m_context, m_states.telephone, firstScreenFirst ? StartupPart::FirstScreen : StartupPart::Whole);
        // The first screen says where to start without waiting for a click.
        if (!ended())
            ShowStartHint(m_context);
    });
    // Stays false if the program ended during the first part, so finishStartup then does nothing.
    m_startupPending = firstScreenFirst && !ended();
}

void Application::finishStartup()
{
    if (!m_startupPending)
        return;
    // Cleared first, so an entry point reached during the rest of start-up cannot run it a second
    // time.
    m_startupPending = false;
    guarded([&] { RunStartup(m_context, m_states.telephone, StartupPart::Rest); });
}

bool Application::command(int number)
{
    finishStartup();
    const CommandFunction* found = m_commands.find(number);
    // Checked after finishStartup, which may itself end the program.
    if (ended() || found == nullptr || !m_context.ports.menu.isEnabled(number))
        return false;
    operate(CommandName(number), [&] { (*found)(m_context); });
    return true;
}

void Application::leftClick(int pixelX, int pixelY)
{
    finishStartup();
    operate("Pick on the screen", [&] { HandleLeftClick(m_context, pixelX, pixelY); });
}

void Application::rightClick()
{
    finishStartup();
    operate("Help", [&] { ShowContextHelp(m_context); });
}

void Application::commandHelp(int number)
{
    const std::string topic = m_commands.helpTopic(number);
    // Uses guarded without operate, so the status bar is left alone and the help can open inside
    // an operation that waits.
    guarded([&] {
        if (topic.empty())
            m_context.ports.help.showContents();
        else
            m_context.ports.help.showTopic(topic);
    });
}

void Application::pickRow(int row, int column)
{
    finishStartup();
    operate("Pick on the screen", [&] { PickListRow(m_context, row, column); });
}

void Application::repaint()
{
    guarded([&] { Repaint(m_context); });
}

void Application::close()
{
    EndMainWindow(m_context, m_states.telephone);
}

void Application::dataFilesChanged()
{
    if (m_running > 0) {
        m_filesChanged = true;
        return;
    }
    guarded([&] { ShowOutsideChanges(m_context); });
}

void Application::companionEnded(const std::string& program)
{
    finishStartup();
    if (m_running > 0) {
        m_endedCompanions.push_back(program);
        return;
    }
    // Named after the text following the last '/': "tools/budget" gives "Hand-off from budget".
    // With no '/', npos + 1 wraps to 0 and the whole name is used.
    operate("Hand-off from " + program.substr(program.find_last_of('/') + 1),
            [&] { CompanionEnded(m_context, m_states.companions, program); });
}

}  // namespace tallowmere
