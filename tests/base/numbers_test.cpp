#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "base/errors.h"
#include "base/numbers.h"

namespace tallowmere {
namespace {

struct MoneyCase {
    double amount;
    const char* symbol;
    const char* expected;
};

// The first seven come from the money rules as written (blanks counted by hand);
// the rest are worked out by hand from the same rules.
constexpr MoneyCase kMoneyCases[] = {
    {1234567.89, "$", " $1234,567.89"},
    {5, "$", "      $  5.00"},
    {-1234.5, "$", "  ($1,234.50)"},
    {0, "$", "      $  0.00"},
    {1000, "$", "    $1,000.00"},
    {-0.004, "$", "      $  0.00"},
    {-1234567.00, "$", "($1234,567.00)"},
    {1001.05, "$", "    $1,001.05"},
    {1010.5, "$", "    $1,010.50"},
    {12.3, "$", "      $ 12.30"},
    {100000, "$", "  $100,000.00"},
    {0.07, "$", "      $  0.07"},
    {999.999, "$", "    $1,000.00"},
    {5, "SFr", "    SFr  5.00"},
    {-5, "", "     (  5.00)"},
};

TEST(FormatMoney, FollowsTheMoneyRules)
{
    for (const auto& c : kMoneyCases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(FormatMoney(c.amount, c.symbol), c.expected);
    }
}

TEST(FormatMoney, RefusesAmountsItCannotShow)
{
    EXPECT_THROW(FormatMoney(NAN, "$"), CommandError);
    EXPECT_THROW(FormatMoney(1e300, "$"), CommandError);
}

TEST(RoundTo, RoundsHalfAwayFromZeroAndCoarsensLargeValues)
{
    struct Case {
        double x;
        int decimals;
        double expected;
    };
    // The last case: v = 98 765 432 100, step Round(9876.54) = 9877, Round(v / 9877)
    // = 9 999 538, times the step over 100 (worked out by hand and checked in Python).
    const Case cases[] = {
        {8.4, 0, 8},      {1.23456, 3, 1.235},        {-1.25, 1, -1.3},
        {2.5, 0, 3},      {123456.789, 2, 123456.79}, {987654321.0, 2, 987654368.26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(RoundTo(c.x, c.decimals), c.expected, 1e-9);
    }
}

TEST(RoundTo, AbandonsTheCommandWhenTheProductDoesNotFit)
{
    EXPECT_THROW(RoundTo(-1e12, 2), CommandError);
    EXPECT_THROW(RoundTo(NAN, 2), CommandError);
}

TEST(Power, ComputesPositiveBasesAndRefusesOthers)
{
    EXPECT_NEAR(Power(2, 10), 1024, 1e-9);
    EXPECT_NEAR(Power(1.08, 10), 2.158924997, 1e-8);  // 1.08^10 by repeated multiplication
    EXPECT_NEAR(Power(4, 0.5), 2, 1e-12);
    EXPECT_THROW(Power(0, 2), CommandError);
    EXPECT_THROW(Power(-1, 2), CommandError);
}

TEST(ParseNumber, ReportsThePositionOfTheFirstBadCharacter)
{
    struct Case {
        const char* text;
        int position;
        double value;
    };
    const Case cases[] = {
        {"12.5", 0, 12.5}, {"  7", 0, 7},  {"-3", 0, -3},   {"1e3", 0, 1000}, {".5", 0, 0.5},
        {"12a", 3, 0},     {"", 1, 0},     {"abc", 1, 0},   {"-", 2, 0},      {"1.2.3", 4, 0},
        {"7 ", 2, 0},      {"1e", 3, 0},   {"1e999", 1, 0}, {"+4.25", 0, 4.25}, {"5.", 0, 5},
        {"1e-400", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double value = 0;
        EXPECT_EQ(ParseNumber(c.text, value), c.position);
        if (c.position == 0) {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }
}

TEST(ParseNumber, GivesExactlyWhatTheCLibraryReads)
{
    // The stored files are read back to the bit: a quantity that came out one
    // unit in the last place different would change a rewritten log.
    for (const char* text : {"0.1", "-947.12500000", "12345.6789", "   1.005", "2.675", "1e22", "4.9406564584124654e-324",
                             "0.30000000000000004", "123456789012345678901234567890"}) {
        SCOPED_TRACE(text);
        double value = 0;
        ASSERT_EQ(ParseNumber(text, value), 0);
        EXPECT_EQ(value, std::strtod(text, nullptr));
    }
}

TEST(CheckNumber, ReadsTypedNumbersAndADecimalCommaThatCannotBeAGrouping)
{
    struct Case {
        const char* typed;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"42.25", 42.25},     {"  -3", -3},        {"12,50", 12.5},     {"0,5", 0.5},
        {"1,2345", 1.2345},   {"-7,25", -7.25},    {"4x", std::nullopt}, {"", std::nullopt},
        // Three digits after the comma may be a thousands grouping: 1,250 could
        // be 1250 as well as 1.25, so it is refused rather than guessed.
        {"1,250", std::nullopt}, {"1,2,5", std::nullopt}, {"1.2,5", std::nullopt}, {",5", std::nullopt},
        {"12,", std::nullopt},  {"1e999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(CheckNumber(c.typed), c.expected);
    }
}

TEST(ScrambleDigits, HidesAndRevealsDigitsDroppingBlanks)
{
    const std::string hidden = ScrambleDigits("1234 5678", Scramble::Hide);
    EXPECT_EQ(hidden.size(), 8u);
    EXPECT_EQ(hidden.find_first_of("0123456789 "), std::string::npos);
    EXPECT_EQ(ScrambleDigits(hidden, Scramble::Reveal), "12345678");
    // Characters outside the table become the entry of 9 one way and "9" the other.
    EXPECT_EQ(ScrambleDigits("A", Scramble::Hide), ScrambleDigits("9", Scramble::Hide));
    EXPECT_EQ(ScrambleDigits("a", Scramble::Reveal), "9");
}

TEST(FormatFixed, RightAlignsWithoutCutting)
{
    EXPECT_EQ(FormatFixed(1.5, 8, 2), "    1.50");
    EXPECT_EQ(FormatFixed(12.25, 6, 1), "  12.3") << "an exact half rounds away from zero";
    EXPECT_EQ(FormatFixed(-0.125, 6, 2), " -0.13");
    EXPECT_EQ(FormatFixed(-12345678.9, 6, 1), "-12345678.9");
    EXPECT_EQ(FormatInteger(42, 5), "   42");
    EXPECT_EQ(FormatInteger(123456, 3), "123456");
    EXPECT_EQ(RightAligned("ab", 4), "  ab");
    EXPECT_EQ(RightAligned("abcdef", 4), "abcdef");
}

TEST(FormatFixed, WritesWhatPrintfWritesForTheValueRoundedAwayFromZero)
{
    // The digits are put together without a general conversion for ordinary
    // magnitudes; they must be printf's digits of the value once its halves
    // are rounded away from zero, at every magnitude up to the largest and
    // for tiny values and signs.
    const auto expected = [](double value, int width, int decimals) {
        const double scale = std::pow(10.0, decimals);
        // Past 2^53 units a double has no halves left to round.
        const double rounded = std::fabs(value * scale) < 9e15 ? std::round(value * scale) / scale : value;
        char text[512];
        std::snprintf(text, sizeof text, "%*.*f", width, decimals, rounded);
        return std::string(text);
    };
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-12, 15);
    std::uniform_int_distribution<int> places(0, 9);
    for (int i = 0; i < 200000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        const int decimals = places(random);
        ASSERT_EQ(FormatFixed(value, 16, decimals), expected(value, 16, decimals))
            << value << " with " << decimals << " decimals";
    }
    struct Case {
        double value;
        int width;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {0.0, 6, 2, "  0.00"},
        {-0.0, 6, 2, " -0.00"},
        {-0.001, 6, 2, " -0.00"},
        {0.005, 6, 2, "  0.01"},
        {2.5, 3, 0, "  3"},
        {-2.5, 0, 0, "-3"},
        {987.125, 16, 8, "    987.12500000"},
        {3999999999999999.0, 0, 0, "3999999999999999"},
        {4000000000000001.0, 0, 0, "4000000000000001"},
        {1e20, 0, 2, "100000000000000000000.00"},
        // Wider than the room of the digits' buffer.
        {-1.5, 70, 2, "                                                                 -1.50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text) << c.value;
}

}  // namespace
}  // namespace tallowmere
