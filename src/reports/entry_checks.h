// Reading the numbers typed into the calculators' dialogs, and refusing entries
// that cannot be computed with, in the manner of the shell's number check: two
// beeps, a cleared main window and the message at the top.
#pragma once

#include <optional>
#include <string_view>

namespace tallowmere {

struct Context;

inline constexpr const char* kInvalidNumberMessage = "Invalid number was entered. Re-enter the sequence.";

// Two beeps, the main window cleared, the message at (50, 30) in the large size.
void RefuseEntry(Context& ctx, std::string_view message);

// An entry that reads as a number but cannot be used: the invalid-number refusal,
// with the error flag set as for a text that is no number.
void RefuseNumber(Context& ctx);

// The typed number, or empty after CheckNumber has refused it.
std::optional<double> ReadNumber(Context& ctx, std::string_view text);

// A number that must be whole (a month, a count): empty after a refusal.
std::optional<double> ReadWholeNumber(Context& ctx, std::string_view text);

}  // namespace tallowmere
