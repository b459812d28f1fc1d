// One run of quotes on one data home: the core's context (standing-in ports, as
// nothing of the core draws here, and the real clock for the report's date) with
// funds.cfg and the fund-group names read, and the plan for the price file last
// chosen.
#pragma once

#include <optional>
#include <string>

#include "base/context.h"
#include "companions/quotes_plan.h"
#include "platform/qt/qt_services.h"
#include "platform/scripted/scripted_backend.h"

namespace tallowmere {

class QuotesSession {
public:
    // Throws CommandError (a DataFileError for a broken funds.cfg) with the reason.
    explicit QuotesSession(const std::string& home);
    QuotesSession(const QuotesSession&) = delete;
    QuotesSession& operator=(const QuotesSession&) = delete;

    Context& context() { return m_ctx; }
    // Reads quote.log and the price file; throws DataFileError naming the line.
    const QuotesPlan& plan(const std::string& priceFile);
    // Writes quote.dat from the last plan.
    void write();
    std::string reportPath() const;

private:
    ScriptedBackend m_backend;
    QtClock m_clock;
    Context m_ctx;
    std::optional<QuotesPlan> m_plan;
};

}  // namespace tallowmere
