// What the modem keys during a brokerage call: the dial, the identification,
// the symbol of an order as two digits per letter, the order itself, the
// execution report, quotes and the balance. Plain functions over the order as
// entered and the account details; the PIN is kept out of the shown form.
// Also the checks of what the user types for an order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "telephone/keypad_text.h"

namespace tallowmere {

enum class OrderType { Market = 1, Limit = 2, Stop = 3 };
enum class OrderAction { Buy = 1, Sell = 2 };
enum class OrderDuration { Day = 1, GoodTillCancelled = 2 };

// "34 3/8" -> whole "34", fraction "38": the fraction as the host wants it
// keyed, without the "/".
struct LimitPrice {
    std::string whole;
    std::string fraction;
    bool operator==(const LimitPrice&) const = default;
};

struct BrokerageOrder {
    std::string symbol;  // letters, upper case
    std::string shares;  // digits
    OrderType type = OrderType::Market;
    OrderAction action = OrderAction::Buy;
    // Limit and stop orders only.
    OrderDuration duration = OrderDuration::Day;
    LimitPrice price;
};

// The longest symbol keyed, in letters.
inline constexpr std::size_t kSymbolLetters = 10;

// The symbol as entered: blanks around it dropped, upper case; nothing when it
// is empty, longer than ten letters or holds anything but letters.
std::optional<std::string> OrderSymbol(std::string_view typed);
// "IBM" -> "432261": the key that carries each letter and its place on the key;
// Q is 77 and Z 99. Letters only (OrderSymbol checks), up to the first blank.
std::string SymbolDigits(std::string_view symbol);
// A whole number of shares, at least 1: digits only, blanks around dropped.
std::optional<std::string> OrderShares(std::string_view typed);
// A whole number, optionally followed by a blank and a fraction such as 3/8.
// Nothing for a decimal like 34.375 or anything else.
std::optional<LimitPrice> ParseLimitPrice(std::string_view typed);
// The digits of a Social Security number typed with or without dashes.
std::string SsnDigits(std::string_view ssn);

// The account number as it is stored and keyed: a leading "X" (either case)
// becomes 9, the key that carries it.
std::string BrokerageAccountNumber(std::string_view account);

// "ATDT" + number + ",,,,,;": the dial, with ten seconds for the greeting.
KeypadText BrokerageDial(std::string_view telephone);
// Fidelity: the SSN as four digits, a pause and the rest, then the PIN.
KeypadText FidelityIdentification(std::string_view ssn, std::string_view pin);
// Vanguard: account number, PIN and the choice of the brokerage menu.
KeypadText VanguardIdentification(std::string_view account, std::string_view pin);
KeypadText VanguardCashAccount(std::string_view account, std::string_view pin);
// Fidelity's "place or cancel order", with "1" when an order was entered.
KeypadText FidelityPlaceOrder(bool orderEntered);
// The symbol and buy or sell; with the account number first when the host
// asks for it (Fidelity only).
KeypadText SymbolLine(const BrokerageOrder& order, std::optional<std::string_view> account);
// Shares and order type; for limit and stop orders the price and duration.
KeypadText OrderLine(const BrokerageOrder& order);
KeypadText HostConfirmation(bool confirmed);
KeypadText ExecutionReport();
KeypadText AccountBalance();
// The first quote of a call names the kind of quote; the later ones do not.
std::string FirstQuotePrefix(std::string_view quoteType);
inline constexpr std::string_view kNextQuotePrefix = "ATDT 1,,";
KeypadText QuoteLine(std::string_view prefix, std::string_view symbol);

}  // namespace tallowmere
