// The ranges a typed value must lie in before the program stores it. A household
// portfolio holds nothing outside them, and a value beyond them would make the
// screens that show it unreadable or a later calculation impossible (a bank rate
// of -100 % or below has no compound growth).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallowmere {

enum class ValueKind {
    Price,     // a share, stock or bond price: 0 to 10 000 000
    Quantity,  // shares, bonds or a deposit: -1 000 000 000 to 1 000 000 000
    Yield,     // a yield or dividend in percent: above -100, at most 1 000
    BankRate,  // a bank account's yearly rate in percent: above -100, at most 1 000
    Amount,    // a sum of money (a budget, an income, a tax): -1 000 000 000 to 1 000 000 000
};

bool InValueRange(ValueKind kind, double value);

// The range of a kind in words, for the messages that name a value refused:
// "a price from 0 to 10000000".
std::string ValueRangeText(ValueKind kind);
// What a message says of a value refused, the value in its shortest form:
// "1e+308 is outside a price from 0 to 10000000".
std::string OutOfRangeText(ValueKind kind, double value);

// CheckNumber, and a number outside the range of its kind refused as well:
// nothing for either, and the caller shows the "Invalid number" message.
std::optional<double> CheckValue(std::string_view text, ValueKind kind);

}  // namespace tallowmere
