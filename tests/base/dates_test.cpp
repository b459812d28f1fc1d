#include <gtest/gtest.h>

#include "base/dates.h"
#include "support/scripted_context.h"

namespace tallowmere {
namespace {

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
        const auto days = DaysBefore(c.date, c.today);
        ASSERT_TRUE(days.has_value());
        EXPECT_EQ(*days, c.expected);
    }
}

TEST(DaysBefore, RejectsWhatIsNotAnMmDdYyDate)
{
    for (const char* date : {"13-01-96", "1-1-96", "00-10-96", "01-32-96", "ab-cd-ef", "01-01", ""}) {
        SCOPED_TRACE(date);
        EXPECT_FALSE(DaysBefore(date, day(1996, 6, 1)).has_value());
    }
}

TEST(DateAge, InvalidDateShowsTheMessageAndSetsTheFlag)
{
    testing::ScriptedContext run(1996, 3, 1);
    EXPECT_EQ(DateAge(run.ctx, "01-01-96"), 59);
    EXPECT_EQ(run.ctx.shell.errorFlag, 0);
    EXPECT_EQ(DateAge(run.ctx, ""), 0);

    run.backend.textWindow.write("old question");
    DateAge(run.ctx, "13-01-96");
    EXPECT_EQ(run.ctx.shell.errorFlag, 1);
    EXPECT_EQ(run.backend.textWindow.buffer().lastUsedLine(), 0);
    const auto texts = run.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Incorrect date entered.  Re-start the procedure");

    DateAge(run.ctx, "01-01-96");
    EXPECT_EQ(run.ctx.shell.errorFlag, 0) << "every call starts with the flag cleared";
}

TEST(NormalizeDate, PadsMonthAndDay)
{
    struct Case {
        const char* typed;
        const char* expected;
    };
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
    const auto digits = TodayText(day(2005, 3, 7), MonthStyle::Digits);
    EXPECT_EQ(digits.month, "03");
    EXPECT_EQ(digits.day, "07");
    EXPECT_EQ(digits.year, "05");
    EXPECT_EQ(TodayText(day(1996, 12, 25), MonthStyle::Name).month, "Dec");
    EXPECT_EQ(TodayText(day(1996, 12, 25), MonthStyle::Name).year, "96");
}

TEST(ClampDate, KeepsDatesWithinTheReferenceDate)
{
    testing::ScriptedContext run(1996, 6, 15);
    run.ctx.config.values.referenceDate = "01-01-96";
    struct Case {
        std::string date;
        std::string expected;
    };
    const Case cases[] = {
        {"", "06-15-96"},          // empty: today
        {"03-01-96", "03-01-96"},  // after the reference date: kept
        {"12-31-95", "01-01-96"},  // older: the reference date
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        std::string date = c.date;
        ClampDate(run.ctx, date);
        EXPECT_EQ(date, c.expected);
    }
}

TEST(ClampDate, AReferenceDateFarAheadGivesWayToToday)
{
    testing::ScriptedContext run(1996, 6, 15);
    run.ctx.config.values.referenceDate = "01-01-00";  // 2000: more than 1000 days ahead
    ClampDate(run.ctx, run.ctx.config.values.referenceDate);
    EXPECT_EQ(run.ctx.config.values.referenceDate, "06-15-96");

    run.ctx.config.values.referenceDate = "06-01-97";  // less than 1000 days ahead: kept
    ClampDate(run.ctx, run.ctx.config.values.referenceDate);
    EXPECT_EQ(run.ctx.config.values.referenceDate, "06-01-97");
}

}  // namespace
}  // namespace tallowmere
