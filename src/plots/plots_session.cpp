#include "plots/plots_session.h"

#include "config/home_folder.h"

namespace tallowmere {

namespace {

std::string chosenHome(const std::string& given)
{
    const QtSystemInfo system;
    return ResolveDataHome(given, [&system](const std::string& name) { return system.environment(name); });
}

}  // namespace

PlotsSession::PlotsSession(const std::string& home, int portfolio)
    : m_home(chosenHome(home), m_clock)
    , m_opened(OpenPlotsPortfolio(m_home, portfolio))
{
    reload();
}

void PlotsSession::reload()
{
    m_portfolio = LoadPlotPortfolio(m_opened);
}

}  // namespace tallowmere
