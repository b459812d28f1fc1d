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

}  // namespace tallowmere
