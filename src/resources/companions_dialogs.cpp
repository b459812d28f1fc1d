/*
 * Builds the template of the quote service login dialog and adds it to the shared list. It has
 * three labelled edits for the user ID, the password and the telephone number, whose lengths come
 * from the numbers header, and OK, Cancel and Help along the bottom.
 */
#include "resources/companions_dialog_numbers.h"
#include "resources/dialog_template.h"

namespace tallowmere {

namespace {

DialogTemplate quoteService()
{
    // The dialog is 240 by 120 dialog units and has no name, so only a search by number finds it.
    DialogTemplate dialog{kQuoteServiceDialog, "", "Quotes from CompuServe", 240, 120, {}};
    dialog.controls = {
        {-1, ControlKind::Static, "CompuServe User ID", 10, 12, 100, 10},
        {kQuoteServiceUserIdEdit, ControlKind::Edit, "", 115, 10, 115, 14, kQuoteServiceLoginLength},
        {-1, ControlKind::Static, "CompuServe password ", 10, 36, 100, 10},
        {kQuoteServicePasswordEdit, ControlKind::PasswordEdit, "", 115, 34, 115, 14, kQuoteServiceLoginLength},
        {-1, ControlKind::Static, "CompuServe telephone no.", 10, 60, 100, 10},
        {kQuoteServicePhoneEdit, ControlKind::Edit, "", 115, 58, 115, 14, kQuoteServicePhoneLength},
        {kOkButton, ControlKind::DefaultButton, "OK", 20, 92, 50, 16},
        {kCancelButton, ControlKind::PushButton, "Cancel", 95, 92, 50, 16},
        {kHelpButton, ControlKind::PushButton, "Help", 170, 92, 50, 16},
    };
    return dialog;
}

}  // namespace

void AddCompanionsDialogs(std::vector<DialogTemplate>& templates)
{
    templates.push_back(quoteService());
}

}  // namespace tallowmere
