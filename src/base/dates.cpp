/*
 * Turns a clock reading into the program's "mm-dd-yy" date texts and counts the days between such
 * a text and today. Positions in the texts are 1-based through copy and isSeparator, so the
 * offsets read like the fixed layout: month at 1, day at 4, year at 7. Day counts use
 * kDaysBeforeMonth and 365-day years. In those counts two-digit years below 50 come after 99.
 */
#include "base/dates.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/clock.h"

namespace tallowmere {

namespace {

// The days of the year before each month 1 to 12 (fixed month lengths, no leap
// days); 13 stands for the end of the year.
constexpr std::array<int, 14> kDaysBeforeMonth{0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<const char*, 13> kMonthNames{"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Pads a single digit with a leading zero: 7 gives "07", 12 stays "12".
std::string twoDigits(int value)
{
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

// Pascal Copy: 1-based, tolerant of positions past the end.
std::string_view copy(std::string_view text, size_t index, size_t count)
{
    if (index < 1 || index > text.size())
        return {};
    return text.substr(index - 1, count);
}

bool isSeparator(std::string_view text, size_t position)
{
    return position >= 1 && position <= text.size() && (text[position - 1] == '/' || text[position - 1] == '-');
}

// A whole number with optional leading blanks, as the date fields are read.
std::optional<int> wholeNumber(std::string_view field)
{
    size_t pos = 0;
    while (pos < field.size() && field[pos] == ' ')
        ++pos;
    if (pos == field.size())
        return std::nullopt;
    int value = 0;
    for (; pos < field.size(); ++pos) {
        if (field[pos] < '0' || field[pos] > '9')
            return std::nullopt;
        value = value * 10 + (field[pos] - '0');
    }
    return value;
}

}  // namespace

const char* MonthName(int month)
{
    // A month outside 1 to 12 gives the empty text rather than an index past the table.
    return month >= 1 && month <= 12 ? kMonthNames[static_cast<size_t>(month)] : "";
}

TodayTexts TodayText(const ClockReading& now, MonthStyle style)
{
    TodayTexts texts;
    texts.month = style == MonthStyle::Name ? MonthName(now.month) : twoDigits(now.month);
    texts.day = twoDigits(now.day);
    // Keeps the last two digits: 2024 gives "24", 1999 gives "99".
    texts.year = twoDigits(now.year < 2000 ? now.year - 1900 : now.year - 2000);
    return texts;
}

std::string TodayDate(const ClockReading& now)
{
    const TodayTexts today = TodayText(now, MonthStyle::Digits);
    return today.month + "-" + today.day + "-" + today.year;
}

std::string NormalizeDate(std::string_view text)
{
    std::string rebuilt(text);
    // A one-digit month is padded and its separator becomes "-": "1/5/24" becomes "01-5/24" here.
    if (isSeparator(text, 2))
        rebuilt = "0" + std::string(copy(text, 1, 1)) + "-" + std::string(copy(text, 3, 255));
    std::string month(copy(rebuilt, 1, 2));
    std::string day;
    std::string year;
    // A separator at position 5 means a one-digit day, so "01-5/24" gives day "05" and year "24",
    // and the result is "01-05-24".
    if (isSeparator(rebuilt, 5)) {
        day = "0" + std::string(copy(rebuilt, 4, 1));
        year = copy(rebuilt, 6, 2);
    } else {
        day = copy(rebuilt, 4, 2);
        year = copy(rebuilt, 7, 2);
    }
    return month + "-" + day + "-" + year;
}

std::optional<int> DaysBefore(std::string_view date, const ClockReading& today)
{
    const auto month = wholeNumber(copy(date, 1, 2));
    const auto day = wholeNumber(copy(date, 4, 2));
    const auto year = wholeNumber(copy(date, 7, 2));
    // Only month 1 to 12, day up to 31 and year up to 100 pass. A field with a non-digit, or one
    // that is blank or empty, gives nothing.
    if (!month || !day || !year || *month < 1 || *month > 12 || *day > 31 || *year > 100)
        return std::nullopt;
    int dateYear = *year < 50 ? *year + 100 : *year;
    // Today's full year is cut to two digits and mapped the same way, so 2024 and "24" both become
    // 124.
    int todayYear = today.year % 100;
    todayYear = todayYear < 50 ? todayYear + 100 : todayYear;
    // The clamp keeps the index inside the 14-entry table.
    const int todayMonth = std::clamp(today.month, 0, 13);
    const int shift = kDaysBeforeMonth[static_cast<size_t>(todayMonth)] - kDaysBeforeMonth[static_cast<size_t>(*month)];
    // "01-15-24" on 20 March 2024: 365 * 0, plus 20 - 15, plus shift 59 - 0, gives 64.
    const int days = 365 * (todayYear - dateYear) + (today.day - *day) + shift;
    // The day count is kept in 16 bits, as the stored dates and their users expect.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(days));
}

std::optional<int> DateAge(std::string_view date, const ClockReading& today)
{
    // An empty text is today and is not parsed.
    if (date.empty())
        return 0;
    return DaysBefore(date, today);
}

bool ClampDate(std::string& date, std::string_view referenceDate, const ClockReading& today)
{
    if (date.empty()) {
        date = TodayDate(today);
        return true;
    }
    const auto reference = DateAge(referenceDate, today);
    if (!reference)
        return false;
    const auto age = DateAge(date, today);
    if (!age)
        return false;
    // A reference more than 1000 days ahead of today sets the date to today.
    if (*reference < -1000)
        date = TodayDate(today);
    // A date with more days behind it than the reference (an older date) takes the reference text
    // as it stands.
    if (*reference < *age)
        date = std::string(referenceDate);
    return true;
}

}  // namespace tallowmere
