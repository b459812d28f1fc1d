// Numbers of the calculators' dialog templates and of the controls the program
// fills and reads.
#pragma once

namespace tallowmere {

// Bond yield settings.
inline constexpr int kBondSettingsDialog = 800;
inline constexpr int kStandardIterationRadio = 810;
inline constexpr int kHighPrecisionRadio = 811;
inline constexpr int kEliminateIterationRadio = 812;
inline constexpr int kSavingsRateEdit = 813;
inline constexpr int kPrintingDesiredCheck = 814;

// One bond of the bond table.
inline constexpr int kBondDialog = 900;
inline constexpr int kBondNameEdit = 910;
inline constexpr int kBondRateEdit = 911;
inline constexpr int kBondPriceEdit = 912;
inline constexpr int kBondMonthEdit = 913;
inline constexpr int kBondYearEdit = 914;
inline constexpr int kTerminateInputCheck = 915;

// The choice of financial question: radio buttons 110, 112, ... 120 for kinds 1..6.
inline constexpr int kFinancialChoiceDialog = 280;
inline constexpr int kFirstFinancialChoiceRadio = 110;
inline constexpr int kFinancialChoiceRadioStep = 2;

// The inputs of a financial question: labels 101.., edits 111.. beside them.
inline constexpr int kFourInputsDialog = 320;
inline constexpr int kThreeInputsDialog = 330;
inline constexpr int kFirstInputLabel = 101;
inline constexpr int kFirstInputEdit = 111;

// "LISTING OF TRANSACTIONS": the kind of records (radio buttons 110, 120, 130
// for kinds 1..3) and the class of security (140 .. 180 for classes 1..5).
inline constexpr int kTransactionsListingDialog = 260;
inline constexpr int kFirstKindRadio = 110;
inline constexpr int kFirstClassRadio = 140;
inline constexpr int kListingRadioStep = 10;

// "FIXED INCOME/EXPENSES": one year of the annual income.
inline constexpr int kIncomeDialog = 450;
inline constexpr int kIncomeYearEdit = 460;
inline constexpr int kWagesEdit = 461;
inline constexpr int kSocialSecurityEdit = 462;
inline constexpr int kOtherIncomeEdit = 463;
inline constexpr int kFederalTaxEdit = 464;
inline constexpr int kStateTaxEdit = 465;
inline constexpr int kRealEstateTaxEdit = 466;
inline constexpr int kOtherTaxesEdit = 467;
inline constexpr int kExpensesEdit = 469;
inline constexpr int kIncomeFieldLength = 10;

// "CAPITAL GAINS CALCULATIONS": the method's name, the date range (first-in/
// first-out and specific identification) and the two check boxes; the
// averaging method's dialog has the check boxes only.
inline constexpr int kCapitalGainsDialog = 180;
inline constexpr int kAveragingDialog = 190;
inline constexpr int kStartingDateEdit = 101;
inline constexpr int kFinalDateEdit = 102;
inline constexpr int kDeleteClosedCheck = 103;
inline constexpr int kPrintingRequiredCheck = 104;
inline constexpr int kGainsMethodLabel = 106;
inline constexpr int kGainsDateLength = 10;

}  // namespace tallowmere
