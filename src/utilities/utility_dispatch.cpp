#include "utilities/utility_dispatch.h"

#include "accounts/accounts_state.h"
#include "accounts/portfolio_summary_commands.h"
#include "view/context.h"
#include "view/printer_output.h"
#include "view/screen_codes.h"
#include "view/screen_text.h"
#include "view/timing.h"
#include "reports/budgets.h"
#include "utilities/data_file_archive.h"
#include "utilities/data_file_delete.h"
#include "utilities/data_file_view.h"

namespace tallowmere {

void FinishUtility(Context& ctx, bool waited, bool printed)
{
    if (waited) {
        ctx.ports.textWindow.clear();
        ctx.ports.screen.bringToTop();
    } else {
        ContinueFromTextWindow(ctx, 20, 2);
    }
    ClearScreen(ctx);
    if (printed)
        PrintFormFeed(ctx);
    ctx.shell.screenState = kNoScreen;
}

void DispatchUtility(Context& ctx, const UtilityRequest& request)
{
    switch (request.job) {
    case UtilityJob::Budget: {
        ctx.accounts.reportMode = kBudgetReportMode;
        // Francs held and no exchange rate yet: the click that gives the rate
        // comes back here.
        const auto totals = SummaryForBudget(ctx, request.correctForRemainingTime,
                                             [request](Context& again) { DispatchUtility(again, request); });
        if (!totals)
            return;
        const bool waited = ShowBudgets(ctx, *totals);
        FinishUtility(ctx, waited, false);
        return;
    }
    case UtilityJob::ViewFiles:
        ViewDataFiles(ctx);
        return;
    case UtilityJob::DeleteFiles:
        DeleteDataFiles(ctx);
        return;
    case UtilityJob::ArchiveFiles:
        ArchiveDataFiles(ctx);
        return;
    }
}

}  // namespace tallowmere
