/*
 * Tests the date helpers against hand-worked figures, with each clock reading built by day().
 * DaysBefore turns an MM-DD-YY string into a signed day count before a given day. DateAge adds the
 * empty-date case on top of that count. NormalizeDate pads typed dates, TodayText splits the clock
 * into text fields, and ClampDate pulls a date forward to a reference date or to today.
 */
#include <gtest/gtest.h>

#include "base/dates.h"
#include "support/scripted_context.h"

namespace tallowmere {
namespace {

// The time is fixed at noon, so only the date fields can change a result.
ClockReading day(int year, int month, int dayOfMonth)
{
    return {year, month, dayOfMonth, 12, 0, 0, 0};
}

TEST(DaysBefore, CountsWithFixedMonthLengthsAndTwoDigitYears)
{
    struct Case {
        const char* date;
        ClockReading today;
        int expected;
    };
    // Worked out by hand: 365 days a year, February always 28 days.
    const Case cases[] = {
        {"01-01-96", day(1996, 1, 11), 10},
        {"01-01-96", day(1996, 3, 1), 59},      // 31 + 28: no 29 February
        {"03-01-96", day(1996, 1, 1), -59},     // later in the year: negative
        {"12-31-99", day(2000, 1, 1), 1},       // 99 is 1999, today 2000
        {"01-01-49", day(2000, 1, 1), -17885},  // 49 is 2049: 49 years ahead
        {"01-01-50", day(2000, 1, 1), 18250},   // 50 is 1950: 50 years back
        {" 5-10-96", day(1996, 5, 20), 10},     // a leading blank in the month reads as the digit
        {"02-00-96", day(1996, 2, 1), 1},       // day 0 is accepted
        // 99 years back is 36 135 days, which the 16-bit day count wraps to -29 401.
        {"01-01-50", day(2049, 1, 1), -29401},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        // Every case here is a readable date, so an empty optional fails the whole case rather
        // than comparing a default.
        const auto days = DaysBefore(c.date, c.today);
        ASSERT_TRUE(days.has_value());
        EXPECT_EQ(*days, c.expected);
    }
}

TEST(DaysBefore, RejectsWhatIsNotAnMmDdYyDate)
{
    // Month 13 and day 32 are rejected, but day 0 is accepted above. "1-1-96" fails while "
    // 5-10-96" passes, so a field needs two characters and a blank is allowed but not a missing
    // digit.
    for (const char* date : {"13-01-96", "1-1-96", "00-10-96", "01-32-96", "ab-cd-ef", "01-01", ""}) {
        SCOPED_TRACE(date);
        EXPECT_FALSE(DaysBefore(date, day(1996, 6, 1)).has_value());
    }
}

TEST(DateAge, AnEmptyDateIsTodayAndAnInvalidOneIsNothing)
{
    // A valid date gives the same count as DaysBefore (31 + 28 = 59). An empty date counts as 0
    // days, and an unreadable one gives an empty optional, not 0.
    EXPECT_EQ(DateAge("01-01-96", day(1996, 3, 1)), 59);
    EXPECT_EQ(DateAge("", day(1996, 3, 1)), 0);
    EXPECT_FALSE(DateAge("13-01-96", day(1996, 3, 1)).has_value());
}

TEST(NormalizeDate, PadsMonthAndDay)
{
    struct Case {
        const char* typed;
        const char* expected;
    };
    // Slashes become dashes and one-digit month or day fields gain a leading zero. Input with too
    // few fields still gets the dashes, as "" and "1" show.
    const Case cases[] = {
        {"1/5/96", "01-05-96"},   {"12/25/96", "12-25-96"}, {"1-15-96", "01-15-96"},
        {"12-5-96", "12-05-96"},  {"07-04-01", "07-04-01"}, {"", "--"},
        {"1", "1--"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(NormalizeDate(c.typed), c.expected);
    }
}

TEST(TodayText, GivesTwoDigitFieldsOrTheMonthName)
{
    // Each field is two digits, so the year 2005 becomes "05".
    const auto digits = TodayText(day(2005, 3, 7), MonthStyle::Digits);
    EXPECT_EQ(digits.month, "03");
    EXPECT_EQ(digits.day, "07");
    EXPECT_EQ(digits.year, "05");
    EXPECT_EQ(TodayText(day(1996, 12, 25), MonthStyle::Name).month, "Dec");
    EXPECT_EQ(TodayText(day(1996, 12, 25), MonthStyle::Name).year, "96");
}

TEST(ClampDate, KeepsDatesWithinTheReferenceDate)
{
    struct Case {
        std::string date;
        std::string expected;
    };
    // The reference date is 01-01-96 and today is 06-15-96.
    const Case cases[] = {
        {"", "06-15-96"},          // empty: today
        {"03-01-96", "03-01-96"},  // after the reference date: kept
        {"12-31-95", "01-01-96"},  // older: the reference date
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        std::string date = c.date;
        // True means both dates could be read, whether or not the date was changed.
        EXPECT_TRUE(ClampDate(date, "01-01-96", day(1996, 6, 15)));
        EXPECT_EQ(date, c.expected);
    }
}

TEST(ClampDate, AReferenceDateFarAheadGivesWayToToday)
{
    std::string reference = "01-01-00";  // 2000: more than 1000 days ahead
    EXPECT_TRUE(ClampDate(reference, "01-01-00", day(1996, 6, 15)));
    EXPECT_EQ(reference, "06-15-96");

    // By the fixed month lengths this is 351 days ahead, which is under the limit.
    reference = "06-01-97";  // less than 1000 days ahead: kept
    EXPECT_TRUE(ClampDate(reference, "06-01-97", day(1996, 6, 15)));
    EXPECT_EQ(reference, "06-01-97");
}

TEST(ClampDate, ADateThatCannotBeReadIsKeptAndReported)
{
    // An unreadable date or an unreadable reference both return false and leave the date
    // untouched.
    for (const auto& [date, reference] : {std::pair{"13-45-96", "01-01-96"}, std::pair{"03-01-96", "xx"}}) {
        SCOPED_TRACE(std::string(date) + " / " + reference);
        std::string kept = date;
        EXPECT_FALSE(ClampDate(kept, reference, day(1996, 6, 15)));
        EXPECT_EQ(kept, date);
    }
}

}  // namespace
}  // namespace tallowmere
