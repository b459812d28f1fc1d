// The run state of the companion hand-off: whether the quotes program was
// started and what quote.dat looked like then, so that its end imports only a
// report it has written.
#pragma once

#include <cstdint>
#include <string>

namespace tallowmere {

// quote.dat as it stood at one moment.
struct QuoteReportStamp {
    bool exists = false;
    std::int64_t modified = 0;  // modification time in nanoseconds
    std::string contents;

    bool operator==(const QuoteReportStamp&) const = default;
};

struct CompanionsState {
    // Set when the quotes program was started; its end then looks for a new
    // quote.dat.
    bool quoteImportPending = false;
    // The quotes programs started and not ended yet.
    int quotesRunning = 0;
    // quote.dat when the quotes program was started (or last imported).
    QuoteReportStamp quoteReportAtStart;
};

}  // namespace tallowmere
