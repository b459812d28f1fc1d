/*
 * Routes a UtilityJob to the data-file function that carries it out. Each case returns at once,
 * and a value outside the three enumerators does nothing.
 */
#include "utilities/utility_dispatch.h"

#include "view/context.h"
#include "view/printer_output.h"
#include "view/screen_codes.h"
#include "view/screen_text.h"
#include "view/timing.h"
#include "utilities/data_file_archive.h"
#include "utilities/data_file_delete.h"
#include "utilities/data_file_view.h"

namespace tallowmere {

void DispatchUtility(Context& ctx, UtilityJob job)
{
    switch (job) {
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
