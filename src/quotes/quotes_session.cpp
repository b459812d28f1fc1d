/*
 * Wraps a data home with funds.cfg loaded and at most one plan, made from the last price file.
 * plan() replaces that plan, and confirm() and write() act on it. Both throw CommandError before
 * any file has been read.
 */
#include "quotes/quotes_session.h"

#include "base/errors.h"
#include "companions/quote_import.h"
#include "config/home_folder.h"

namespace tallowmere {

QuotesSession::QuotesSession(const std::string& home)
    : m_home(DataHomeFromEnvironment(home), m_clock)
{
    LoadConfiguration(m_home);
}

const QuotesPlan& QuotesSession::plan(const std::string& priceFile)
{
    // Cleared first so that, if PlanQuotes throws, no earlier plan survives to be confirmed or
    // written.
    m_plan.reset();
    m_plan = PlanQuotes(m_home, priceFile);
    return *m_plan;
}

void QuotesSession::confirm(std::size_t row, std::optional<double> price)
{
    if (!m_plan)
        throw CommandError("No price file has been read.");
    ConfirmPrice(*m_plan, row, price);
}

void QuotesSession::write()
{
    if (!m_plan)
        throw CommandError("No price file has been read.");
    WriteQuotes(m_home, *m_plan);
}

std::string QuotesSession::reportPath() const
{
    return QuoteReportPath(m_home);
}

}  // namespace tallowmere
