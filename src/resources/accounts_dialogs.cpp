/*
 * Builds the dialog templates for the account commands. The four new-account dialogs are laid out
 * row by row by shared helpers; deleting records, exchanging account positions and splitting a
 * stock use fixed layouts. Each new-account template starts with height 0. addFields returns the y
 * below its last row, and addButtons places the buttons there and sets the height from that y, so
 * the buttons must be added last. AddAccountDialogs appends all seven templates to the caller's
 * list.
 */
#include "resources/accounts_dialog_numbers.h"
#include "resources/dialog_template.h"

namespace tallowmere {

namespace {

// One labelled edit: the control number the program reads, the label shown to its left and the
// most characters the edit accepts.
struct Field {
    int id;
    const char* label;
    int maxLength;
};

// Labels start at x 12 and are 170-12-4 = 154 wide; edits start at x 170 and are 96 wide, ending
// at 266 inside the 280-wide dialog. Rows are 18 apart.
constexpr int kDialogWidth = 280;
constexpr int kLabelX = 12;
constexpr int kEditX = 170;
constexpr int kEditWidth = 96;
constexpr int kRowStep = 18;
// The radio groups are numbered apart, so the bond dialog's New issue pair and Account type pair
// work independently. The delete dialog's Yes/No pair uses group 3.
constexpr int kAccountTypeGroup = 1;
constexpr int kNewIssueGroup = 2;

// "Account type :" with "Reg" and "IRA", the first row of every new-account dialog.
void addAccountType(DialogTemplate& dialog, int y)
{
    // A control's fields are id, kind, text, x, y, width and height, then the edit length and
    // radio group. Static texts take id -1 because the program never reads them. The label sits 2
    // lower than the radios to line up with their text.
    dialog.controls.push_back({-1, ControlKind::Static, "Account type :", kLabelX, y + 2, 70, 10});
    dialog.controls.push_back(
        {kRegularAccountRadio, ControlKind::RadioButton, "Reg", 90, y, 40, 12, 0, kAccountTypeGroup});
    dialog.controls.push_back(
        {kIraAccountRadio, ControlKind::RadioButton, "IRA", 135, y, 40, 12, 0, kAccountTypeGroup});
}

// The labelled edits, one per row from `y`; returns the y after the last row.
int addFields(DialogTemplate& dialog, int y, std::initializer_list<Field> fields)
{
    for (const Field& field : fields) {
        dialog.controls.push_back({-1, ControlKind::Static, field.label, kLabelX, y + 2, kEditX - kLabelX - 4, 10});
        dialog.controls.push_back({field.id, ControlKind::Edit, "", kEditX, y, kEditWidth, 14, field.maxLength});
        // Each field moves y down one row; for example, three fields starting at 30 return 84.
        y += kRowStep;
    }
    return y;
}

void addButtons(DialogTemplate& dialog, int y)
{
    dialog.controls.push_back({kOkButton, ControlKind::DefaultButton, "OK", 40, y, 50, 16});
    dialog.controls.push_back({kCancelButton, ControlKind::PushButton, "Cancel", 115, y, 50, 16});
    dialog.controls.push_back({kHelpButton, ControlKind::PushButton, "Help", 190, y, 50, 16});
    // The height leaves 26 below the top of the button row, so buttons at 212 give a height of
    // 238.
    dialog.height = y + 26;
}

DialogTemplate fundAccount()
{
    // The height of 0 given here is replaced by addButtons.
    DialogTemplate dialog{kNewFundAccountDialog, "", "NEW ACCOUNT", kDialogWidth, 0, {}};
    addAccountType(dialog, 10);
    // Nine rows starting at 30 return 192. The yield note takes y 194, and the buttons go 20 lower
    // at 212, making the dialog 238 high.
    int y = addFields(dialog, 30,
                      {{kFundNumberEdit, "Fund no.", kFundNumberLength},
                       {kMarketSymbolEdit, "Stock market symbol, or other I.D.", kMarketSymbolLength},
                       {kIdentificationEdit, "Account no.", kIdentificationLength},
                       {kDescriptionEdit, "Description", kDescriptionLength},
                       {kLine5Edit, "Social Security no.", kLine5Length},
                       {kLine6Edit, "Personal Identification no. (PIN)", kLine6Length},
                       {kQuantityEdit, "No. of shares", kNumberLength},
                       {kRateEdit, "Yield, %", kNumberLength},
                       {kPriceEdit, "Price", kNumberLength}});
    dialog.controls.push_back(
        {-1, ControlKind::Static, "NOTE: For Stock Funds set          yield = 0.00", kLabelX, y + 2, 254, 10});
    addButtons(dialog, y + 20);
    return dialog;
}

DialogTemplate bankAccount()
{
    // The bank dialog uses the fund-number edit for the account type and the identification edit
    // for the maturity date. The program reads both through these shared control numbers.
    DialogTemplate dialog{kNewBankAccountDialog, "", "NEW ACCOUNT", kDialogWidth, 0, {}};
    addAccountType(dialog, 10);
    const int y = addFields(dialog, 30,
                            {{kFundNumberEdit, "Type (eg. CD, MM, SAV, or REG)", kFundNumberLength},
                             {kIdentificationEdit, "Maturity date (mm-dd-yy), or blank", kIdentificationLength},
                             {kDescriptionEdit, "Description", kDescriptionLength},
                             {kQuantityEdit, "Initial deposit", kNumberLength},
                             {kRateEdit, "Nominal interest rate, %", kNumberLength}});
    // Five rows end at 120, so the buttons sit at 126 and the height is 152; the stock dialog has
    // the same figures.
    addButtons(dialog, y + 6);
    return dialog;
}

DialogTemplate bond()
{
    DialogTemplate dialog{kNewBondDialog, "", "NEW ACCOUNT", kDialogWidth, 0, {}};
    // The New issue pair takes the first row, which pushes Account type down to 28 and the fields
    // to 48. Seven fields end at 174, so the buttons sit at 180 and the height is 206.
    dialog.controls.push_back({-1, ControlKind::Static, "New issue :", kLabelX, 12, 70, 10});
    dialog.controls.push_back({kNewIssueYesRadio, ControlKind::RadioButton, "Yes", 90, 10, 40, 12, 0, kNewIssueGroup});
    dialog.controls.push_back({kNewIssueNoRadio, ControlKind::RadioButton, "No", 135, 10, 40, 12, 0, kNewIssueGroup});
    addAccountType(dialog, 28);
    const int y = addFields(dialog, 48,
                            {{kIdentificationEdit, "Bond symbol, or other I.D.", kIdentificationLength},
                             {kDescriptionEdit, "Description", kDescriptionLength},
                             {kLine5Edit, "Purchase date (mm-dd-yy)", kLine5Length},
                             {kLine6Edit, "Maturity date (mm-dd-yy)", kLine6Length},
                             {kQuantityEdit, "No. of bonds (in units of 1000)", kNumberLength},
                             {kRateEdit, "Nominal interest rate, %", kNumberLength},
                             {kPriceEdit, "Price as % of nominal value", kNumberLength}});
    addButtons(dialog, y + 6);
    return dialog;
}

DialogTemplate stock()
{
    DialogTemplate dialog{kNewStockDialog, "", "NEW ACCOUNT", kDialogWidth, 0, {}};
    addAccountType(dialog, 10);
    // The stock dialog has no fund-number, Social Security or PIN rows, and its rate edit takes a
    // dividend.
    const int y = addFields(dialog, 30,
                            {{kIdentificationEdit, "Stock market symbol, or other I.D.", kIdentificationLength},
                             {kDescriptionEdit, "Description", kDescriptionLength},
                             {kQuantityEdit, "No. of shares", kNumberLength},
                             {kRateEdit, "Dividend, or blank", kNumberLength},
                             {kPriceEdit, "Price", kNumberLength}});
    addButtons(dialog, y + 6);
    return dialog;
}

DialogTemplate deleteRecords()
{
    constexpr int kAnswerGroup = 3;
    DialogTemplate dialog{kDeleteRecordsDialog, "", "DELETE RECORDS", 250, 150, {}};
    // The layout is a fixed 250 by 150. The empty static 111 beside the question is for the
    // program to fill with the account's description. The second check box's label continues in
    // the indented static below it.
    dialog.controls = {
        {-1, ControlKind::Static, "Do you wish to delete", 12, 10, 100, 10},
        {kDeletedDescriptionText, ControlKind::Static, "", 116, 10, 120, 10},
        {kDeleteYesRadio, ControlKind::RadioButton, "Yes", 24, 28, 40, 12, 0, kAnswerGroup},
        {kDeleteNoRadio, ControlKind::RadioButton, "No", 80, 28, 40, 12, 0, kAnswerGroup},
        {kArchiveRecordsCheck, ControlKind::CheckBox, "Archive records in SHARE.ARC", 12, 50, 220, 12},
        {kDeleteLogRecordsCheck, ControlKind::CheckBox, "Delete all associated records in the", 12, 68, 220, 12},
        {-1, ControlKind::Static, "\"Transaction Log\"", 26, 82, 120, 10},
        {kOkButton, ControlKind::DefaultButton, "OK", 20, 124, 50, 16},
        {kCancelButton, ControlKind::PushButton, "Cancel", 95, 124, 50, 16},
        {kHelpButton, ControlKind::PushButton, "Help", 170, 124, 50, 16},
    };
    return dialog;
}

DialogTemplate sortAccounts()
{
    DialogTemplate dialog{kSortAccountsDialog, "", "SORTING ACCOUNTS", 200, 90, {}};
    // This dialog offers only OK and Cancel, with no Help button.
    dialog.controls = {
        {-1, ControlKind::Static, "Move FROM position :", 12, 12, 100, 10},
        {kMoveFromEdit, ControlKind::Edit, "", 120, 10, 40, 14, kPositionLength},
        {-1, ControlKind::Static, "Move TO position :", 12, 32, 100, 10},
        {kMoveToEdit, ControlKind::Edit, "", 120, 30, 40, 14, kPositionLength},
        {kOkButton, ControlKind::DefaultButton, "OK", 30, 64, 50, 16},
        {kCancelButton, ControlKind::PushButton, "Cancel", 110, 64, 50, 16},
    };
    return dialog;
}

DialogTemplate stockSplit()
{
    DialogTemplate dialog{kStockSplitDialog, "", "STOCK SPLIT", 300, 90, {}};
    // The account edit accepts at most two characters, and the ratio edit sits at x 240 so that it
    // follows the long label.
    dialog.controls = {
        {-1, ControlKind::Static, "Account no. :", 12, 12, 100, 10},
        {kSplitAccountEdit, ControlKind::Edit, "", 240, 10, 40, 14, kSplitAccountLength},
        // The number of shares one share becomes: 2 for a two-for-one split,
        // 1.5 for three-for-two.
        {-1, ControlKind::Static, "New shares for each old share :", 12, 32, 224, 10},
        {kSplitRatioEdit, ControlKind::Edit, "", 240, 30, 50, 14, kSplitRatioLength},
        {kOkButton, ControlKind::DefaultButton, "OK", 70, 64, 50, 16},
        {kCancelButton, ControlKind::PushButton, "Cancel", 170, 64, 50, 16},
    };
    return dialog;
}

}  // namespace

void AddAccountDialogs(std::vector<DialogTemplate>& templates)
{
    // Each builder returns a finished template, so each call appends seven entries to `templates`.
    templates.push_back(bankAccount());
    templates.push_back(fundAccount());
    templates.push_back(bond());
    templates.push_back(stock());
    templates.push_back(deleteRecords());
    templates.push_back(sortAccounts());
    templates.push_back(stockSplit());
}

}  // namespace tallowmere
