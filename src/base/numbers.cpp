#include "base/numbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "base/errors.h"

namespace tallowmere {

namespace {
// Digit d is stored as kScrambleTable[d]. Fixed for good: the data files of every
// portfolio depend on it.
constexpr std::string_view kScrambleTable = "QPWOEIRUTY";
// 10 to the power of a number of decimal places.
constexpr std::array<double, 10> kScales{1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
}  // namespace

std::int32_t RoundToInt32(double value)
{
    const double rounded = std::round(value);
    if (!std::isfinite(rounded) || rounded > std::numeric_limits<std::int32_t>::max()
        || rounded < std::numeric_limits<std::int32_t>::min())
        throw CommandError("The number is too large for this calculation. Re-start the procedure.");
    return static_cast<std::int32_t>(rounded);
}

int ParseNumber(std::string_view text, double& value)
{
    size_t pos = 0;
    const size_t n = text.size();
    while (pos < n && text[pos] == ' ')
        ++pos;
    const size_t start = pos;
    auto digits = [&] {
        size_t count = 0;
        while (pos < n && std::isdigit(static_cast<unsigned char>(text[pos]))) {
            ++pos;
            ++count;
        }
        return count;
    };
    if (pos < n && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    size_t mantissa = digits();
    if (pos < n && text[pos] == '.') {
        ++pos;
        mantissa += digits();
    }
    if (mantissa == 0)
        return static_cast<int>(std::min(pos, n)) + 1;
    if (pos < n && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < n && (text[pos] == '+' || text[pos] == '-'))
            ++pos;
        if (digits() == 0)
            return static_cast<int>(pos) + 1;
    }
    if (pos != n)
        return static_cast<int>(pos) + 1;
    // The text is a plain decimal number by now: from_chars reads it to the
    // same correctly rounded value as strtod, without a copy or the locale,
    // which counts when a log of a million fields is read. Only a magnitude
    // beyond a double's range takes the old way (strtod's infinity or
    // underflow).
    const char* first = text.data() + start;
    if (*first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, text.data() + n, value);
    if (error == std::errc() && end == text.data() + n)
        return 0;
    const std::string number(text.substr(start));
    value = std::strtod(number.c_str(), nullptr);
    if (!std::isfinite(value))
        return static_cast<int>(start) + 1;
    return 0;
}

std::optional<double> CheckNumber(std::string_view text)
{
    double value = 0;
    if (ParseNumber(text, value) == 0)
        return value;
    // One comma with one, two or four and more digits after it, and no point:
    // a decimal comma as many keyboards type it. Three digits after it could
    // as well be a thousands grouping, so that text stays refused.
    const auto comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos
        || text.find('.') != std::string_view::npos)
        return std::nullopt;
    std::size_t digitsAfter = 0;
    while (comma + 1 + digitsAfter < text.size() && std::isdigit(static_cast<unsigned char>(text[comma + 1 + digitsAfter])))
        ++digitsAfter;
    if (digitsAfter == 0 || digitsAfter == 3 || comma == 0 || !std::isdigit(static_cast<unsigned char>(text[comma - 1])))
        return std::nullopt;
    std::string withPoint(text);
    withPoint[comma] = '.';
    if (ParseNumber(withPoint, value) != 0)
        return std::nullopt;
    return value;
}

double RoundTo(double x, int decimals)
{
    // The usual few places from a table: this runs for every sale matched.
    const double scale = decimals >= 0 && decimals <= 9 ? kScales[static_cast<std::size_t>(decimals)]
                                                        : RoundToInt32(std::pow(10.0, decimals));
    const double v = x * scale;
    double step = 1;
    if (v > 10'000'000)
        step = RoundToInt32(v / 10'000'000);
    return RoundToInt32(v / step) * step / scale;
}

double Power(double base, double exponent)
{
    if (!(base > 0))
        throw CommandError("A calculation needed the power of a number that is not positive. "
                           "Re-start the procedure with other values.");
    return std::exp(exponent * std::log(base));
}

std::string FormatMoney(double amount, const std::string& currencySymbol)
{
    // Rounded to the cent in full precision: the coarser step of RoundTo would
    // change the cents of amounts above 100 000.
    auto toCents = [](double value) { return std::round(value * 100) / 100; };
    if (!std::isfinite(amount) || std::fabs(amount) > 1e15)
        throw CommandError("An amount is too large to show. Re-start the procedure.");
    double x = toCents(amount);
    std::string prefix = currencySymbol;
    const bool negative = x < 0;
    if (negative) {
        prefix = "(" + currencySymbol;
        x = -x;
    }
    // Only one separator: 1234567.89 -> "$1234,567.89".
    const long long thousands = std::llround(std::trunc((x + 0.001) / 1000));
    if (thousands > 0) {
        prefix += std::to_string(thousands) + ",";
        x -= 1000.0 * static_cast<double>(thousands);
    }
    x = toCents(x);
    const long long whole = static_cast<long long>(std::trunc(x));
    std::string wholeText;
    if (thousands > 0 && whole < 1)
        wholeText = "000";
    else if (thousands > 0 && whole < 10)
        wholeText = "00" + std::to_string(whole);
    else if (thousands > 0 && whole < 100)
        wholeText = "0" + std::to_string(whole);
    else
        wholeText = FormatInteger(whole, 3);
    // x holds whole cents now; rounding (not truncating) x * 100 keeps 567.89 from
    // reading as 88 cents through binary fractions.
    const long long cents = std::llround(x * 100) - whole * 100;
    std::string centsText;
    if (cents == 0)
        centsText = "00";
    else if (cents < 10)
        centsText = "0" + std::to_string(cents);
    else
        centsText = std::to_string(cents);
    std::string text = prefix + wholeText + "." + centsText;
    if (negative)
        text += ")";
    if (text.size() < 13)
        text.insert(0, 13 - text.size(), ' ');
    return text;
}

std::string ScrambleDigits(std::string_view text, Scramble direction)
{
    std::string result;
    for (char c : text) {
        if (c == ' ')
            continue;
        if (direction == Scramble::Hide) {
            const bool digit = c >= '0' && c <= '9';
            result += kScrambleTable[digit ? static_cast<size_t>(c - '0') : 9];
        } else {
            const size_t index = kScrambleTable.find(c);
            result += index == std::string_view::npos ? '9' : static_cast<char>('0' + index);
        }
    }
    return result;
}

namespace {

// The two digits of every number below 100, for writing numbers two digits
// at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

// Writes the decimal digits of `value` so that they end just before `end`;
// returns where they start.
char* writeDigits(char* end, std::uint64_t value)
{
    char* first = end;
    while (value >= 100) {
        first -= 2;
        std::memcpy(first, kDigitPairs + 2 * (value % 100), 2);
        value /= 100;
    }
    if (value >= 10) {
        first -= 2;
        std::memcpy(first, kDigitPairs + 2 * value, 2);
    } else {
        *--first = static_cast<char>('0' + value);
    }
    return first;
}

// Whether AppendFixed rounds `value` to `decimals` places itself (beyond, a
// double has no halves left to round, or the places are out of its table).
bool roundsItself(double value, int decimals)
{
    return std::isfinite(value) && std::fabs(value) < 1e15 && decimals >= 0 && decimals <= 9;
}

}  // namespace

double RoundedAsWritten(double value, int decimals)
{
    if (roundsItself(value, decimals)) {
        const double scale = kScales[static_cast<std::size_t>(decimals)];
        const double scaled = std::round(value * scale);
        // The text holds the count of units exactly and reads back as the
        // double nearest to it, which is this quotient.
        if (std::fabs(scaled) < 9e15)
            return scaled / scale;
    }
    // Magnitudes no record holds: the text itself, read back.
    std::string text;
    AppendFixed(text, value, 0, decimals);
    double read = value;
    std::from_chars(text.data(), text.data() + text.size(), read);
    return read;
}

char* WriteFixed(char* at, double value, int width, int decimals)
{
    if (!roundsItself(value, decimals))
        return nullptr;
    // Halves round away from zero (12.25 -> "12.3"), as the stored files have
    // always been written; printf alone would round them to even. Below 2^52
    // the whole part of the scaled value is exact in an integer and so is
    // what is left over, which decides the rounding.
    const double scaled = value * kScales[static_cast<std::size_t>(decimals)];
    const double magnitude = std::fabs(scaled);
    if (!(magnitude < 0x1p52))
        return nullptr;
    auto count = static_cast<std::uint64_t>(magnitude);
    if (magnitude - static_cast<double>(count) >= 0.5)
        ++count;
    // Below 4e15 the rounded count of units is an exact integer and the
    // nearest double to count / scale lies within a small part of a unit from
    // it, so its digits are the count's digits with the point put in: written
    // straight, without a general conversion.
    if (!(static_cast<double>(count) < 4e15))
        return nullptr;
    // A value that rounds to nothing keeps its sign: -0.001 is "-0.00".
    const bool negative = std::signbit(scaled);
    // The count's digits from its bits: 1233 / 4096 is just above log10(2).
    int digits = (std::bit_width(count) * 1233) >> 12;
    digits += count >= kPowersOfTen[static_cast<std::size_t>(digits)] ? 1 : 0;
    digits = std::max({digits, 1, decimals + 1});
    const int length = digits + (decimals > 0 ? 1 : 0) + (negative ? 1 : 0);
    // The room of 32 characters lets the blanks go in as one fixed block.
    if (width <= 32) {
        // Copied as a block of known size, which the compiler makes two
        // stores rather than a call: this runs for every number of a log.
        static constexpr char kBlanks[32] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                             ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                             ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
        std::memcpy(at, kBlanks, sizeof kBlanks);
    } else {
        std::memset(at, ' ', static_cast<std::size_t>(width));
    }
    char* const end = at + std::max(width, length);
    char* first = end;
    // The places after the point, two at a time, then the whole part.
    int places = 0;
    for (; places + 2 <= decimals; places += 2) {
        first -= 2;
        std::memcpy(first, kDigitPairs + 2 * (count % 100), 2);
        count /= 100;
    }
    if (places < decimals) {
        *--first = static_cast<char>('0' + count % 10);
        count /= 10;
    }
    if (decimals > 0)
        *--first = '.';
    first = writeDigits(first, count);
    if (negative)
        *--first = '-';
    return end;
}

void AppendFixed(std::string& out, double value, int width, int decimals)
{
    char buffer[64 + 64];
    if (width <= 64) {
        if (const char* end = WriteFixed(buffer, value, width, decimals)) {
            out.append(buffer, static_cast<std::size_t>(end - buffer));
            return;
        }
    }
    if (roundsItself(value, decimals)) {
        const double scale = kScales[static_cast<std::size_t>(decimals)];
        const double scaled = std::round(value * scale);
        if (std::fabs(scaled) < 9e15)
            value = scaled / scale;
    }
    // to_chars gives the same correctly rounded digits as printf's %f.
    if (decimals >= 0) {
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
        if (error == std::errc()) {
            const auto length = static_cast<std::size_t>(end - buffer);
            if (width > 0 && length < static_cast<std::size_t>(width))
                out.append(static_cast<std::size_t>(width) - length, ' ');
            out.append(buffer, length);
            return;
        }
    }
    // Only absurd magnitudes (or a negative number of decimals) get here; keep
    // the full digits rather than cutting.
    std::string wide(512, '\0');
    const int length = std::snprintf(wide.data(), wide.size(), "%*.*f", width, decimals, value);
    out.append(wide.data(), static_cast<size_t>(std::max(length, 0)));
}

std::string FormatFixed(double value, int width, int decimals)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(std::max(width, 15)));
    AppendFixed(text, value, width, decimals);
    return text;
}

std::string FormatInteger(long long value, int width)
{
    std::string text;
    AppendInteger(text, value, width);
    return text;
}

void AppendInteger(std::string& out, long long value, int width)
{
    char buffer[24];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    const auto length = static_cast<std::size_t>(end - buffer);
    if (width > 0 && length < static_cast<std::size_t>(width))
        out.append(static_cast<std::size_t>(width) - length, ' ');
    out.append(buffer, length);
}

std::string RightAligned(std::string_view text, int width)
{
    std::string aligned(text);
    if (static_cast<int>(aligned.size()) < width)
        aligned.insert(0, static_cast<size_t>(width) - aligned.size(), ' ');
    return aligned;
}

}  // namespace tallowmere
