/*
 * Guards the run's data home and open portfolio: each accessor throws CommandError while its
 * object is absent, so a command that needs one ends with a message. Opening a new home drops the
 * portfolio, which was constructed from the old home.
 */
#include "view/context.h"

#include "base/errors.h"
#include "storage/portfolio_files.h"
#include "view/list_screen.h"

namespace tallowmere {

DataHome& Context::home()
{
    if (!m_home)
        throw CommandError("The program directory is not known; no data file can be used.");
    return *m_home;
}

const DataHome& Context::home() const
{
    if (!m_home)
        throw CommandError("The program directory is not known; no data file can be used.");
    return *m_home;
}

DataHome& Context::useHome(std::string directory)
{
    // The portfolio is reset before the old home is replaced, because it was built from that home.
    m_portfolio.reset();
    m_home = std::make_unique<DataHome>(std::move(directory), ports.clock);
    return *m_home;
}

Portfolio& Context::portfolio()
{
    if (!m_portfolio)
        throw CommandError("No portfolio is open. Open a portfolio from the File menu first.");
    return *m_portfolio;
}

const Portfolio& Context::portfolio() const
{
    if (!m_portfolio)
        throw CommandError("No portfolio is open. Open a portfolio from the File menu first.");
    return *m_portfolio;
}

void RequireOpenPortfolio(const Context& ctx)
{
    // Called only for the CommandError that portfolio() throws when no portfolio is open.
    ctx.portfolio();
}

void OpenPortfolioFiles(Context& ctx, int number)
{
    Portfolio& portfolio = ctx.usePortfolio(number);
    // The list is detached before the files are prepared, so it is already gone if
    // PreparePortfolioFiles throws.
    SetListScreen(ctx, nullptr);
    PreparePortfolioFiles(portfolio);
}

Portfolio& Context::usePortfolio(int number)
{
    // home() throws when no home is known, leaving any current portfolio in place; otherwise
    // emplace replaces the current one.
    return m_portfolio.emplace(home(), number);
}

}  // namespace tallowmere
