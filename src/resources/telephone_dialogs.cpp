#include "resources/dialog_template.h"
#include "resources/telephone_dialog_numbers.h"

namespace tallowmere {

namespace {

constexpr int kSpeedGroup = 1;
constexpr int kFormatGroup = 2;
constexpr int kDialingGroup = 3;

DialogTemplate modemSetup()
{
    DialogTemplate dialog{kModemSetupDialog, "", "Modem setup", 260, 190, {}};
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

}  // namespace

void AddTelephoneDialogs(std::vector<DialogTemplate>& templates)
{
    templates.push_back(modemSetup());
    templates.push_back(bankTransfer());
    templates.push_back(exchange());
}

}  // namespace tallowmere
