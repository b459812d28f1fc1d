/*
 * StatementsSession keeps one run's state in a fixed order: the data home and portfolio, then the
 * opened statement source, its column mapping, the statement read from it, the user's match
 * choices and a cached plan. Each step resets what depends on it. open() drops everything after
 * the portfolio, setColumnMap() rereads the statement and drops the choices, choose() and
 * choosePortfolio() drop the cached plan. plan() builds the preview lazily from the portfolio, the
 * statement and the choices, and import() records it, passing the mapping along only when it was
 * set during this run.
 */
#include "statements/statements_session.h"

#include "base/errors.h"
#include "companions/statement_memory.h"
#include "config/home_folder.h"

namespace tallowmere {

// m_home is built with m_clock, which works only because the header declares m_clock before
// m_home, so the clock is constructed first; reordering those members would hand m_home an unbuilt
// clock.
StatementsSession::StatementsSession(const std::string& home, int portfolio)
    : m_home(DataHomeFromEnvironment(home), m_clock)
    , m_portfolio(std::make_unique<Portfolio>(OpenStatementsPortfolio(m_home, portfolio)))
{
}

void StatementsSession::choosePortfolio(int number)
{
    // Match choices name accounts of the previous portfolio, so they are dropped; the statement
    // already read and its mapping stay, and the next plan() rebuilds against the new portfolio.
    m_portfolio = std::make_unique<Portfolio>(OpenStatementsPortfolio(m_home, number));
    m_choices.clear();
    m_plan.reset();
}

void StatementsSession::open(const std::string& path)
{
    // Everything is cleared before the file is loaded, so a load that throws leaves the session
    // not open rather than still holding the previous file.
    m_source.reset();
    m_statement.reset();
    m_map.reset();
    m_mapIsNew = false;
    m_choices.clear();
    m_plan.reset();
    StatementSource source = LoadStatementSource(path);
    // Only a CSV source looks up a mapping, by its text, among those remembered in the data home;
    // when none fits, m_map stays empty, needsColumnMap() turns true and no statement is read
    // until setColumnMap().
    if (source.kind == StatementKind::Csv)
        m_map = ColumnMapForFile(ReadStatementMemory(m_home), source.text.text);
    m_source = std::move(source);
    if (!needsColumnMap())
        readStatement();
}

bool StatementsSession::needsColumnMap() const
{
    return m_source && m_source->kind == StatementKind::Csv && !m_map;
}

ColumnMap StatementsSession::columnMap() const
{
    // Falls back to a guess from the CSV heading line, and to an empty mapping when there is no
    // source or no heading.
    if (m_map)
        return *m_map;
    if (m_source) {
        if (const auto heading = FindCsvHeading(m_source->text.text))
            return GuessColumnMap(*heading);
    }
    return {};
}

void StatementsSession::setColumnMap(const ColumnMap& map)
{
    if (!m_source)
        throw CommandError("No statement file is open.");
    m_map = map;
    // Marked new so that import() hands the mapping on to be remembered; choices are cleared
    // because they index securities of the statement read before.
    m_mapIsNew = true;
    m_plan.reset();
    m_choices.clear();
    readStatement();
}

void StatementsSession::readStatement()
{
    // Reset first so that when ReadStatement throws, no statement from the earlier mapping lingers
    // and plan() reports that none has been read.
    m_statement.reset();
    m_statement = ReadStatement(*m_source, m_map ? &*m_map : nullptr);
}

void StatementsSession::choose(std::size_t security, const std::optional<MatchChoice>& choice)
{
    if (choice)
        m_choices[security] = *choice;
    else
        m_choices.erase(security);
    m_plan.reset();
}

std::vector<CandidateAccount> StatementsSession::candidates() const
{
    return CandidateAccounts(*m_portfolio);
}

const StatementPlan& StatementsSession::plan()
{
    if (!m_statement)
        throw CommandError("No statement has been read.");
    // The plan is made once and kept until open, setColumnMap, choose, choosePortfolio or import
    // resets it; the returned reference is only good until then.
    if (!m_plan)
        m_plan = PlanStatement(*m_portfolio, *m_statement, m_choices);
    return *m_plan;
}

StatementPlan StatementsSession::import()
{
    if (!m_statement)
        throw CommandError("No statement has been read.");
    // The portfolio changes with the import, so the cached preview is dropped and the next plan()
    // is made against the updated holdings and log.
    m_plan.reset();
    StatementPlan imported =
        ImportStatement(*m_portfolio, *m_statement, m_choices, m_mapIsNew ? m_map : std::nullopt);
    m_mapIsNew = false;
    m_choices.clear();
    return imported;
}

}  // namespace tallowmere
