/*
 * Builds the templates of the record and file utilities and appends them to the caller's list.
 * Most helpers list their controls directly. The two file choosers share fileChoice, which stacks
 * one radio button per file name and puts the buttons below. Each of these dialogs has at most one
 * radio group, so the group numbers can all be 1.
 */
#include <initializer_list>

#include "resources/dialog_template.h"
#include "resources/utilities_dialog_numbers.h"

namespace tallowmere {

namespace {

constexpr int kArchiveGroup = 1;

DialogTemplate selectiveDelete()
{
    DialogTemplate dialog{kSelectiveDeleteDialog, "", "SELECTIVE DELETE OF RECORDS", 250, 130, {}};
    // The date edit is labelled mm-dd-yy but takes up to kCutoffDateLength (30) characters; the
    // template does not check the format.
    dialog.controls = {
        {-1, ControlKind::Static, "Combine all dividends and Money Market transactions", 12, 10, 230, 10},
        {-1, ControlKind::Static, "prior to (mm-dd-yy)", 12, 28, 100, 10},
        {kCutoffDateEdit, ControlKind::Edit, "", 120, 26, 80, 14, kCutoffDateLength},
        {-1, ControlKind::Static, "Archive records", 12, 52, 100, 10},
        {kArchiveYesRadio, ControlKind::RadioButton, "Yes", 120, 50, 40, 12, 0, kArchiveGroup},
        {kArchiveNoRadio, ControlKind::RadioButton, "No", 170, 50, 40, 12, 0, kArchiveGroup},
        {kOkButton, ControlKind::DefaultButton, "OK", 20, 100, 50, 16},
        {kCancelButton, ControlKind::PushButton, "Cancel", 95, 100, 50, 16},
        {kHelpButton, ControlKind::PushButton, "Help", 170, 100, 50, 16},
    };
    return dialog;
}

constexpr int kFileGroup = 1;
constexpr int kHistoryGroup = 1;

// A file chooser: a label, one radio button per file, OK, Cancel and Help.
DialogTemplate fileChoice(int number, const char* caption, const char* label, int firstRadio,
                          std::initializer_list<const char*> files)
{
    // Height grows by 16 per file: 40 + 64 + 30 = 134 for the four view files, and 166 for the six
    // delete files.
    const int height = 40 + 16 * static_cast<int>(files.size()) + 30;
    DialogTemplate dialog{number, "", caption, 200, height, {}};
    dialog.controls.push_back({-1, ControlKind::Static, label, 12, 10, 170, 10});
    // Numbers run on from firstRadio in list order, so choice n is firstRadio + n - 1; for the
    // view dialog that is 660 to 663.
    int id = firstRadio;
    int y = 28;
    for (const char* file : files) {
        dialog.controls.push_back({id++, ControlKind::RadioButton, file, 24, y, 160, 12, 0, kFileGroup});
        y += 16;
    }
    // After the loop y is 28 + 16 × count. The extra 10 spaces the buttons from the last radio:
    // for four files they sit at 102 and end at 118, inside the height of 134.
    y += 10;
    dialog.controls.push_back({kOkButton, ControlKind::DefaultButton, "OK", 12, y, 50, 16});
    dialog.controls.push_back({kCancelButton, ControlKind::PushButton, "Cancel", 75, y, 50, 16});
    dialog.controls.push_back({kHelpButton, ControlKind::PushButton, "Help", 138, y, 50, 16});
    return dialog;
}

DialogTemplate viewFiles()
{
    return fileChoice(kViewFilesDialog, "VIEW RECORD FILES", "FILE TO VIEW :", kFirstViewRadio,
                      {"Archived records", "Log of 'closed' transactions", "Copy of 'Accounts screen'",
                       "Log of historical prices"});
}

DialogTemplate deleteFiles()
{
    return fileChoice(kDeleteFilesDialog, "DELETE DATA FILES", "FILE FOR DELETION :", kFirstDeleteRadio,
                      {"Log of 'closed positions'", "Archived records", "Copy of 'Accounts screen'",
                       "Quotes from CompuServe", "Log of historical prices", "Annual budget data"});
}

DialogTemplate historyDeletion()
{
    DialogTemplate dialog{kHistoryDeletionDialog, "", "LOG OF QUOTES", 220, 150, {}};
    // The name and symbol edits are separate, so either can identify the investment, as the label
    // asks.
    dialog.controls = {
        {kWholeHistoryRadio, ControlKind::RadioButton, "Delete the complete file", 12, 10, 190, 12, 0, kHistoryGroup},
        {kOneInvestmentRadio, ControlKind::RadioButton, "Delete one investment only :", 12, 26, 190, 12, 0,
         kHistoryGroup},
        {-1, ControlKind::Static, "Enter its name ,or symbol :", 24, 44, 180, 10},
        {-1, ControlKind::Static, "Name :", 24, 62, 50, 10},
        {kInvestmentNameEdit, ControlKind::Edit, "", 80, 60, 120, 14, kInvestmentNameLength},
        {-1, ControlKind::Static, "Symbol :", 24, 82, 50, 10},
        {kInvestmentSymbolEdit, ControlKind::Edit, "", 80, 80, 70, 14, kInvestmentSymbolLength},
        {kOkButton, ControlKind::DefaultButton, "OK", 20, 120, 50, 16},
        {kCancelButton, ControlKind::PushButton, "Cancel", 85, 120, 50, 16},
        {kHelpButton, ControlKind::PushButton, "Help", 150, 120, 50, 16},
    };
    return dialog;
}

DialogTemplate archiveFiles()
{
    // The Browse button's last value, kArchiveTargetEdit, names the edit it serves. That edit
    // allows kArchiveTargetLength (1024) characters for a full folder path.
    DialogTemplate dialog{kArchiveDialog, "", "ARCHIVING DATA FILES", 260, 110, {}};
    dialog.controls = {
        {-1, ControlKind::Static, "The data files are copied into a new dated folder inside the folder you choose.", 12,
         10, 236, 20},
        {-1, ControlKind::Static, "Enter the selected folder:", 12, 38, 150, 10},
        {kArchiveTargetEdit, ControlKind::Edit, "", 12, 52, 180, 14, kArchiveTargetLength},
        {kArchiveBrowseButton, ControlKind::FolderButton, "Browse...", 198, 51, 50, 16, 0, 0, kArchiveTargetEdit},
        {kOkButton, ControlKind::DefaultButton, "OK", 30, 82, 50, 16},
        {kCancelButton, ControlKind::PushButton, "Cancel", 105, 82, 50, 16},
        {kHelpButton, ControlKind::PushButton, "Help", 180, 82, 50, 16},
    };
    return dialog;
}

}  // namespace

void AddUtilityDialogs(std::vector<DialogTemplate>& templates)
{
    templates.push_back(selectiveDelete());
    templates.push_back(viewFiles());
    templates.push_back(deleteFiles());
    templates.push_back(historyDeletion());
    templates.push_back(archiveFiles());
}

}  // namespace tallowmere
