// The keypad sequences of the fund companies' touch-tone services: what the
// modem keys for a balance, the last purchase or sale, share prices, the next
// instruction, an exchange between funds and a transfer from the bank. Plain
// functions over the account's fields; an empty answer means the company's
// service offers no such request, and nothing is sent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "telephone/keypad_text.h"

namespace tallowmere {

// Fund groups with a service of their own.
inline constexpr int kVanguard = 1;
inline constexpr int kFidelity = 2;
inline constexpr int kTRowePrice = 3;
inline constexpr int kScudder = 4;
inline constexpr int kCapitol = 5;
inline constexpr int kOppenheimer = 6;
inline constexpr int kFranklin = 7;
inline constexpr int kTwentiethCentury = 8;
inline constexpr int kKeystone = 9;
inline constexpr int kMerrillLynch = 10;
inline constexpr int kBenham = 11;
inline constexpr int kValueLine = 12;
inline constexpr int kFidelityBrokerage = 16;
inline constexpr int kBrokerCash = 17;

// How the modem's answer to a command is awaited.
enum class WaitMode {
    OkBeep = 0,
    NoCarrier = 3,
    OkQuiet = 9,
    Drain = 30,
    InitEcho = 31,
    HangUpBeep = 35,
    HangUpQuiet = 36,
    HangUpDrain = 37,
};

struct KeypadCommand {
    KeypadText text;  // without the line end
    WaitMode mode = WaitMode::OkBeep;
    bool operator==(const KeypadCommand&) const = default;
};
using KeypadCommands = std::vector<KeypadCommand>;

// The fields of one account as the services want them. `account` is already
// in keypad form where the request asks for it (KeypadAccountNumber).
struct ServiceFields {
    std::string fund;
    std::string account;
    std::string ssn;
    std::string pin;
};

enum class RequestStep { First, Later };

// "T12345" -> "812345": the T is keyed with 8, the key that carries it.
std::string KeypadAccountNumber(std::string_view account);
// Broker Cash keys a leading "X" as 9.
std::string BrokerCashAccountNumber(std::string_view account);

// Vanguard names the account after the fund only when the household holds the
// fund in other than exactly one account (`withAccount`).
KeypadCommands BalanceRequest(int group, RequestStep step, const ServiceFields& fields, bool withAccount);
KeypadCommands PriceRequest(int group, RequestStep step, const ServiceFields& fields);
enum class LastTransaction { Purchase, Sale };
KeypadCommands LastTransactionRequest(int group, LastTransaction which, const ServiceFields& fields);
KeypadCommands NextInstruction(int group);

// Exchange between two funds of one company. `shares` is as the user typed it
// (digits, or "all" in either case); Fidelity keys "all" as "00".
bool ExchangeOffered(int group);
KeypadCommands ExchangeSource(int group, const ServiceFields& source, std::string_view shares, bool sharedFund);
KeypadCommands ExchangeTarget(int group, const ServiceFields& target, std::string_view shares);
KeypadCommands ExchangeNewFund(int group, std::string_view fundCode, std::string_view shares);
KeypadCommands ExchangeConfirmation(int group, bool confirmed);

// Transfer from the bank into a fund account.
bool TransferOffered(int group);
// 1000 -> "     1000.00": twelve characters, two decimals, as the services read it.
std::string TransferAmountText(double amount);
KeypadCommands TransferRequest(int group, const ServiceFields& fields, double amount);
KeypadCommands TransferConfirmation(bool confirmed);

}  // namespace tallowmere
