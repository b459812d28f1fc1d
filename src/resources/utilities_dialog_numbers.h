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

// "VIEW RECORD FILES": one radio button per file, the first for choice 1.
inline constexpr int kViewFilesDialog = 650;
inline constexpr int kFirstViewRadio = 660;
inline constexpr int kViewChoiceCount = 4;

// "DELETE DATA FILES": one radio button per file, the first for choice 1.
inline constexpr int kDeleteFilesDialog = 550;
inline constexpr int kFirstDeleteRadio = 560;
inline constexpr int kDeleteChoiceCount = 6;

// "LOG OF QUOTES": the whole price history, or one investment named by its
// name or its symbol.
inline constexpr int kHistoryDeletionDialog = 520;
inline constexpr int kWholeHistoryRadio = 101;
inline constexpr int kOneInvestmentRadio = 102;
inline constexpr int kInvestmentNameEdit = 103;
inline constexpr int kInvestmentSymbolEdit = 104;
inline constexpr int kInvestmentNameLength = 20;
inline constexpr int kInvestmentSymbolLength = 10;

// "ARCHIVING DATA FILES": the folder that receives the archive, typed or
// chosen with the folder button.
inline constexpr int kArchiveDialog = 430;
inline constexpr int kArchiveTargetEdit = 110;
inline constexpr int kArchiveBrowseButton = 111;
inline constexpr int kArchiveTargetLength = 1024;

}  // namespace tallowmere
