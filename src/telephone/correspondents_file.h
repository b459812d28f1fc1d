// The correspondents of customized dialling, kept in optional.act in the data
// home: a header line, then seven lines per correspondent (name, dial command,
// the two parts of the dialling sequence with their lengths, the access code
// with its digits substituted). A missing file holds no correspondents.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "telephone/keypad_sequences.h"

namespace tallowmere {

struct Context;

inline constexpr int kCorrespondentSlots = 7;
inline constexpr std::size_t kCorrespondentNameLength = 30;
inline constexpr std::size_t kTelephoneNumberLength = 20;

struct Correspondent {
    std::string name;
    std::string dialCommand;  // "ATDT" + the number as typed
    std::string firstPart;    // keyed after the number in the same command
    std::string secondPart;   // "ATDT" + the rest of the sequence, or empty
    std::string accessCode;   // plain digits; shown to the user, never dialled
    bool operator==(const Correspondent&) const = default;
};

std::string CorrespondentsPath(const Context& ctx);
// Throws DataFileError for a file that breaks off inside a record or holds no
// number where a length belongs.
std::vector<Correspondent> ReadCorrespondents(Context& ctx);
// The reading itself, from the file's text; `path` names the file in messages.
std::vector<Correspondent> ParseCorrespondents(const std::string& path, std::string_view text);
std::string FormatCorrespondents(const std::vector<Correspondent>& correspondents);
// Rewrites the file whole (atomically) with the named correspondents.
void WriteCorrespondents(Context& ctx, const std::vector<Correspondent>& correspondents);

// The longest dialling sequence that fits after `dialCommand`: the first part
// fills its command up to 39 characters (room for the ";"), the second is a
// command of at most 40 characters of its own.
std::size_t LongestSequence(std::string_view dialCommand);
// Cuts a sequence into the two parts; nothing when it is too long.
std::optional<std::pair<std::string, std::string>> SplitSequence(std::string_view dialCommand,
                                                                 std::string_view sequence);
// The whole sequence as the user typed it (the second part without its "ATDT").
std::string WholeSequence(const Correspondent& correspondent);
// The modem commands of a call: the number with the first part, and the second
// part as a command of its own when there is one.
KeypadCommands CallCommands(const Correspondent& correspondent);

// Digits only (blanks allowed between them), as an access code is kept.
bool ValidAccessCode(std::string_view code);
// Digits, "(", ")", "-", blanks, "," pauses, "*" and "#".
bool ValidDialingText(std::string_view text);

}  // namespace tallowmere
