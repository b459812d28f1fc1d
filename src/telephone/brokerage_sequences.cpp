/*
 * Builds the modem command strings for a brokerage call and checks the order fields the user
 * types. The parsers turn raw input into an upper-case symbol, share digits, and a limit price
 * split for keying. The builders wrap these in KeypadText lines that start with ATDT, use commas
 * as Hayes dial pauses and end with ';'. The PIN is added through addSecret so it stays out of the
 * shown form. SymbolDigits turns each letter into two keys, which SymbolLine and QuoteLine both
 * use.
 */
#include "telephone/brokerage_sequences.h"

#include "base/text.h"
#include <cctype>

namespace tallowmere {

namespace {

// A..Z: the key that carries the letter and its place on it. The old keypads
// had no Q and Z; the brokerages key them 77 and 99.
constexpr const char* kLetterCodes[26] = {"21", "22", "23", "31", "32", "33", "41", "42", "43",
                                          "51", "52", "53", "61", "62", "63", "71", "77", "72",
                                          "73", "81", "82", "83", "91", "92", "93", "99"};

std::string orderFlag(bool entered)
{
    return entered ? "1" : "0";
}

}  // namespace

std::optional<std::string> OrderSymbol(std::string_view typed)
{
    // Blanks are trimmed before the length check, so " ibm " passes and comes back as "IBM".
    const std::string_view symbol = Trimmed(typed);
    if (symbol.empty() || symbol.size() > kSymbolLetters)
        return std::nullopt;
    std::string upper;
    for (char c : symbol) {
        // Bytes above 127 are refused even where the locale's isalpha accepts them, since only A
        // to Z have key codes.
        if (!std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) > 127)
            return std::nullopt;
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

std::string SymbolDigits(std::string_view symbol)
{
    std::string digits;
    std::size_t letters = 0;
    for (char c : symbol) {
        // Stops at the first blank or after ten letters. Other non-letters, such as '.', are
        // skipped without counting toward the ten.
        if (c == ' ' || letters == kSymbolLetters)
            break;
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper < 'A' || upper > 'Z')
            continue;
        digits += kLetterCodes[upper - 'A'];
        ++letters;
    }
    return digits;
}

std::optional<std::string> OrderShares(std::string_view typed)
{
    const std::string_view shares = Trimmed(typed);
    // An empty or all-zero entry is refused, because find_first_not_of('0') finds nothing in
    // either. Leading zeros stay, so "007" is kept as typed.
    if (!AllDigits(shares) || shares.find_first_not_of('0') == std::string_view::npos)
        return std::nullopt;
    return std::string(shares);
}

std::optional<LimitPrice> ParseLimitPrice(std::string_view typed)
{
    const std::string_view text = Trimmed(typed);
    const std::size_t blank = text.find(' ');
    LimitPrice price;
    // Everything before the first blank is the whole part; with no blank it is the whole text, and
    // the fraction stays empty.
    price.whole = std::string(text.substr(0, blank));
    if (!AllDigits(price.whole))
        return std::nullopt;
    if (blank == std::string_view::npos)
        return price;
    // 3/8 -> "38"; "3 / 8" reads the same.
    std::string fraction;
    for (char c : Trimmed(text.substr(blank + 1))) {
        if (c != ' ')
            fraction += c;
    }
    const std::size_t slash = fraction.find('/');
    // The fraction needs a slash with digits on both sides, so "34 38" is refused.
    if (slash == std::string::npos || !AllDigits(fraction.substr(0, slash)) || !AllDigits(fraction.substr(slash + 1)))
        return std::nullopt;
    price.fraction = fraction.substr(0, slash) + fraction.substr(slash + 1);
    return price;
}

std::string SsnDigits(std::string_view ssn)
{
    std::string digits;
    for (char c : ssn) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
    }
    return digits;
}

std::string BrokerageAccountNumber(std::string_view account)
{
    std::string number(account);
    if (!number.empty() && (number.front() == 'X' || number.front() == 'x'))
        number.front() = '9';
    return number;
}

KeypadText BrokerageDial(std::string_view telephone)
{
    return KeypadText("ATDT").add(telephone).add(",,,,,;");
}

KeypadText FidelityIdentification(std::string_view ssn, std::string_view pin)
{
    // 123456789 -> "1234,56789": the host wants a breath after the fourth digit.
    const std::string digits = SsnDigits(ssn);
    // With four digits or fewer there is no pause and no remainder.
    std::string keyed = digits.substr(0, 4);
    if (digits.size() > 4)
        keyed += "," + digits.substr(4);
    return KeypadText("ATDT,").add(keyed).add(",,,,").addSecret(pin).add("#;");
}

KeypadText VanguardIdentification(std::string_view account, std::string_view pin)
{
    // VanguardCashAccount keys the same identification and differs only in the menu choice after
    // the PIN.
    return KeypadText("ATDT").add(BrokerageAccountNumber(account)).add("#,").addSecret(pin).add("#,2,,1,1;");
}

KeypadText VanguardCashAccount(std::string_view account, std::string_view pin)
{
    return KeypadText("ATDT").add(BrokerageAccountNumber(account)).add("#,").addSecret(pin).add("#,2,,2;");
}

KeypadText FidelityPlaceOrder(bool orderEntered)
{
    return KeypadText("ATDT1,," + orderFlag(orderEntered) + ";");
}

KeypadText SymbolLine(const BrokerageOrder& order, std::optional<std::string_view> account)
{
    KeypadText line("ATDT");
    if (account)
        line.add(BrokerageAccountNumber(*account)).add("#,,,,");
    // The action's enum value is keyed: 1 for buy, 2 for sell.
    return line.add(SymbolDigits(order.symbol))
        .add("#,,,,,,,")
        .add(std::to_string(static_cast<int>(order.action)))
        .add(";");
}

KeypadText OrderLine(const BrokerageOrder& order)
{
    KeypadText line("ATDT");
    line.add(order.shares).add("#,,,").add(std::to_string(static_cast<int>(order.type)));
    // Market orders key no price and no duration. Example: a limit order of 100 shares at 34 3/8,
    // good till cancelled, keys ATDT100#,,,234#,,38#,,2;.
    if (order.type != OrderType::Market) {
        line.add(order.price.whole).add("#,,").add(order.price.fraction).add("#,,");
        line.add(std::to_string(static_cast<int>(order.duration)));
    }
    return line.add(";");
}

KeypadText HostConfirmation(bool confirmed)
{
    // 1 confirms the order to the host; 2 declines it.
    return KeypadText(confirmed ? "ATDT1;" : "ATDT2;");
}

KeypadText ExecutionReport()
{
    return KeypadText("ATDT 2,,1;");
}

KeypadText AccountBalance()
{
    return KeypadText("ATDT 4,,1;");
}

std::string FirstQuotePrefix(std::string_view quoteType)
{
    // The trailing pauses come before the symbol that QuoteLine appends; kNextQuotePrefix also
    // ends in pauses.
    return "ATDT 3,,2,," + std::string(quoteType) + ",,,";
}

KeypadText QuoteLine(std::string_view prefix, std::string_view symbol)
{
    return KeypadText(prefix).add(SymbolDigits(symbol)).add("#;");
}

}  // namespace tallowmere
