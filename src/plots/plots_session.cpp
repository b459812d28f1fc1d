/*
 * Opens the data home and the chosen portfolio in it, then loads that portfolio's plot view.
 */
#include "plots/plots_session.h"

#include "config/home_folder.h"

namespace tallowmere {

PlotsSession::PlotsSession(const std::string& home, int portfolio)
    : m_home(DataHomeFromEnvironment(home), m_clock)
    , m_opened(OpenPlotsPortfolio(m_home, portfolio))
{
    reload();
}

void PlotsSession::reload()
{
    m_portfolio = LoadPlotPortfolio(m_opened);
}

}  // namespace tallowmere
