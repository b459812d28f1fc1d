// Numbers of the utilities' dialog templates and of the controls the program
// fills and reads.
#pragma once

namespace tallowmere {

// "SELECTIVE DELETE OF RECORDS": the cut-off date and whether to archive.
inline constexpr int kSelectiveDeleteDialog = 380;
inline constexpr int kCutoffDateEdit = 110;
inline constexpr int kArchiveYesRadio = 120;
inline constexpr int kArchiveNoRadio = 125;
inline constexpr int kCutoffDateLength = 30;

}  // namespace tallowmere
