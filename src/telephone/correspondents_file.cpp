/*
 * Reads, checks and writes the customized-dialling correspondents file, and turns a correspondent
 * into the modem commands of a call. ParseCorrespondents and FormatCorrespondents mirror each
 * other: seven lines per record, with the access code passed through ScrambleDigits when written
 * and again when read. The length lines are written from the parts, but on reading they are only
 * checked to be whole numbers. LongestSequence, SplitSequence and WholeSequence share one cutting
 * rule: what fits after the dial command within 39 characters goes in the first command, and the
 * rest goes in a second command that begins with "ATDT".
 */
#include "telephone/correspondents_file.h"

#include "base/text.h"
#include <cctype>
#include <charconv>

#include "view/context.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "storage/file_access.h"

namespace tallowmere {

namespace {

constexpr std::string_view kDialPrefix = "ATDT";
constexpr std::size_t kFirstCommandLimit = 39;
constexpr std::string_view kRecordEnd = "\r\n";
constexpr int kRecordLines = 7;

// Surrounding blanks are ignored. Empty text, a fraction, trailing characters or a leading "+"
// fail to parse, and a minus sign parses but fails the check that the value is not negative.
bool isWholeNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

}  // namespace

std::string CorrespondentsPath(const Context& ctx)
{
    return ctx.home().directory() + "/optional.act";
}

std::vector<Correspondent> ReadCorrespondents(Context& ctx)
{
    const std::string path = CorrespondentsPath(ctx);
    if (FileMissing(ctx.home(), path))
        return {};
    return ParseCorrespondents(path, LoadDataFile(ctx.home(), path));
}

std::vector<Correspondent> ParseCorrespondents(const std::string& path, std::string_view text)
{
    std::vector<Correspondent> correspondents;
    const std::vector<std::string_view> lines = SplitLines(text);
    std::size_t next = 1;  // after the header, which is not used
    while (next < lines.size()) {
        const int firstLine = static_cast<int>(next) + 1;
        if (lines.size() - next < kRecordLines)
            throw DataFileError(path, static_cast<int>(lines.size()) + 1,
                                "the seven lines of the correspondent that begins at line " + std::to_string(firstLine));
        // Only the two length lines are checked; the parts are taken from the lines that follow as
        // they stand, whatever their length.
        if (!isWholeNumber(lines[next + 2]))
            throw DataFileError(path, firstLine + 2, "the length of the first part of the dialing sequence");
        if (!isWholeNumber(lines[next + 4]))
            throw DataFileError(path, firstLine + 4, "the length of the second part of the dialing sequence");
        Correspondent correspondent;
        correspondent.name = lines[next];
        correspondent.dialCommand = lines[next + 1];
        correspondent.firstPart = lines[next + 3];
        correspondent.secondPart = lines[next + 5];
        correspondent.accessCode = ScrambleDigits(lines[next + 6], Scramble::Reveal);
        // Records after the seventh are still checked, so a broken one still throws, but they are
        // not kept.
        if (correspondents.size() < static_cast<std::size_t>(kCorrespondentSlots))
            correspondents.push_back(std::move(correspondent));
        next += kRecordLines;
    }
    return correspondents;
}

std::string FormatCorrespondents(const std::vector<Correspondent>& correspondents)
{
    // The header is written with zeros; reading skips it.
    std::string text = FormatFixed(0, 10, 6) + FormatInteger(0, 6) + std::string(kRecordEnd);
    for (const Correspondent& c : correspondents) {
        // Slots without a name, such as the blank ones CustomSetup pads the list with, are not
        // written.
        if (c.name.empty())
            continue;
        text += c.name + std::string(kRecordEnd);
        text += c.dialCommand + std::string(kRecordEnd);
        text += std::to_string(c.firstPart.size()) + std::string(kRecordEnd);
        text += c.firstPart + std::string(kRecordEnd);
        text += std::to_string(c.secondPart.size()) + std::string(kRecordEnd);
        text += c.secondPart + std::string(kRecordEnd);
        text += ScrambleDigits(c.accessCode, Scramble::Hide) + std::string(kRecordEnd);
    }
    return text;
}

void WriteCorrespondents(Context& ctx, const std::vector<Correspondent>& correspondents)
{
    RewriteDataFile(ctx.home(), CorrespondentsPath(ctx), FormatCorrespondents(correspondents));
}

std::size_t LongestSequence(std::string_view dialCommand)
{
    // With "ATDT5551234" (11 characters), 39 - 11 = 28 characters fit in the first part; a dial
    // command of 39 characters or more leaves the first part no room.
    const std::size_t first = dialCommand.size() < kFirstCommandLimit ? kFirstCommandLimit - dialCommand.size() : 0;
    return first + (kModemLineLimit - kDialPrefix.size());
}

std::optional<std::pair<std::string, std::string>> SplitSequence(std::string_view dialCommand,
                                                                 std::string_view sequence)
{
    if (sequence.size() > LongestSequence(dialCommand))
        return std::nullopt;
    const std::size_t first = dialCommand.size() < kFirstCommandLimit ? kFirstCommandLimit - dialCommand.size() : 0;
    // With the same 11-character command, a 20-character sequence stays whole in the first part
    // and the second part is empty. A 30-character sequence gives its first 28 characters to the
    // first part and "ATDT" plus the last 2 to the second.
    if (sequence.size() <= first)
        return std::pair{std::string(sequence), std::string()};
    return std::pair{std::string(sequence.substr(0, first)), std::string(kDialPrefix) + std::string(sequence.substr(first))};
}

std::string WholeSequence(const Correspondent& correspondent)
{
    std::string whole = correspondent.firstPart;
    // A second part no longer than "ATDT" adds nothing. SplitSequence never makes one, since it
    // builds a second part only when characters remain after the first.
    if (correspondent.secondPart.size() > kDialPrefix.size())
        whole += correspondent.secondPart.substr(kDialPrefix.size());
    return whole;
}

KeypadCommands CallCommands(const Correspondent& c)
{
    // Without a second part the call is a single command. With one, the first command ends in ";",
    // which on a Hayes-style modem returns to command mode after dialling, so the second command
    // can follow on the same call.
    if (c.secondPart.empty())
        return {{KeypadText(c.dialCommand + c.firstPart), WaitMode::NoCarrier}};
    return {{KeypadText(c.dialCommand + c.firstPart + ";"), WaitMode::OkQuiet},
            {KeypadText(c.secondPart), WaitMode::NoCarrier}};
}

bool ValidAccessCode(std::string_view code)
{
    // At least one digit is needed, so an empty or all-blank code is refused.
    bool digit = false;
    for (char c : code) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            digit = true;
        else if (c != ' ')
            return false;
    }
    return digit;
}

bool ValidDialingText(std::string_view text)
{
    // Empty text passes.
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && std::string_view("()- ,*#").find(c) == std::string_view::npos)
            return false;
    }
    return true;
}

}  // namespace tallowmere
