#include "resources/accounts_dialog_numbers.h"
#include "resources/dialog_template.h"

namespace tallowmere {

namespace {

struct Field {
    int id;
    const char* label;
    int maxLength;
};

constexpr int kDialogWidth = 280;
constexpr int kLabelX = 12;
constexpr int kEditX = 170;
constexpr int kEditWidth = 96;
constexpr int kRowStep = 18;
constexpr int kAccountTypeGroup = 1;
constexpr int kNewIssueGroup = 2;

// "Account type :" with "Reg" and "IRA", the first row of every new-account dialog.
void addAccountType(DialogTemplate& dialog, int y)
{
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
        y += kRowStep;
    }
    return y;
}

void addButtons(DialogTemplate& dialog, int y)
{
    dialog.controls.push_back({kOkButton, ControlKind::DefaultButton, "OK", 40, y, 50, 16});
    dialog.controls.push_back({kCancelButton, ControlKind::PushButton, "Cancel", 115, y, 50, 16});
    dialog.controls.push_back({kHelpButton, ControlKind::PushButton, "Help", 190, y, 50, 16});
    dialog.height = y + 26;
}

DialogTemplate fundAccount()
{
    DialogTemplate dialog{kNewFundAccountDialog, "", "NEW ACCOUNT", kDialogWidth, 0, {}};
    addAccountType(dialog, 10);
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
    DialogTemplate dialog{kNewBankAccountDialog, "", "NEW ACCOUNT", kDialogWidth, 0, {}};
    addAccountType(dialog, 10);
    const int y = addFields(dialog, 30,
                            {{kFundNumberEdit, "Type (eg. CD, MM, SAV, or REG)", kFundNumberLength},
                             {kIdentificationEdit, "Maturity date (mm-dd-yy), or blank", kIdentificationLength},
                             {kDescriptionEdit, "Description", kDescriptionLength},
                             {kQuantityEdit, "Initial deposit", kNumberLength},
                             {kRateEdit, "Nominal interest rate, %", kNumberLength}});
    addButtons(dialog, y + 6);
    return dialog;
}

DialogTemplate bond()
{
    DialogTemplate dialog{kNewBondDialog, "", "NEW ACCOUNT", kDialogWidth, 0, {}};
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
    const int y = addFields(dialog, 30,
                            {{kIdentificationEdit, "Stock market symbol, or other I.D.", kIdentificationLength},
                             {kDescriptionEdit, "Description", kDescriptionLength},
                             {kQuantityEdit, "No. of shares", kNumberLength},
                             {kRateEdit, "Dividend, or blank", kNumberLength},
                             {kPriceEdit, "Price", kNumberLength}});
    addButtons(dialog, y + 6);
    return dialog;
}

}  // namespace

void AddAccountDialogs(std::vector<DialogTemplate>& templates)
{
    templates.push_back(bankAccount());
    templates.push_back(fundAccount());
    templates.push_back(bond());
    templates.push_back(stock());
}

}  // namespace tallowmere
