// The codes that say what is on the main window: the screen state (which chooses
// the help topic and what "the current screen" means to a command) and the kind of
// list a click picks from, with what a pick on a choice list does. The numbers are
// the ones the help topics and the companion programs' hand-off have always used.
// Each is an enum class, so that no code mixes them with counts or with one
// another; its enumerators are named in the namespace as before.
#pragma once

namespace tallowmere {

enum class ScreenState : int {
    kNoScreen = 0,  // blank, or a page no command comes back to
    kSummaryScreen = 1,
    kFundAccountScreen = 2,
    kPortfolioOpenedScreen = 3,
    kCapitalGainsScreen = 4,
    kBondYieldScreen = 5,
    kCustomizedDialingScreen = 6,
    kDialingHostScreen = 7,
    kConfigurationScreen = 8,
    kCoffermillScreen = 9,
    kCommissionsScreen = 10,
    kBondScreen = 11,
    kDemonstrationScreen = 12,
    kBudgetScreen = 13,
    kAllPortfoliosScreen = 14,
    kFinancialCalculationScreen = 15,
    kGainLossScreen = 16,
    kBankScreen = 17,
    kStockScreen = 18,
    kBondCalendarScreen = 19,
    kModemSetupScreen = 20,
};
using enum ScreenState;

enum class PickMode : int {
    kNoPick = 0,
    kPickFundAccount = 1,
    kPickStock = 2,
    kPickBond = 3,
    kPickBankAccount = 4,
    kPickChoice = 5,
    kPickTelephoneAccount = 6,
    kPickGainLossDate = 10,
    kPickGainLossDateNarrow = 11,
    kPickViewedAccount = 21,
};
using enum PickMode;

// What a pick on a choice list (kPickChoice) does.
enum class ChoiceAction : int {
    kNoChoiceAction = 0,
    kChooseCorrespondent = 1,
    kChooseFundGroup = 3,
    kChooseBrokerage = 4,
    kChooseBrokerageOrder = 7,
    kChooseGainsSet = 8,
    kChooseGainsAccount = 9,
};
using enum ChoiceAction;

// What the last screen drawn was, for the commands that behave differently after
// a report (lastScreenMark).
enum class ScreenMark : int {
    kAccountScreenMark = 0,
    kReportScreenMark = 1,
    kListingScreenMark = 2,
};
using enum ScreenMark;

}  // namespace tallowmere
