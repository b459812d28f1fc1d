#include "plots/plots_session.h"

namespace tallowmere {

PlotsSession::PlotsSession(const std::string& home, int portfolio)
    : m_ctx(Ports{m_backend.screen, m_backend.textWindow, m_backend.dialogs, m_backend.menu, m_clock,
                  m_backend.printer, m_backend.serialPort, m_backend.launcher, m_backend.help, m_backend.desktop,
                  m_backend.systemInfo})
{
    m_ctx.config.programDirectory = home;
    OpenPlotsPortfolio(m_ctx, portfolio);
    reload();
}

void PlotsSession::reload()
{
    m_portfolio = LoadPlotPortfolio(m_ctx);
}

}  // namespace tallowmere
