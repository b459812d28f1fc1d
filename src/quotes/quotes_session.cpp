#include "quotes/quotes_session.h"

#include "base/errors.h"
#include "companions/quote_import.h"

namespace tallowmere {

QuotesSession::QuotesSession(const std::string& home)
    : m_ctx(Ports{m_backend.screen, m_backend.textWindow, m_backend.dialogs, m_backend.menu, m_clock,
                  m_backend.printer, m_backend.serialPort, m_backend.launcher, m_backend.help, m_backend.desktop,
                  m_backend.systemInfo})
{
    OpenQuotesHome(m_ctx, home);
}

const QuotesPlan& QuotesSession::plan(const std::string& priceFile)
{
    m_plan.reset();
    m_plan = PlanQuotes(m_ctx, priceFile);
    return *m_plan;
}

void QuotesSession::write()
{
    if (!m_plan)
        throw CommandError("No price file has been read.");
    WriteQuotes(m_ctx, *m_plan);
}

std::string QuotesSession::reportPath() const
{
    return QuoteReportPath(m_ctx);
}

}  // namespace tallowmere
