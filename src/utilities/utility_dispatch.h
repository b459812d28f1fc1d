// The one road of the utilities that work in the text window: each job runs,
// then the command ends the same way (Enter awaited unless the job already
// waited, both windows cleared, the main window in front). The budget takes
// it to summarize all portfolios without drawing before its table.
#pragma once

namespace tallowmere {

struct Context;

enum class UtilityJob {
    // The summary of all portfolios in the budget's report mode, then the
    // budget table.
    Budget,
    // The data files of the open portfolio: viewed, deleted (kept as .bak),
    // or the whole data home archived into a dated folder.
    ViewFiles,
    DeleteFiles,
    ArchiveFiles,
};

struct UtilityRequest {
    UtilityJob job = UtilityJob::Budget;
    // Budget: bonds valued for the remaining time to maturity.
    bool correctForRemainingTime = false;
};

void DispatchUtility(Context& ctx, const UtilityRequest& request);

// The common end: unless the job already waited for Enter, "Press  <ENTER>  to
// continue" two lines below the text window's cursor and a line awaited; then
// the text window cleared, the main window in front and cleared, a form feed
// after a printed listing, and no screen left to come back to.
void FinishUtility(Context& ctx, bool waited, bool printed);

}  // namespace tallowmere
