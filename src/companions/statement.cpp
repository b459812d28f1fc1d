/*
 * Names, dates and actions of statement transactions: fixed names for the enums, the two date
 * forms with the Gregorian check they rest on, and the word matching that turns a QIF or CSV
 * action word into an action.
 */
#include "companions/statement.h"

#include <cctype>
#include <cstdio>

namespace tallowmere {

namespace {

// Keeps only the letters of the text, in lower case, so "Reinvest Dividend" becomes
// "reinvestdividend" and blanks, digits or punctuation never split a keyword.
std::string lowered(std::string_view text)
{
    std::string result;
    for (const char c : text) {
        if (std::isalpha(static_cast<unsigned char>(c)))
            result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return result;
}

bool contains(const std::string& text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

}  // namespace

std::string ActionName(StatementAction action)
{
    switch (action) {
    case StatementAction::Purchase:
        return "Purchase";
    case StatementAction::Sale:
        return "Sale";
    case StatementAction::Reinvestment:
        return "Reinvested dividend";
    case StatementAction::Split:
        return "Split";
    case StatementAction::Other:
        break;
    }
    return "Other";
}

std::string IsoDate(const StatementDate& date)
{
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::optional<std::string> LogDate(const StatementDate& date)
{
    // The year is printed as year % 100, so two centuries would print alike; outside 1950 to 2049
    // nothing is given. For example, 1996-12-05 gives "12-05-96".
    if (!ValidDate(date) || date.year < 1950 || date.year > 2049)
        return std::nullopt;
    char text[48];
    std::snprintf(text, sizeof text, "%02d-%02d-%02d", date.month, date.day, date.year % 100);
    return text;
}

bool ValidDate(const StatementDate& date)
{
    if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1)
        return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // By the Gregorian rule 2000 is a leap year and 1900 is not. Only February gains the day, so
    // 1996-02-29 passes and 1997-02-29 fails.
    const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
    const int days = kDays[date.month - 1] + (date.month == 2 && leap ? 1 : 0);
    return date.day <= days;
}

// Falls back from ticker to identifier to name; with all three empty the label is empty.
std::string SecurityId::label() const
{
    if (!ticker.empty())
        return ticker;
    if (!cusip.empty())
        return cusip;
    return name;
}

std::string FormatName(StatementFormat format)
{
    switch (format) {
    case StatementFormat::Ofx:
        return "OFX";
    case StatementFormat::Qfx:
        return "QFX";
    case StatementFormat::Qif:
        return "QIF";
    case StatementFormat::Csv:
        break;
    }
    return "CSV";
}

StatementAction ActionOfWord(std::string_view word)
{
    // The order of the tests settles overlapping words: "ReinvDiv" is a reinvestment before any
    // other test runs, and "SellX" and "BuyX" match through their "sell" and "buy" parts.
    const std::string text = lowered(word);
    if (contains(text, "reinv"))
        return StatementAction::Reinvestment;
    if (contains(text, "split"))
        return StatementAction::Split;
    if (contains(text, "sell") || contains(text, "sold") || contains(text, "redempt") || contains(text, "redeem"))
        return StatementAction::Sale;
    if (contains(text, "buy") || contains(text, "bought") || contains(text, "purchas"))
        return StatementAction::Purchase;
    return StatementAction::Other;
}

}  // namespace tallowmere
