/*
 * Builds the templates of the calculator and report dialogs and appends them to the shared list.
 * Most builders list their fixed controls first and then append the OK, Cancel and Help row from
 * okCancelHelp, at a y below the last control. The financial choice, inputs and listing dialogs
 * compute that y from their loops. Radio buttons set the group field, so each group (in the
 * listing dialog, each column) is exclusive on its own.
 */
#include "resources/dialog_template.h"
#include "resources/reports_dialog_numbers.h"

namespace tallowmere {

namespace {

// Three 50-unit buttons sit at x 20, 85 and 150 on row y. Their right edge at 200 fits inside the
// narrowest dialog that uses them, which is 220 wide.
std::vector<ControlTemplate> okCancelHelp(int y)
{
    return {
        {kOkButton, ControlKind::DefaultButton, "OK", 20, y, 50, 16},
        {kCancelButton, ControlKind::PushButton, "Cancel", 85, y, 50, 16},
        {kHelpButton, ControlKind::PushButton, "Help", 150, y, 50, 16},
    };
}

DialogTemplate bondSettings()
{
    DialogTemplate dialog{kBondSettingsDialog, "", "YIELD OF BONDS", 220, 150, {}};
    // The field order is id, kind, text, x, y, width, height, maxLength, group, so the three
    // radios pass maxLength 0 and group 1.
    dialog.controls = {
        {-1, ControlKind::Static, "Moody's iteration :", 12, 10, 120, 10},
        {kStandardIterationRadio, ControlKind::RadioButton, "Standard iteration", 24, 24, 120, 12, 0, 1},
        {kHighPrecisionRadio, ControlKind::RadioButton, "High precision", 24, 38, 120, 12, 0, 1},
        {kEliminateIterationRadio, ControlKind::RadioButton, "Eliminate this calc.", 24, 52, 120, 12, 0, 1},
        {-1, ControlKind::Static, "Interest on savings (%)", 12, 74, 110, 10},
        {kSavingsRateEdit, ControlKind::Edit, "", 130, 72, 60, 14, 10},
        {kPrintingDesiredCheck, ControlKind::CheckBox, "Printing desired", 12, 96, 120, 12},
    };
    for (auto& button : okCancelHelp(124))
        dialog.controls.push_back(button);
    return dialog;
}

DialogTemplate bond()
{
    DialogTemplate dialog{kBondDialog, "", "YIELD OF BONDS", 250, 190, {}};
    // All five edits accept up to 10 characters and share x 186.
    dialog.controls = {
        {-1, ControlKind::Static, "Bond's name     (max. 9 characters)", 12, 12, 170, 10},
        {kBondNameEdit, ControlKind::Edit, "", 186, 10, 52, 14, 10},
        {-1, ControlKind::Static, "Interest rate (%)", 12, 32, 140, 10},
        {kBondRateEdit, ControlKind::Edit, "", 186, 30, 52, 14, 10},
        {-1, ControlKind::Static, "Price :", 12, 52, 140, 10},
        {kBondPriceEdit, ControlKind::Edit, "", 186, 50, 52, 14, 10},
        {-1, ControlKind::Static, "DATE OF MATURITY :", 12, 76, 140, 10},
        {-1, ControlKind::Static, "Month (eg. 6) :", 24, 94, 128, 10},
        {kBondMonthEdit, ControlKind::Edit, "", 186, 92, 52, 14, 10},
        {-1, ControlKind::Static, "Year (eg. 98) :", 24, 114, 128, 10},
        {kBondYearEdit, ControlKind::Edit, "", 186, 112, 52, 14, 10},
        {kTerminateInputCheck, ControlKind::CheckBox, "Terminate input", 12, 138, 120, 12},
    };
    for (auto& button : okCancelHelp(164))
        dialog.controls.push_back(button);
    return dialog;
}

DialogTemplate financialChoice()
{
    static constexpr const char* kChoices[] = {
        "Future value of an investment at compound interest",
        "Future value of a stream of equal payments",
        "Repayment of amortizing loan (eg mortgage)",
        "Present value of annuity",
        "Compound growth rate of an investment that grows to specified value",
        "Single life expectancy",
    };
    DialogTemplate dialog{kFinancialChoiceDialog, "", "FINANCIAL CALCULATIONS", 360, 150, {}};
    dialog.controls.push_back({-1, ControlKind::Static, "SELECT :", 12, 10, 100, 10});
    // The ids go 110, 112, ... 120, with rows 14 units apart. After the six choices y is 24 + 6 *
    // 14 = 108, so the buttons sit at 118 and end at 134, inside the 150-high dialog.
    int id = kFirstFinancialChoiceRadio;
    int y = 24;
    for (const char* choice : kChoices) {
        dialog.controls.push_back({id, ControlKind::RadioButton, choice, 20, y, 330, 12, 0, 1});
        id += kFinancialChoiceRadioStep;
        y += 14;
    }
    for (auto& button : okCancelHelp(y + 10))
        dialog.controls.push_back(button);
    return dialog;
}

// The labels are set by the program for the question asked.
DialogTemplate financialInputs(int number, int fieldCount)
{
    // The height grows 20 units per field: four fields give 136 with buttons at 110, and three
    // give 116 with buttons at 90, each leaving 10 units below the buttons. For field f, label 101
    // + f sits 2 units lower than edit 111 + f so the texts line up, and the edits accept 20
    // characters.
    DialogTemplate dialog{number, "", "FINANCIAL CALCULATIONS", 260, 20 * fieldCount + 56, {}};
    for (int field = 0; field < fieldCount; ++field) {
        const int y = 14 + 20 * field;
        dialog.controls.push_back({kFirstInputLabel + field, ControlKind::Static, "", 12, y + 2, 150, 10});
        dialog.controls.push_back({kFirstInputEdit + field, ControlKind::Edit, "", 166, y, 80, 14, 20});
    }
    for (auto& button : okCancelHelp(30 + 20 * fieldCount))
        dialog.controls.push_back(button);
    return dialog;
}

DialogTemplate transactionsListing()
{
    static constexpr const char* kKinds[] = {"All investments (buy/sell)", "All dividents (invested)",
                                             "All transactions"};
    static constexpr const char* kClasses[] = {"Mutual funds", "Stocks only", "Bonds only", "Bank transactions",
                                               "All transactions"};
    constexpr int kKindGroup = 1;
    constexpr int kClassGroup = 2;
    DialogTemplate dialog{kTransactionsListingDialog, "", "LISTING OF TRANSACTIONS", 260, 170, {}};
    dialog.controls.push_back({-1, ControlKind::Static, "SELECT :", 12, 10, 100, 10});
    int y = 24;
    // The id is not reset between the two loops: the kinds take 110, 120 and 130, and the classes
    // carry on at 140 to 180, matching the numbers in the header.
    int id = kFirstKindRadio;
    for (const char* kind : kKinds) {
        dialog.controls.push_back({id, ControlKind::RadioButton, kind, 20, y, 110, 12, 0, kKindGroup});
        id += kListingRadioStep;
        y += 14;
    }
    dialog.controls.push_back({-1, ControlKind::Static, "CHOOSE :", 140, 10, 100, 10});
    // The rows restart at the top for the second column. After five classes y is 94, which is the
    // longer column, so the buttons go at 108.
    y = 24;
    for (const char* securityClass : kClasses) {
        dialog.controls.push_back({id, ControlKind::RadioButton, securityClass, 148, y, 100, 12, 0, kClassGroup});
        id += kListingRadioStep;
        y += 14;
    }
    for (auto& button : okCancelHelp(y + 14))
        dialog.controls.push_back(button);
    return dialog;
}

// The income in the left column, the taxes in the right one.
DialogTemplate income()
{
    DialogTemplate dialog{kIncomeDialog, "", "FIXED INCOME/EXPENSES", 300, 150, {}};
    // Each field is a label 72 units wide and, 74 units to its right, an edit of
    // kIncomeFieldLength characters. The right column at x 156 puts its edits at 230, ending at
    // 290 inside the 300-wide dialog.
    const auto field = [&dialog](int id, const char* label, int x, int y) {
        dialog.controls.push_back({-1, ControlKind::Static, label, x, y + 2, 72, 10});
        dialog.controls.push_back({id, ControlKind::Edit, "", x + 74, y, 60, 14, kIncomeFieldLength});
    };
    // YEAR stands alone on the first row, and Expenses follows the income fields in the left
    // column.
    field(kIncomeYearEdit, "YEAR", 10, 8);
    field(kWagesEdit, "Wages/pension", 10, 30);
    field(kSocialSecurityEdit, "Social Security", 10, 48);
    field(kOtherIncomeEdit, "Other income", 10, 66);
    field(kExpensesEdit, "Expenses", 10, 84);
    field(kFederalTaxEdit, "Federal tax", 156, 30);
    field(kStateTaxEdit, "State tax", 156, 48);
    field(kRealEstateTaxEdit, "Real Estate tax", 156, 66);
    field(kOtherTaxesEdit, "Other taxes", 156, 84);
    // Cancel is the default: Enter alone lists without storing.
    dialog.controls.push_back({kOkButton, ControlKind::PushButton, "OK", 30, 122, 50, 16});
    dialog.controls.push_back({kCancelButton, ControlKind::DefaultButton, "Cancel", 120, 122, 50, 16});
    dialog.controls.push_back({kHelpButton, ControlKind::PushButton, "Help", 210, 122, 50, 16});
    return dialog;
}

DialogTemplate capitalGains()
{
    DialogTemplate dialog{kCapitalGainsDialog, "", "CAPITAL GAINS CALCULATIONS", 230, 150, {}};
    // Each date edit accepts kGainsDateLength characters.
    dialog.controls = {
        // The program puts the method's name here.
        {kGainsMethodLabel, ControlKind::Static, "", 12, 8, 200, 10},
        {-1, ControlKind::Static, "Starting date :", 12, 30, 90, 10},
        {kStartingDateEdit, ControlKind::Edit, "", 110, 28, 60, 14, kGainsDateLength},
        {-1, ControlKind::Static, "Final date :", 12, 50, 90, 10},
        {kFinalDateEdit, ControlKind::Edit, "", 110, 48, 60, 14, kGainsDateLength},
        {kDeleteClosedCheck, ControlKind::CheckBox, "Delete all 'closed' positions", 12, 74, 180, 12},
        {kPrintingRequiredCheck, ControlKind::CheckBox, "Printing required", 12, 92, 180, 12},
    };
    for (auto& button : okCancelHelp(122))
        dialog.controls.push_back(button);
    return dialog;
}

DialogTemplate averaging()
{
    DialogTemplate dialog{kAveragingDialog, "", "CAPITAL GAINS CALCULATIONS", 230, 110, {}};
    // This dialog uses the same check numbers, 103 and 104, as the capital gains dialog. It leaves
    // out the date fields and moves the checks up, so it is 40 units shorter.
    dialog.controls = {
        {-1, ControlKind::Static, "Category Averaging method", 12, 8, 200, 10},
        {kDeleteClosedCheck, ControlKind::CheckBox, "Delete all 'closed' positions", 12, 34, 180, 12},
        {kPrintingRequiredCheck, ControlKind::CheckBox, "Printing required", 12, 52, 180, 12},
    };
    for (auto& button : okCancelHelp(82))
        dialog.controls.push_back(button);
    return dialog;
}

}  // namespace

// Both input dialogs come from one builder and differ only in number and field count.
void AddReportDialogs(std::vector<DialogTemplate>& templates)
{
    templates.push_back(bondSettings());
    templates.push_back(bond());
    templates.push_back(financialChoice());
    templates.push_back(financialInputs(kFourInputsDialog, 4));
    templates.push_back(financialInputs(kThreeInputsDialog, 3));
    templates.push_back(transactionsListing());
    templates.push_back(income());
    templates.push_back(capitalGains());
    templates.push_back(averaging());
}

}  // namespace tallowmere
