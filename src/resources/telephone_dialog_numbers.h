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

// "BROKERAGE ACCOUNT": the line naming the brokerage, the Social Security
// number, the PIN (typed masked) and the account number.
inline constexpr int kBrokerageAccountDialog = 420;
inline constexpr int kBrokerageAccountTitle = 610;
inline constexpr int kBrokerageSsnEdit = 611;
inline constexpr int kBrokeragePinEdit = 612;
inline constexpr int kBrokerageAccountEdit = 613;
inline constexpr int kBrokerageSsnLength = 20;
inline constexpr int kBrokeragePinEditLength = 10;
inline constexpr int kBrokerageAccountEditLength = 20;

// "CALCULATION OF CHARGES": the transaction amount and the number of shares.
inline constexpr int kCommissionDialog = 240;
inline constexpr int kCommissionAmountEdit = 101;
inline constexpr int kCommissionSharesEdit = 102;
inline constexpr int kCommissionEditLength = 16;

// The brokerage order: symbol, shares, buy or sell, market, limit or stop.
inline constexpr int kOrderDialog = 100;
inline constexpr int kMarketOrderRadio = 202;
inline constexpr int kLimitOrderRadio = 203;
inline constexpr int kStopOrderRadio = 204;
inline constexpr int kOrderSymbolEdit = 207;
inline constexpr int kOrderSharesEdit = 208;
inline constexpr int kBuyRadio = 215;
inline constexpr int kSellRadio = 216;
inline constexpr int kOrderEditLength = 10;

// How long a limit or stop order stands.
inline constexpr int kOrderDurationDialog = 200;
inline constexpr int kDayOrderRadio = 510;
inline constexpr int kGoodTillCancelledRadio = 511;

// What to select when the Fidelity host asks.
inline constexpr int kHostChoiceDialog = 300;
inline constexpr int kPlaceOrderRadio = 310;
inline constexpr int kExecutionReportRadio = 311;
inline constexpr int kQuotesRadio = 312;
inline constexpr int kAccountBalanceRadio = 313;
inline constexpr int kExitProcedureRadio = 314;

// What the Fidelity host asks first when an order is placed.
inline constexpr int kHostAsksDialog = 400;
inline constexpr int kHostAsksAccountRadio = 410;
inline constexpr int kHostAsksSymbolRadio = 411;

}  // namespace tallowmere
