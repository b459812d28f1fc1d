// Dates as the program keeps them: "mm-dd-yy" texts, two-digit years below 50
// meaning 2000 to 2049, and day counts with fixed month lengths (no leap days).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallowmere {

struct ClockReading;

// "Jan" .. "Dec" for month 1..12.
const char* MonthName(int month);

struct TodayTexts {
    std::string month;  // "01".."12", or "Jan".."Dec" with month names
    std::string day;    // "01".."31"
    std::string year;   // two digits
};

enum class MonthStyle { Digits, Name };
TodayTexts TodayText(const ClockReading& now, MonthStyle style);
// The day of the reading as "mm-dd-yy".
std::string TodayDate(const ClockReading& now);

// m-d-yy, mm-d-yy, m-dd-yy or mm-dd-yy with "/" or "-" -> mm-dd-yy. No other check.
std::string NormalizeDate(std::string_view text);

// Days from the date to `today`, positive for past dates, or nothing when the
// text is not a valid mm-dd-yy date. Pure: shows nothing.
std::optional<int> DaysBefore(std::string_view date, const ClockReading& today);

// Days from the date to today: an empty text means today (0); nothing when the
// text is not a valid date. The caller that asked the user for the date shows
// the date message ("Incorrect date entered.  Re-start the procedure").
std::optional<int> DateAge(std::string_view date, const ClockReading& today);

// An empty date becomes today; a date older than the configuration's reference
// date becomes the reference date (which itself gives way to today when it lies
// more than 1000 days ahead). False, with the date left as it was, when the
// date or the reference date cannot be read.
bool ClampDate(std::string& date, std::string_view referenceDate, const ClockReading& today);

}  // namespace tallowmere
