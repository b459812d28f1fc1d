// What the user typed, read for a command: a number, a value within the range
// of its kind, a date. The reading itself is in base (CheckNumber, CheckValue,
// DateAge); these show the program's refusal when it fails (two bells, the
// main window cleared, the message in its place) and give nothing, so that the
// command ends or asks again.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/value_ranges.h"

namespace tallowmere {

struct Context;

inline constexpr std::string_view kInvalidNumberMessage = "Invalid number was entered. Re-enter the sequence.";
inline constexpr std::string_view kIncorrectDateMessage = "Incorrect date entered.  Re-start the procedure";

// Two bells, the main window cleared and `message` drawn where the refusals go.
void RefuseEntry(Context& ctx, std::string_view message);
// RefuseEntry with the "Invalid number" message.
void RefuseNumber(Context& ctx);
// The date message: both windows cleared, the main window brought up and the
// message drawn (no bells).
void RefuseDate(Context& ctx);

// A folder the program was told to use is not there: the main window brought
// up and cleared, two bells, the exclamation icon and "Directory <path> not
// found.".
void ShowDirectoryNotFound(Context& ctx, const std::string& path);

std::optional<double> EnteredNumber(Context& ctx, std::string_view text);
std::optional<double> EnteredValue(Context& ctx, std::string_view text, ValueKind kind);
// A whole number of at most two thousand million either way.
std::optional<double> EnteredWholeNumber(Context& ctx, std::string_view text);
// The age in days of a typed date ("" is today); nothing after RefuseDate.
std::optional<int> EnteredDateAge(Context& ctx, std::string_view date);

}  // namespace tallowmere
