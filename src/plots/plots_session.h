// One run of plots on one portfolio: the engine's data home (with the real
// clock for today's date), the portfolio funds named for plots, and what was
// last loaded of it. No window state of funds is involved.
#pragma once

#include <QString>

#include <memory>
#include <string>

#include "companions/plot_portfolio.h"
#include "platform/qt/qt_services.h"
#include "storage/data_home.h"
#include "storage/portfolio.h"

namespace tallowmere {

class PlotsSession {
public:
    // Opens the portfolio funds named in funds.cfg, or `portfolio` when it is
    // not 0, in the data home `home` (or the one the environment names) and
    // loads it. Throws CommandError (a DataFileError for a broken file) with
    // the reason.
    PlotsSession(const std::string& home, int portfolio);
    PlotsSession(const PlotsSession&) = delete;
    PlotsSession& operator=(const PlotsSession&) = delete;

    DataHome& home() { return m_home; }
    // The portfolio the transactions are recorded in.
    Portfolio& dataPortfolio() { return m_opened; }
    const PlotPortfolio& portfolio() const { return *m_portfolio; }
    // Reads the files again, after this program has written them.
    void reload();
    PlotsView startView() const { return ViewForLaunchCode(m_home.configuration().launchCode); }
    QString currencySymbol() const { return QString::fromStdString(m_home.configuration().currencySymbol); }

private:
    QtClock m_clock;
    DataHome m_home;
    Portfolio m_opened;
    std::unique_ptr<PlotPortfolio> m_portfolio;
};

}  // namespace tallowmere
