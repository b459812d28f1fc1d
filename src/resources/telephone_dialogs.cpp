/*
 * Builds the templates of the modem and brokerage dialogs, one helper per dialog, and appends all
 * nine to the caller's list in a fixed order. Each helper makes a DialogTemplate with its number,
 * an empty name, a caption and a size, then assigns its controls as one brace list. Labels and
 * group boxes carry -1. Edits and radio buttons carry the numbers from telephone_dialog_numbers.h,
 * through which the rest of the program fills and reads them. Radio buttons that form one choice
 * share a group number, and each group in this file has a value of its own.
 */
#include "resources/dialog_template.h"
#include "resources/telephone_dialog_numbers.h"

namespace tallowmere {

namespace {

// Radio buttons of one choice carry the same value in their ninth field; values 1 to 3 serve the
// modem setup and 4 to 8 the order dialogs below.
constexpr int kSpeedGroup = 1;
constexpr int kFormatGroup = 2;
constexpr int kDialingGroup = 3;

DialogTemplate modemSetup()
{
    // The name is left empty, and the empty control list is replaced whole by the assignment
    // below.
    DialogTemplate dialog{kModemSetupDialog, "", "Modem setup", 260, 190, {}};
    // The three group boxes frame three separate radio groups, so one speed, one format and one
    // dialing mode are chosen independently; the boxes themselves carry no group. An edit's eighth
    // value is its text length (kInitStringLength, 40); radio buttons put 0 there.
    dialog.controls = {
        {-1, ControlKind::GroupBox, "Set speed :", 8, 6, 110, 86},
        {kSpeed1200Radio, ControlKind::RadioButton, "1200 bps", 16, 18, 90, 12, 0, kSpeedGroup},
        {kSpeed2400Radio, ControlKind::RadioButton, "2400 bps", 16, 32, 90, 12, 0, kSpeedGroup},
        {kSpeed9600Radio, ControlKind::RadioButton, "9600 bps", 16, 46, 90, 12, 0, kSpeedGroup},
        {kSpeed14400Radio, ControlKind::RadioButton, "14400 bps", 16, 60, 90, 12, 0, kSpeedGroup},
        {kSpeed19200Radio, ControlKind::RadioButton, "19200 bps", 16, 74, 90, 12, 0, kSpeedGroup},
        {-1, ControlKind::GroupBox, "Set data format :", 130, 6, 120, 42},
        {kFormat8N1Radio, ControlKind::RadioButton, "8, N, 1", 138, 18, 90, 12, 0, kFormatGroup},
        {kFormat7E1Radio, ControlKind::RadioButton, "7, E, 1", 138, 32, 90, 12, 0, kFormatGroup},
        {-1, ControlKind::GroupBox, "Set dialing mode:", 130, 52, 120, 40},
        {kToneRadio, ControlKind::RadioButton, "Tone", 138, 64, 90, 12, 0, kDialingGroup},
        {kPulseRadio, ControlKind::RadioButton, "Pulse", 138, 76, 90, 12, 0, kDialingGroup},
        {-1, ControlKind::Static, "Initialization string :", 8, 100, 120, 10},
        {kInitStringEdit, ControlKind::Edit, "", 8, 112, 242, 14, kInitStringLength},
        {-1, ControlKind::Static, "NOTE: Use 'Help' for description of the Initialization String", 8, 132, 242, 10},
        {kOkButton, ControlKind::DefaultButton, "OK", 20, 160, 50, 16},
        {kCancelButton, ControlKind::PushButton, "Cancel", 105, 160, 50, 16},
        {kHelpButton, ControlKind::PushButton, "Help", 190, 160, 50, 16},
    };
    return dialog;
}

// Labels sit at x 10 and fields at x 130. The amount edit is wide and takes kTransferAmountLength
// characters; the account-letter edit is narrow and takes kTransferAccountLength.
DialogTemplate bankTransfer()
{
    DialogTemplate dialog{kBankTransferDialog, "", "TRANSFER FROM BANK", 220, 100, {}};
    dialog.controls = {
        {-1, ControlKind::Static, "Amount of transfer ($)", 10, 12, 110, 10},
        {kTransferAmountEdit, ControlKind::Edit, "", 130, 10, 80, 14, kTransferAmountLength},
        {-1, ControlKind::Static, "Transfer to account", 10, 36, 110, 10},
        {kTransferAccountEdit, ControlKind::Edit, "", 130, 34, 40, 14, kTransferAccountLength},
        {kOkButton, ControlKind::DefaultButton, "OK", 30, 72, 60, 16},
        {kCancelButton, ControlKind::PushButton, "Cancel", 130, 72, 60, 16},
    };
    return dialog;
}

// Same size, columns and button places as the transfer dialog, but the narrow edit comes first for
// the account letter and the wide one takes the share count.
DialogTemplate exchange()
{
    DialogTemplate dialog{kExchangeDialog, "", "EXCHANGE OF SHARES", 220, 100, {}};
    dialog.controls = {
        {-1, ControlKind::Static, "Exchange FROM account :", 10, 12, 110, 10},
        {kExchangeFromEdit, ControlKind::Edit, "", 130, 10, 40, 14, kExchangeFromLength},
        {-1, ControlKind::Static, "No. of shares :", 10, 36, 110, 10},
        {kExchangeSharesEdit, ControlKind::Edit, "", 130, 34, 80, 14, kExchangeSharesLength},
        {kOkButton, ControlKind::DefaultButton, "OK", 30, 72, 60, 16},
        {kCancelButton, ControlKind::PushButton, "Cancel", 130, 72, 60, 16},
    };
    return dialog;
}

// These continue after the modem setup's three groups, so no two groups in this file share a
// value.
constexpr int kActionGroup = 4;
constexpr int kOrderTypeGroup = 5;
constexpr int kDurationGroup = 6;
constexpr int kHostChoiceGroup = 7;
constexpr int kHostAsksGroup = 8;

DialogTemplate brokerageAccount()
{
    DialogTemplate dialog{kBrokerageAccountDialog, "", "BROKERAGE ACCOUNT", 250, 120, {}};
    // The first control has a number but no text, so the line naming the brokerage can be set when
    // the dialog is shown. Only the PIN uses PasswordEdit; the Social Security and account numbers
    // are plain edits.
    dialog.controls = {
        {kBrokerageAccountTitle, ControlKind::Static, "", 10, 8, 230, 10},
        {-1, ControlKind::Static, "Social Security Number:", 10, 28, 110, 10},
        {kBrokerageSsnEdit, ControlKind::Edit, "", 130, 26, 100, 14, kBrokerageSsnLength},
        {-1, ControlKind::Static, "Personal Identification No.:", 10, 48, 115, 10},
        {kBrokeragePinEdit, ControlKind::PasswordEdit, "", 130, 46, 60, 14, kBrokeragePinEditLength},
        {-1, ControlKind::Static, "Account number:", 10, 68, 110, 10},
        {kBrokerageAccountEdit, ControlKind::Edit, "", 130, 66, 100, 14, kBrokerageAccountEditLength},
        {kOkButton, ControlKind::DefaultButton, "OK", 40, 96, 60, 16},
        {kCancelButton, ControlKind::PushButton, "Cancel", 150, 96, 60, 16},
    };
    return dialog;
}

// Both edits share kCommissionEditLength (16). The top label limits the calculation to purchases,
// but nothing in the template enforces that.
DialogTemplate commission()
{
    DialogTemplate dialog{kCommissionDialog, "", "CALCULATION OF CHARGES", 230, 100, {}};
    dialog.controls = {
        {-1, ControlKind::Static, "This calculation applies to the purchase of stocks only", 10, 8, 210, 10},
        {-1, ControlKind::Static, "Transaction amount ($) :", 10, 28, 100, 10},
        {kCommissionAmountEdit, ControlKind::Edit, "", 120, 26, 90, 14, kCommissionEditLength},
        {-1, ControlKind::Static, "Number of shares :", 10, 50, 100, 10},
        {kCommissionSharesEdit, ControlKind::Edit, "", 120, 48, 90, 14, kCommissionEditLength},
        {kOkButton, ControlKind::DefaultButton, "OK", 35, 76, 60, 16},
        {kCancelButton, ControlKind::PushButton, "Cancel", 135, 76, 60, 16},
    };
    return dialog;
}

// The caption names Fidelity for both brokerages; the screen behind it names
// the one called.
DialogTemplate order()
{
    // Two radio groups sit side by side: buy or sell in kActionGroup, and market, limit or stop in
    // kOrderTypeGroup. The uncaptioned group boxes only frame them.
    DialogTemplate dialog{kOrderDialog, "", "FIDELITY BROKERAGE", 240, 150, {}};
    dialog.controls = {
        {-1, ControlKind::Static, "Stock symbol :", 10, 12, 70, 10},
        {kOrderSymbolEdit, ControlKind::Edit, "", 85, 10, 60, 14, kOrderEditLength},
        {-1, ControlKind::Static, "No. of shares :", 10, 32, 70, 10},
        {kOrderSharesEdit, ControlKind::Edit, "", 85, 30, 60, 14, kOrderEditLength},
        {-1, ControlKind::GroupBox, "", 10, 52, 90, 40},
        {kBuyRadio, ControlKind::RadioButton, "to buy", 16, 62, 70, 12, 0, kActionGroup},
        {kSellRadio, ControlKind::RadioButton, "to sell", 16, 76, 70, 12, 0, kActionGroup},
        {-1, ControlKind::GroupBox, "", 110, 52, 120, 54},
        {kMarketOrderRadio, ControlKind::RadioButton, "Market order", 116, 62, 100, 12, 0, kOrderTypeGroup},
        {kLimitOrderRadio, ControlKind::RadioButton, "Limit order", 116, 76, 100, 12, 0, kOrderTypeGroup},
        {kStopOrderRadio, ControlKind::RadioButton, "Stop order", 116, 90, 100, 12, 0, kOrderTypeGroup},
        {kOkButton, ControlKind::DefaultButton, "OK", 40, 124, 60, 16},
        {kCancelButton, ControlKind::PushButton, "Cancel", 140, 124, 60, 16},
    };
    return dialog;
}

// A single choice in kDurationGroup, with no label, just two buttons and OK and Cancel.
DialogTemplate orderDuration()
{
    DialogTemplate dialog{kOrderDurationDialog, "", "TYPE OF ORDER", 200, 80, {}};
    dialog.controls = {
        {kDayOrderRadio, ControlKind::RadioButton, "'Day' order", 16, 10, 170, 12, 0, kDurationGroup},
        {kGoodTillCancelledRadio, ControlKind::RadioButton, "'Good till cancelled' order", 16, 26, 170, 12, 0,
         kDurationGroup},
        {kOkButton, ControlKind::DefaultButton, "OK", 30, 54, 60, 16},
        {kCancelButton, ControlKind::PushButton, "Cancel", 110, 54, 60, 16},
    };
    return dialog;
}

// Five exclusive choices in kHostChoiceGroup, stacked 14 apart from y 22 to 78.
DialogTemplate hostChoice()
{
    DialogTemplate dialog{kHostChoiceDialog, "", "FIDELITY BROKERAGE", 200, 130, {}};
    dialog.controls = {
        {-1, ControlKind::Static, "When host asks, select :", 10, 8, 180, 10},
        {kPlaceOrderRadio, ControlKind::RadioButton, "Place or cancel order", 16, 22, 170, 12, 0, kHostChoiceGroup},
        {kExecutionReportRadio, ControlKind::RadioButton, "Execution report", 16, 36, 170, 12, 0, kHostChoiceGroup},
        {kQuotesRadio, ControlKind::RadioButton, "Obtain quotes", 16, 50, 170, 12, 0, kHostChoiceGroup},
        {kAccountBalanceRadio, ControlKind::RadioButton, "Account balance", 16, 64, 170, 12, 0, kHostChoiceGroup},
        {kExitProcedureRadio, ControlKind::RadioButton, "Exit this procedure", 16, 78, 170, 12, 0, kHostChoiceGroup},
        {kOkButton, ControlKind::DefaultButton, "OK", 30, 104, 60, 16},
        {kCancelButton, ControlKind::PushButton, "Cancel", 110, 104, 60, 16},
    };
    return dialog;
}

DialogTemplate hostAsks()
{
    DialogTemplate dialog{kHostAsksDialog, "", "FIDELITY BROKERAGE", 220, 80, {}};
    dialog.controls = {
        {kHostAsksAccountRadio, ControlKind::RadioButton, "If host asks for 'account number'", 16, 10, 190, 12, 0,
         kHostAsksGroup},
        {kHostAsksSymbolRadio, ControlKind::RadioButton, "If host asks for 'stock symbol'", 16, 26, 190, 12, 0,
         kHostAsksGroup},
        {kOkButton, ControlKind::DefaultButton, "OK", 40, 54, 60, 16},
        {kCancelButton, ControlKind::PushButton, "Cancel", 120, 54, 60, 16},
    };
    return dialog;
}

}  // namespace

// Each helper returns a complete template by value; nothing here checks whether a number is
// already in the list.
void AddTelephoneDialogs(std::vector<DialogTemplate>& templates)
{
    templates.push_back(modemSetup());
    templates.push_back(bankTransfer());
    templates.push_back(exchange());
    templates.push_back(brokerageAccount());
    templates.push_back(commission());
    templates.push_back(order());
    templates.push_back(orderDuration());
    templates.push_back(hostChoice());
    templates.push_back(hostAsks());
}

}  // namespace tallowmere
