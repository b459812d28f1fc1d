// Number conversions shared by every screen and report: reading typed numbers,
// rounding, powers, money texts and the digit scrambling of stored numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallowmere {

// Rounds half away from zero to a 32-bit integer; a value that does not fit
// abandons the command with CommandError.
std::int32_t RoundToInt32(double value);

// Reads a number as a typed entry: optional leading blanks, sign, digits, a
// decimal point and an exponent. Returns the 1-based position of the first
// offending character, or 0 when the whole text is a number.
int ParseNumber(std::string_view text, double& value);

// The checked reading of a number the user typed: ParseNumber's form, and a
// decimal comma where the text leaves no room for a thousands grouping
// ("12,50" is 12.5, while "1,250" might mean 1250 and is refused). Nothing when
// the text is not a number; the caller shows the "Invalid number" message.
std::optional<double> CheckNumber(std::string_view text);

// x rounded to n decimals; values above 10 000 000 (after scaling) are rounded to
// a coarser step so that the integer part stays within 32 bits.
double RoundTo(double x, int decimals);

// e^(exponent * ln(base)); a base of 0 or less abandons the command.
double Power(double base, double exponent);

// A money amount as a 13-character right-aligned text: currency symbol, one
// thousands separator, two decimals, parentheses for negative amounts.
std::string FormatMoney(double amount, const std::string& currencySymbol);

enum class Scramble { Hide, Reveal };
// Digit substitution for identification numbers kept in data files; blanks are
// dropped.
std::string ScrambleDigits(std::string_view text, Scramble direction);

// Pascal-style fixed-width number texts: value right-aligned in `width` with
// `decimals` places (wider values are not cut).
std::string FormatFixed(double value, int width, int decimals);
// The same text appended to `out`, for lines built field by field.
void AppendFixed(std::string& out, double value, int width, int decimals);
// The same text written at `at`, which has room for 32 characters or `width`,
// whichever is more; returns its end. For the values of ordinary size that
// every record holds (below 4e15 of the last place); for any other value
// nothing is written and the result is nullptr: AppendFixed has them.
char* WriteFixed(char* at, double value, int width, int decimals);
// The value that the text of AppendFixed with `decimals` places reads back as:
// what a record just written holds once it is read again.
double RoundedAsWritten(double value, int decimals);
std::string FormatInteger(long long value, int width);
// The same text appended to `out`.
void AppendInteger(std::string& out, long long value, int width);
// A text right-aligned in `width` characters; a longer text is kept whole, as
// the printed copies have always written it.
std::string RightAligned(std::string_view text, int width);

}  // namespace tallowmere
