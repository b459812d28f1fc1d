// The one road of the data-file utilities that work in the text window: each
// job runs, then the command ends the same way (EndTextWindowJob).
#pragma once

namespace tallowmere {

struct Context;

enum class UtilityJob {
    // The data files of the open portfolio: viewed, deleted (kept as .bak),
    // or the whole data home archived into a dated folder.
    ViewFiles,
    DeleteFiles,
    ArchiveFiles,
};

void DispatchUtility(Context& ctx, UtilityJob job);

}  // namespace tallowmere
