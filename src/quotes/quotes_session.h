// One run of quotes on one data home: the engine's data home (with the real
// clock for the report's date) with funds.cfg read, and the plan for the price
// file last chosen. No window state of funds is involved.
#pragma once

#include <optional>
#include <string>

#include "companions/quotes_plan.h"
#include "platform/qt/qt_services.h"
#include "storage/data_home.h"

namespace tallowmere {

class QuotesSession {
public:
    // The data home `home`, or the one the environment names. Throws
    // CommandError (a DataFileError for a broken funds.cfg) with the reason.
    explicit QuotesSession(const std::string& home);
    QuotesSession(const QuotesSession&) = delete;
    QuotesSession& operator=(const QuotesSession&) = delete;

    // Reads quote.log and the price file; throws DataFileError naming the line.
    const QuotesPlan& plan(const std::string& priceFile);
    // The user's reading of an ambiguous price (ConfirmPrice).
    void confirm(std::size_t row, std::optional<double> price);
    // The plan last made, null before a price file has been read.
    const QuotesPlan* currentPlan() const { return m_plan ? &*m_plan : nullptr; }
    // Writes quote.dat from the last plan.
    void write();
    std::string reportPath() const;

private:
    QtClock m_clock;
    DataHome m_home;
    std::optional<QuotesPlan> m_plan;
};

}  // namespace tallowmere
