// One run of statements on one data home: the engine's data home (with the
// real clock for today's date), the portfolio the transactions go to, the
// statement file opened with its column mapping, the user's matches, and the
// plan last made. The window and the command line both work through it; no
// window state of funds is involved.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "companions/csv_statement.h"
#include "companions/statement.h"
#include "companions/statement_import.h"
#include "companions/statement_source.h"
#include "platform/qt/qt_services.h"
#include "storage/data_home.h"
#include "storage/portfolio.h"

namespace tallowmere {

class StatementsSession {
public:
    // The data home `home` (or the one the environment names) and the
    // portfolio `portfolio`, or the one funds named in funds.cfg when it is 0.
    // Throws CommandError (a DataFileError for a broken file) with the reason.
    StatementsSession(const std::string& home, int portfolio);
    StatementsSession(const StatementsSession&) = delete;
    StatementsSession& operator=(const StatementsSession&) = delete;

    DataHome& home() { return m_home; }
    Portfolio& portfolio() { return *m_portfolio; }
    // Another portfolio of the same home; the matches chosen are dropped.
    void choosePortfolio(int number);

    // Reads the statement file. A CSV file is read with the mapping
    // remembered for its headings; without one, needsColumnMap() says so and
    // setColumnMap() gives it. A damaged file throws DataFileError.
    void open(const std::string& path);
    bool isOpen() const { return m_source.has_value(); }
    const StatementSource& source() const { return *m_source; }
    bool needsColumnMap() const;
    // The mapping in use, or the guess from the headings for a CSV file that
    // has none yet.
    ColumnMap columnMap() const;
    // Reads the CSV file with `map`, which is remembered at the next import.
    void setColumnMap(const ColumnMap& map);

    const Statement& statement() const { return *m_statement; }
    const MatchChoices& choices() const { return m_choices; }
    void choose(std::size_t security, const std::optional<MatchChoice>& choice);

    std::vector<CandidateAccount> candidates() const;
    // The preview of the statement as it stands now (writes nothing).
    const StatementPlan& plan();
    // Records the new transactions; CommandError when the plan is not
    // importable (nothing written). The plan afterwards shows what was done.
    StatementPlan import();

private:
    void readStatement();

    QtClock m_clock;
    DataHome m_home;
    std::unique_ptr<Portfolio> m_portfolio;
    std::optional<StatementSource> m_source;
    std::optional<ColumnMap> m_map;
    bool m_mapIsNew = false;
    std::optional<Statement> m_statement;
    MatchChoices m_choices;
    std::optional<StatementPlan> m_plan;
};

}  // namespace tallowmere
