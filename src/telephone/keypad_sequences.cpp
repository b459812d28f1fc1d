/*
 * Builds, for each fund group, the Hayes ATDT dial strings that the modem keys as touch tones,
 * each wrapped as a KeypadCommand with the way its answer is awaited. Every request function
 * switches on the group constant and returns an empty list for a group it has no sequence for, so
 * an empty result means the service does not offer the request. RequestStep::First sequences carry
 * the leading menu keys, or for Vanguard the identification, and Later sequences mostly drop them.
 * Callers supply ServiceFields with the account number already in keypad form where the service
 * wants it.
 */
#include "telephone/keypad_sequences.h"

#include <cctype>
#include <charconv>

#include "base/numbers.h"

namespace tallowmere {

namespace {

// Wraps one text as a one-command list; most requests need a single command, awaited with OkBeep
// unless told otherwise.
KeypadCommands one(KeypadText text, WaitMode mode = WaitMode::OkBeep)
{
    return {KeypadCommand{std::move(text), mode}};
}

// Case-insensitive test for the word all, so "All" or "ALL" match, while any other length, such as
// "al" or "alls", fails at once. Each char passes through unsigned char before tolower, since a
// negative char value there is undefined behaviour.
bool isAll(std::string_view shares)
{
    if (shares.size() != 3)
        return false;
    for (std::size_t i = 0; i < 3; ++i) {
        if (std::tolower(static_cast<unsigned char>(shares[i])) != "all"[i])
            return false;
    }
    return true;
}

// The fund number read as a number, or -1 when it is none.
int fundNumber(std::string_view fund)
{
    // std::from_chars does not skip whitespace, so leading spaces are stripped first.
    while (!fund.empty() && fund.front() == ' ')
        fund.remove_prefix(1);
    int value = -1;
    // Only the leading digits count: " 19B" reads as 19, while "B19", an empty field or a value
    // too large for int give an error or no progress and so -1.
    const auto [end, error] = std::from_chars(fund.data(), fund.data() + fund.size(), value);
    if (error != std::errc() || end == fund.data())
        return -1;
    return value;
}

}  // namespace

// Only a leading T is replaced; a T elsewhere, or an empty number, passes through unchanged.
std::string KeypadAccountNumber(std::string_view account)
{
    std::string keyed(account);
    if (!keyed.empty() && keyed.front() == 'T')
        keyed.front() = '8';
    return keyed;
}

// The same rule as KeypadAccountNumber with X and 9: "X123" becomes "9123", and "1X23" is kept as
// it is.
std::string BrokerCashAccountNumber(std::string_view account)
{
    std::string keyed(account);
    if (!keyed.empty() && keyed.front() == 'X')
        keyed.front() = '9';
    return keyed;
}

// On its first step Vanguard alone returns two commands: identification with SSN and PIN, awaited
// with OkQuiet, then the fund selection awaited with OkBeep. Its later steps key only the fund
// and, when withAccount is set, the account. Fidelity and Value Line key the same text on both
// steps.
KeypadCommands BalanceRequest(int group, RequestStep step, const ServiceFields& f, bool withAccount)
{
    const bool first = step == RequestStep::First;
    switch (group) {
    case kVanguard: {
        if (!first) {
            KeypadText later("ATDT ,3#");
            later.add(f.fund).add("#");
            if (withAccount)
                later.add(",").add(f.account).add("#");
            return one(later.add(";"));
        }
        KeypadText identification("ATDT 2#,");
        identification.add(f.ssn).add("#,").addSecret(f.pin).add("#;");
        KeypadText selection("ATDT 1#,2#,");
        selection.add(f.fund).add("#");
        if (withAccount)
            selection.add(",").add(f.account).add("#");
        selection.add(";");
        return {KeypadCommand{identification, WaitMode::OkQuiet}, KeypadCommand{selection, WaitMode::OkBeep}};
    }
    case kFidelity:
        return one(KeypadText("ATDT *2*").add(f.fund).add("*").add(f.account).add("*").addSecret(f.pin).add("#;"));
    case kTRowePrice:
        if (first)
            return one(KeypadText("ATDT 1*").add(f.ssn).add("*").addSecret(f.pin).add("*;"));
        return one(KeypadText("ATDT").add(f.fund).add("*").add(f.account).add("*;"));
    case kScudder:
        return one(KeypadText(first ? "ATDT *2*" : "ATDT").add(f.fund).add("*").add(f.account).add("*;"));
    case kCapitol:
    case kFranklin:
        return one(KeypadText(first ? "ATDT 2#" : "ATDT").add(f.fund).add("#").add(f.account).add("#;"));
    case kOppenheimer:
        return one(KeypadText(first ? "ATDT 1*4*" : "ATDT").addSecret(f.pin).add("*").add(f.account).add("*;"));
    case kTwentiethCentury:
        return one(KeypadText(first ? "ATDT 1# 5#" : "ATDT").add(f.account).add("#;"));
    case kKeystone:
        return one(KeypadText(first ? "ATDT 4" : "ATDT").add(f.account).add(";"));
    case kMerrillLynch:
        // Here the first step has the bare ATDT and the later step the prefix, the reverse of the
        // other groups.
        return one(KeypadText(first ? "ATDT" : "ATDT 8,,").add(f.fund).add(",,").add(f.account).add(",,").add(",,1;"));
    case kBenham:
        return one(KeypadText(first ? "ATDT,3,,," : "ATDT").add(f.fund).add("#;"));
    case kValueLine:
        return one(KeypadText("ATDT 2*").add(f.fund).add("*").add(f.account).add("*").addSecret(f.pin).add("#;"));
    case kBrokerCash:
        // Commas in a Hayes dial string are pauses, so the later step waits before keying *99#.
        return one(KeypadText(first ? "ATDT *99#,," : "ATDT,,,,*99#,,")
                       .add(f.account)
                       .add("#,")
                       .addSecret(f.pin)
                       .add("#,1#,*3#;"));
    // Fidelity Brokerage and any unknown group get no balance sequence.
    default:
        return {};
    }
}

// Capitol's later step keys a prefix of its own, and Merrill Lynch's first step names the account
// before the fund.
KeypadCommands PriceRequest(int group, RequestStep step, const ServiceFields& f)
{
    const bool first = step == RequestStep::First;
    switch (group) {
    case kVanguard:
        return one(KeypadText(first ? "ATDT 1#,1#,1#" : "ATDT").add(f.fund).add("#;"));
    case kFidelity:
        if (first)
            return one(KeypadText("ATDT *1*").add(f.fund).add("*").add(f.account).add("*").addSecret(f.pin).add("#;"));
        return one(KeypadText("ATDT").add(f.fund).add("#;"));
    case kTRowePrice: {
        // Worked example: fund " 21" reads as 21, which lies in 19..24, so a second command is
        // appended that pauses on commas before keying; fund "18", or one that reads as -1, gets a
        // single command.
        KeypadCommands commands = one(KeypadText(first ? "ATDT 2*" : "ATDT").add(f.fund).add("*;"));
        // Funds 19 to 24 are read out in a second menu.
        const int number = fundNumber(f.fund);
        if (number > 18 && number < 25)
            commands.push_back({KeypadText("ATDT,,,,2*;"), WaitMode::OkBeep});
        return commands;
    }
    case kScudder:
        return one(KeypadText(first ? "ATDT *1*" : "ATDT").add(f.fund).add("*;"));
    case kCapitol:
        return one(KeypadText(first ? "ATDT 1#" : "ATDT *0#1#").add(f.fund).add("#;"));
    case kOppenheimer:
        return one(KeypadText(first ? "ATDT 1*1*" : "ATDT").add(f.fund).add("*;"));
    case kFranklin:
        return one(KeypadText(first ? "ATDT 1#" : "ATDT").add(f.fund).add("#;"));
    case kTwentiethCentury:
        return one(KeypadText(first ? "ATDT 1#3#" : "ATDT").add(f.fund).add("#;"));
    case kKeystone:
        return one(KeypadText(first ? "ATDT 1" : "ATDT").add(f.fund).add(";"));
    case kMerrillLynch:
        if (first)
            return one(KeypadText("ATDT 1,,").add(f.account).add(",").add(f.fund).add(",2;"));
        return one(KeypadText("ATDT 8").add(f.fund).add(",2;"));
    case kBenham:
        return one(KeypadText(first ? "ATDT,1,,," : "ATDT").add(f.fund).add(";"));
    case kValueLine:
        return one(KeypadText("ATDT 1*").add(f.fund).add("#;"));
    default:
        return {};
    }
}

// `which` matters only for Fidelity; every other group keys the same text for a purchase and a
// sale.
KeypadCommands LastTransactionRequest(int group, LastTransaction which, const ServiceFields& f)
{
    switch (group) {
    case kVanguard:
    case kTRowePrice:
    case kOppenheimer:
        return one(KeypadText("ATDT 1*;"));
    case kFidelity:
        return one(KeypadText(which == LastTransaction::Purchase ? "ATDT *22#;" : "ATDT *28#;"));
    case kKeystone:
        // Ends in ";" like every other sequence, so that the modem answers OK
        // and keeps the line to the receiver.
        return one(KeypadText("ATDT 5").add(f.account).add(";"));
    case kValueLine:
        return one(KeypadText("ATDT 4*").add(f.fund).add("*").add(f.account).add("*").addSecret(f.pin).add("#;"));
    default:
        return {};
    }
}

// Only Vanguard, Merrill Lynch and Benham have a next-instruction sequence, and it needs no
// account fields.
KeypadCommands NextInstruction(int group)
{
    switch (group) {
    case kVanguard:
        return one(KeypadText("ATDT *#;"));
    case kMerrillLynch:
        return one(KeypadText("ATDT 8 ;"));
    case kBenham:
        return one(KeypadText("ATDT *;"));
    default:
        return {};
    }
}

// Must agree with ExchangeSource: these six groups are exactly the ones it builds a sequence for.
bool ExchangeOffered(int group)
{
    return group == kVanguard || group == kFidelity || group == kTRowePrice || group == kScudder
        || group == kKeystone || group == kValueLine;
}

// For Vanguard, sharedFund adds the account after the fund. Fidelity keys "all" as "00" and any
// other count as typed, Value Line keys `shares` as typed, and T. Rowe Price, Scudder and Keystone
// key no share count.
KeypadCommands ExchangeSource(int group, const ServiceFields& f, std::string_view shares, bool sharedFund)
{
    switch (group) {
    case kVanguard: {
        KeypadText text("ATDT 3#");
        text.add(f.ssn).add("#,").addSecret(f.pin).add("#,1#,").add(f.fund).add("#");
        if (sharedFund)
            text.add(f.account).add("#");
        return one(text.add(";"));
    }
    case kFidelity:
        return one(KeypadText("ATDT *4*")
                       .add(f.fund)
                       .add("*")
                       .add(f.account)
                       .add("*")
                       .add(isAll(shares) ? std::string_view("00") : shares)
                       .add("*")
                       .addSecret(f.pin)
                       .add("#;"));
    case kTRowePrice:
        return one(KeypadText("ATDT 1*7*").addSecret(f.pin).add("*3*").add(f.fund).add("*").add(f.account).add("*;"));
    case kScudder:
        return one(KeypadText("ATDT *3*1*").add(f.fund).add("*").add(f.account).add("*;"));
    case kKeystone:
        return one(KeypadText("ATDT 6").add(f.account).add(",").addSecret(f.pin).add(",2;"));
    case kValueLine:
        return one(KeypadText("ATDT 6*")
                       .add(f.fund)
                       .add("*")
                       .add(f.account)
                       .add("*")
                       .addSecret(f.pin)
                       .add("*")
                       .add(shares)
                       .add("#;"));
    default:
        return {};
    }
}

// Only Vanguard, Fidelity and Value Line have a target step; for Scudder, T. Rowe Price and
// Keystone an empty list comes back. Vanguard chooses between an all-shares form and one keying
// the count, e.g. shares "25" and fund "40" give "ATDT 3#,25#,40#;".
KeypadCommands ExchangeTarget(int group, const ServiceFields& f, std::string_view shares)
{
    switch (group) {
    case kVanguard:
        if (isAll(shares))
            return one(KeypadText("ATDT 1#,").add(f.fund).add("#;"));
        return one(KeypadText("ATDT 3#,").add(shares).add("#,").add(f.fund).add("#;"));
    case kFidelity:
    case kValueLine:
        return one(KeypadText("ATDT").add(f.fund).add("*,").add(f.account).add("#;"));
    default:
        return {};
    }
}

// Vanguard only, keyed with fundCode rather than ServiceFields; unlike ExchangeTarget it has no
// comma after the leading menu key and keys "#*," after the share count.
KeypadCommands ExchangeNewFund(int group, std::string_view fundCode, std::string_view shares)
{
    if (group != kVanguard)
        return {};
    if (isAll(shares))
        return one(KeypadText("ATDT 1#").add(fundCode).add("#;"));
    return one(KeypadText("ATDT 3#").add(shares).add("#*,").add(fundCode).add("#;"));
}

// The decline key differs: Vanguard keys 2, Fidelity 0, and Value Line a different sequence
// altogether.
KeypadCommands ExchangeConfirmation(int group, bool confirmed)
{
    switch (group) {
    case kVanguard:
        return one(KeypadText("ATDT").add(confirmed ? "1" : "2").add("#;"));
    case kFidelity:
        return one(KeypadText("ATDT").add(confirmed ? "1" : "0").add("#;"));
    case kValueLine:
        return one(KeypadText(confirmed ? "ATDT #;" : "ATDT *0#;"));
    default:
        return {};
    }
}

// Must agree with TransferRequest, which builds sequences for these two groups only.
bool TransferOffered(int group)
{
    return group == kFidelity || group == kKeystone;
}

// Twelve characters with two decimals, per the header's example, so 1234.5 gives "     1234.50".
std::string TransferAmountText(double amount)
{
    return FormatFixed(amount, 12, 2);
}

// Fidelity keys the amount from TransferAmountText between the account and the PIN; Keystone keys
// no amount.
KeypadCommands TransferRequest(int group, const ServiceFields& f, double amount)
{
    switch (group) {
    case kFidelity:
        return one(KeypadText("ATDT *5*")
                       .add(f.fund)
                       .add("*")
                       .add(f.account)
                       .add("*")
                       .add(TransferAmountText(amount))
                       .add("*")
                       .addSecret(f.pin)
                       .add("#;"));
    case kKeystone:
        return one(KeypadText("ATDT 6").add(f.account).addSecret(f.pin).add("1;"));
    default:
        return {};
    }
}

// Takes no group: the same keys are sent whatever the company, 1 to confirm and 0 to decline.
KeypadCommands TransferConfirmation(bool confirmed)
{
    return one(KeypadText("ATDT").add(confirmed ? "1" : "0").add("#;"));
}

}  // namespace tallowmere
