/*
 * Appends the templates of three general dialogs to the caller's list: an about box, a password
 * prompt whose edit is masked, and an input box with OK and Cancel. Controls numbered -1 are fixed
 * labels that nothing addresses.
 */
#include "resources/dialog_numbers.h"
#include "resources/dialog_template.h"

namespace tallowmere {

void AddShellDialogs(std::vector<DialogTemplate>& templates)
{
    templates.push_back({kAboutDialog, "ABOUT", "About Tallowmere", 160, 80,
                         {
                             {-1, ControlKind::Static, "Personal investment records", 20, 12, 120, 10},
                             {kAboutVersionControl, ControlKind::Static, "Tallowmere (ver 2.7)", 20, 28, 120, 10},
                             {kOkButton, ControlKind::DefaultButton, "OK", 55, 54, 50, 16},
                         }});
    // The password edit's last value is its text length, 20 here.
    templates.push_back({kPasswordDialog, "PASSWORD", "PASSWORD", 160, 80,
                         {
                             {-1, ControlKind::Static, "Enter the password :", 12, 12, 136, 10},
                             {kPasswordEdit, ControlKind::PasswordEdit, "", 12, 26, 136, 14, 20},
                             {kOkButton, ControlKind::DefaultButton, "OK", 55, 54, 50, 16},
                         }});
    // The caption and prompt are empty in the template. The prompt has its own number,
    // kInputBoxPrompt, so its text can be set when the box is shown. The edit's length value is
    // 81.
    templates.push_back({kInputBoxDialog, "INPUTBOX", "", 200, 84,
                         {
                             {kInputBoxPrompt, ControlKind::Static, "", 10, 10, 180, 10},
                             {kInputBoxEdit, ControlKind::Edit, "", 10, 26, 180, 14, 81},
                             {kOkButton, ControlKind::DefaultButton, "OK", 40, 58, 50, 16},
                             {kCancelButton, ControlKind::PushButton, "Cancel", 110, 58, 50, 16},
                         }});
}

}  // namespace tallowmere
