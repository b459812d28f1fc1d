// The window's side of one run: the platform services, what the main window
// shows and the state of the window between two commands, and the engine
// objects it shows (the data home and the portfolio the window works on).
// Commands take it; the engine below (storage, configuration, calculations)
// never does: it takes a DataHome or a Portfolio. What a subsystem's commands
// keep between runs (the modem line, the calculators' choices, the companion
// hand-off, the configuration dialog's boxes) is not here: the application owns
// it and gives it to the subsystem's commands. There is no process-wide state,
// so a test makes a fresh one.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ports.h"
#include "storage/data_home.h"
#include "storage/portfolio.h"
#include "view/shell_state.h"

namespace tallowmere {

struct Context {
    explicit Context(Ports ports)
        : ports(ports)
    {
    }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    Ports ports;
    ShellState shell;

    // The data home of the run, once start-up has found it; home() abandons
    // the command (CommandError) before then.
    bool hasHome() const { return m_home != nullptr; }
    DataHome& home();
    const DataHome& home() const;
    // A fresh DataHome on the folder, with the run's clock; the portfolio the
    // window worked on is closed.
    DataHome& useHome(std::string directory);

    // The portfolio the window works on: portfolio 1 from start-up, then the
    // one the user opened. portfolio() abandons the command (CommandError)
    // while there is none.
    bool hasPortfolio() const { return m_portfolio.has_value(); }
    Portfolio& portfolio();
    const Portfolio& portfolio() const;
    // Makes portfolio `number` of the home the one the window works on (no
    // file is read or written; PreparePortfolioFiles does that).
    Portfolio& usePortfolio(int number);
    // 1, 2, 3 or 9; 1 while none is open.
    int portfolioNumber() const { return m_portfolio ? m_portfolio->number() : 1; }

private:
    std::unique_ptr<DataHome> m_home;
    std::optional<Portfolio> m_portfolio;
};

// Abandons the command (CommandError) when no portfolio is open, before it
// draws or asks anything.
void RequireOpenPortfolio(const Context& ctx);

// Makes portfolio `number` the one the window works on and prepares its files
// (PreparePortfolioFiles); any list on the screen belonged to the previous
// portfolio and picks nothing more. When accounts had to be put aside, the
// portfolio is open all the same and CommandError says so.
void OpenPortfolioFiles(Context& ctx, int number);

}  // namespace tallowmere
