// One run of plots on one portfolio: the core's context on the data home
// (standing-in ports, as nothing of the core draws here, and the real clock
// for today's date) and the portfolio as last loaded.
#pragma once

#include <QString>

#include <memory>
#include <string>

#include "base/context.h"
#include "companions/plot_portfolio.h"
#include "platform/qt/qt_services.h"
#include "platform/scripted/scripted_backend.h"

namespace tallowmere {

class PlotsSession {
public:
    // Opens the portfolio funds named in funds.cfg, or `portfolio` when it is
    // not 0, and loads it. Throws CommandError (a DataFileError for a broken
    // file) with the reason.
    PlotsSession(const std::string& home, int portfolio);
    PlotsSession(const PlotsSession&) = delete;
    PlotsSession& operator=(const PlotsSession&) = delete;

    Context& context() { return m_ctx; }
    const PlotPortfolio& portfolio() const { return *m_portfolio; }
    // Reads the files again, after this program has written them.
    void reload();
    PlotsView startView() const { return ViewForLaunchCode(m_ctx.config.values.launchCode); }
    QString currencySymbol() const { return QString::fromStdString(m_ctx.config.values.currencySymbol); }

private:
    ScriptedBackend m_backend;
    QtClock m_clock;
    Context m_ctx;
    std::unique_ptr<PlotPortfolio> m_portfolio;
};

}  // namespace tallowmere
