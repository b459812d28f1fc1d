#include "resources/dialog_template.h"
#include "resources/utilities_dialog_numbers.h"

namespace tallowmere {

namespace {

constexpr int kArchiveGroup = 1;

DialogTemplate selectiveDelete()
{
    DialogTemplate dialog{kSelectiveDeleteDialog, "", "SELECTIVE DELETE OF RECORDS", 250, 130, {}};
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

}  // namespace

void AddUtilityDialogs(std::vector<DialogTemplate>& templates)
{
    templates.push_back(selectiveDelete());
}

}  // namespace tallowmere
