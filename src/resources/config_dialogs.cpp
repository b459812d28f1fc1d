/*
 * Builds three configuration templates and appends them to the shared list: the program
 * configuration, the choice of Coffermill portfolios and the choice of bank accounts. Each builder
 * starts from a fixed list of controls and then appends rows made in loops from the arrays and
 * counts of the numbers header, so changing those arrays moves or adds controls here. Controls the
 * program never addresses get the id -1.
 */
#include "resources/config_dialog_numbers.h"
#include "resources/dialog_template.h"

namespace tallowmere {

namespace {

DialogTemplate configuration()
{
    // Two columns: the settings on the left, the fund boxes on the right. The
    // long texts get two lines' height so that they wrap instead of being cut.
    DialogTemplate dialog{kConfigurationDialog, "", "PROGRAM CONFIGURATION", 492, 330, {}};
    // The reference lets the loops below append to the same vector that the brace list fills.
    auto& controls = dialog.controls;
    controls = {
        {-1, ControlKind::Static, "MODEM                       Communication port #", 8, 2, 150, 20},
        {kConfigPortEdit, ControlKind::Edit, "", 160, 6, 30, 14, kConfigPortLength},
        {-1, ControlKind::Static, "Enter  0  if modem is not available", 196, 8, 150, 10},
        {-1, ControlKind::Static, "Modem device (serial ports found) :", 8, 26, 150, 10},
        {kConfigDeviceList, ControlKind::ListBox, "", 160, 24, 120, 32},
        {-1, ControlKind::Static, "or device path :", 290, 26, 120, 10},
        {kConfigDeviceEdit, ControlKind::Edit, "", 290, 38, 150, 14, kConfigDeviceLength},
        {-1, ControlKind::Static, "Personal password (or blank)   (max. 10 characters)", 8, 58, 190, 20},
        {kConfigPasswordEdit, ControlKind::PasswordEdit, "", 210, 60, 70, 14, kConfigPasswordLength},
        {-1, ControlKind::Static, "(case sensitive)", 290, 62, 80, 10},
        {kConfigRemovePasswordBox, ControlKind::CheckBox, "Remove the personal password", 210, 78, 150, 12},
        {-1, ControlKind::Static, "Currency symbol :", 8, 94, 80, 10},
        {kConfigCurrencyEdit, ControlKind::Edit, "", 90, 92, 30, 14, kConfigCurrencyLength},
        {-1, ControlKind::Static, "User defined funds :                 Give names (max. 15 characters)", 8, 108, 240, 20},
        {-1, ControlKind::Static, "Fund #1  (or control)", 8, 132, 100, 10},
        {-1, ControlKind::Static, "Fund #2", 8, 148, 100, 10},
        {-1, ControlKind::Static, "Fund #3", 8, 164, 100, 10},
        {-1, ControlKind::Static, "Fund #4", 8, 180, 100, 10},
        {-1, ControlKind::Static, "Fund #5", 8, 196, 100, 10},
        {-1, ControlKind::Static, "Directory path to Coffermill (or blank) :", 8, 214, 240, 10},
        {kConfigCoffermillEdit, ControlKind::Edit, "", 8, 226, 240, 14, kConfigCoffermillLength},
        {kConfigQuoteServiceBox, ControlKind::CheckBox, "Permit downloading quotes from CompuServe", 8, 246, 240, 12},
        {kConfigPhoneChangeBox, ControlKind::CheckBox, "Permit change of 'phone numbers", 8, 260, 240, 12},
        {kConfigContextHelpBox, ControlKind::CheckBox, "Display context-sensitive help", 8, 274, 240, 12},
        {-1, ControlKind::Static,
         "Select mutual funds :  (max. of  12).  NOTE: You can use these as aliases", 258, 100, 226, 20},
        {-1, ControlKind::Static,
         "for your other funds, if the automatic telephone communication not required.", 258, 120, 226, 20},
        {-1, ControlKind::GroupBox, "", 256, 142, 230, 132},
    };
    // One edit per entry of kConfigUserFundEdits, each 16 units below the last from y 130, so each
    // lines up with its Fund # label: the fifth (i = 4) lands at y 194, beside the label at 196.
    // These edits come after the group box in the control list because they are appended after it.
    for (std::size_t i = 0; i < kConfigUserFundEdits.size(); ++i) {
        controls.push_back({kConfigUserFundEdits[i], ControlKind::Edit, "", 110, 130 + 16 * static_cast<int>(i), 130,
                            14, kConfigUserFundLength});
    }
    // There is one text per entry of kConfigGroupBoxes, in the same order, because the loop below
    // reads both arrays with the same index.
    constexpr const char* kBoxTexts[] = {
        "Vanguard",      "Fidelity (compulsory)", "T.Rowe Price", "Scudder", "Capitol",
        "Oppenheimer",   "Franklin",              "20th Century", "Keystone", "Merrill Lynch",
        "Benham",        "Value Line",            "Fidelity Brokerage", "Vanguard Brokerage",
    };
    // The checkboxes fill two columns inside the group box, row by row. Entry 13 (Vanguard
    // Brokerage) gets column 1 and row 6, so x = 264 + 106 = 370 and y = 152 + 17 * 6 = 254,
    // ending at 266 inside the frame, which ends at 274. The right column is 10 units wider.
    for (std::size_t i = 0; i < kConfigGroupBoxes.size(); ++i) {
        const int column = static_cast<int>(i % 2);
        const int row = static_cast<int>(i / 2);
        controls.push_back({kConfigGroupBoxes[i].control, ControlKind::CheckBox, kBoxTexts[i], 264 + 106 * column,
                            152 + 17 * row, column == 0 ? 102 : 112, 12});
    }
    // Fidelity is always selected: its box shows that and cannot be cleared.
    for (ControlTemplate& control : controls) {
        // Entry 1 is control 702, the box of group 2. Matching by id over all controls marks only
        // that box, since no other control here uses 702.
        if (control.id == kConfigGroupBoxes[1].control)
            control.disabled = true;
    }
    // The buttons are 126 units apart across the 492-wide dialog.
    controls.push_back({kOkButton, ControlKind::DefaultButton, "OK", 90, 302, 60, 16});
    controls.push_back({kCancelButton, ControlKind::PushButton, "CANCEL", 216, 302, 60, 16});
    controls.push_back({kHelpButton, ControlKind::PushButton, "Help", 342, 302, 60, 16});
    return dialog;
}

DialogTemplate coffermill()
{
    // The three portfolio checkboxes carry the numbers listed in kCoffermillPortfolioBoxes.
    DialogTemplate dialog{kCoffermillDialog, "", "DATA FOR COFFERMILL", 240, 120, {}};
    dialog.controls = {
        {-1, ControlKind::Static, "Select portfolios from which bond transactions should be extracted :", 10, 8, 220,
         20},
        {kCoffermillPortfolioBoxes[0], ControlKind::CheckBox, "Portfolio #1", 20, 34, 100, 12},
        {kCoffermillPortfolioBoxes[1], ControlKind::CheckBox, "Portfolio #2", 20, 50, 100, 12},
        {kCoffermillPortfolioBoxes[2], ControlKind::CheckBox, "Portfolio #3", 20, 66, 100, 12},
        {kOkButton, ControlKind::DefaultButton, "OK", 40, 94, 60, 16},
        {kCancelButton, ControlKind::PushButton, "CANCEL", 140, 94, 60, 16},
    };
    return dialog;
}

DialogTemplate bankAccounts()
{
    DialogTemplate dialog{kBankAccountsDialog, "", "BANK  ACCOUNTS", 240, 250, {}};
    dialog.controls = {
        {-1, ControlKind::Static, "Following accounts to be included in the bank statement", 10, 8, 220, 10},
        {-1, ControlKind::Static, "SELECT ACCOUNTS :", 10, 24, 220, 10},
    };
    // For account i, box 210 + i and name 220 + i share a row 17 units down. The last one (i = 9)
    // sits at y 193, above the buttons at 222. The box has no text, and the name is a separate
    // static with its own id, so the program can fill in each account's name.
    for (int i = 0; i < kBankAccountCount; ++i) {
        dialog.controls.push_back({kBankAccountFirstBox + i, ControlKind::CheckBox, "", 20, 40 + 17 * i, 14, 12});
        dialog.controls.push_back({kBankAccountFirstName + i, ControlKind::Static, "", 38, 41 + 17 * i, 180, 10});
    }
    dialog.controls.push_back({kOkButton, ControlKind::DefaultButton, "OK", 20, 222, 60, 16});
    dialog.controls.push_back({kCancelButton, ControlKind::PushButton, "Cancel", 90, 222, 60, 16});
    dialog.controls.push_back({kHelpButton, ControlKind::PushButton, "Help", 160, 222, 60, 16});
    return dialog;
}

}  // namespace

void AddConfigurationDialogs(std::vector<DialogTemplate>& templates)
{
    templates.push_back(configuration());
    templates.push_back(coffermill());
    templates.push_back(bankAccounts());
}

}  // namespace tallowmere
