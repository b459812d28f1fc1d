// Numbers of the telephone dialogs' templates and of the controls the program
// fills and reads.
#pragma once

namespace tallowmere {

// "Modem setup": speed, data format, dialling mode and initialisation string.
inline constexpr int kModemSetupDialog = 350;
inline constexpr int kSpeed1200Radio = 101;
inline constexpr int kSpeed2400Radio = 102;
inline constexpr int kSpeed9600Radio = 103;
inline constexpr int kSpeed14400Radio = 104;
inline constexpr int kSpeed19200Radio = 105;
inline constexpr int kToneRadio = 109;
inline constexpr int kFormat8N1Radio = 110;
inline constexpr int kFormat7E1Radio = 111;
inline constexpr int kPulseRadio = 112;
inline constexpr int kInitStringEdit = 115;
inline constexpr int kInitStringLength = 40;

// "TRANSFER FROM BANK": the amount and the account letter.
inline constexpr int kBankTransferDialog = 480;
inline constexpr int kTransferAmountEdit = 110;
inline constexpr int kTransferAccountEdit = 120;
inline constexpr int kTransferAmountLength = 20;
inline constexpr int kTransferAccountLength = 10;

// "EXCHANGE OF SHARES": the source account letter and the number of shares.
inline constexpr int kExchangeDialog = 500;
inline constexpr int kExchangeFromEdit = 110;
inline constexpr int kExchangeSharesEdit = 111;
inline constexpr int kExchangeFromLength = 10;
inline constexpr int kExchangeSharesLength = 10;

}  // namespace tallowmere
