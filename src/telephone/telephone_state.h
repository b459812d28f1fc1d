// The process-wide state of the telephone link: where the modem conversation
// stands, the steps of the fund services' identification and the customized
// dialling command in use.
#pragma once

#include <optional>
#include <string>

namespace tallowmere {

// lineState: the port is closed; open with the modem initialised; or hung up
// with the port still open (the next call dials at once).
inline constexpr int kLineClosed = 0;
inline constexpr int kLineOpen = 1;
inline constexpr int kLineHungUp = 2;

// modemError
inline constexpr int kModemNoError = 0;
inline constexpr int kModemNoAnswer = 1;
inline constexpr int kModemPortFailed = 2;

// modemStatus
inline constexpr int kModemStatusNone = 0;
inline constexpr int kModemStatusFromConfiguration = 1;
inline constexpr int kModemStatusShowProgress = 2;
inline constexpr int kModemStatusPortFailed = 5;

// balanceStep and priceStep
inline constexpr int kFirstRequestNext = 0;
inline constexpr int kFirstRequestSending = 1;
inline constexpr int kLaterRequests = 2;

// The customized dialling command in use.
inline constexpr int kCustomDialing = 1;
inline constexpr int kCustomSetup = 2;
inline constexpr int kCustomCorrection = 3;

struct TelephoneState {
    // The port the modem is configured on, as messages name it ("COM2").
    std::string portName = "COM0";
    int lineState = kLineClosed;
    int modemError = kModemNoError;
    int modemStatus = kModemStatusNone;
    // The fund group the last call dialled; 0 when no call is on.
    int calledGroup = 0;
    int balanceStep = kFirstRequestNext;
    int priceStep = kFirstRequestNext;
    // The account (1.. on the account screen) the last balance or price request
    // was for; last purchase and sale ask about it.
    int pickedAccount = 0;
    int customCommand = 0;
    // While the program configuration tries the modem: the device chosen in its
    // dialog (empty: the port's usual device), before it is kept.
    std::optional<std::string> trialDevice;
};

}  // namespace tallowmere
