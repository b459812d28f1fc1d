/*
 * Trims, splits and digit-tests texts as string_views into the caller's buffer, so each result
 * stays valid only as long as that text does.
 */
#include "base/text.h"

namespace tallowmere {

namespace {

std::string_view blankCharacters(Blanks blanks)
{
    return blanks == Blanks::Spaces ? std::string_view(" ") : std::string_view(" \t");
}

}  // namespace

std::string_view Trimmed(std::string_view text, Blanks blanks)
{
    const std::string_view characters = blankCharacters(blanks);
    const auto first = text.find_first_not_of(characters);
    if (first == std::string_view::npos)
        return {};
    // A non-blank character exists here, so find_last_not_of succeeds: for "  ab " first is 2 and
    // last is 3, giving a length of 2.
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

std::string_view TrimmedLeft(std::string_view text, Blanks blanks)
{
    const auto first = text.find_first_not_of(blankCharacters(blanks));
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // An empty text gives no lines, and the loop stops once start passes a final line end, so no
    // empty trailing line is added.
    while (start < text.size()) {
        const auto end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        // A CR directly followed by LF is one line end: "a\r\n\nb" gives "a", "" and "b".
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

bool AllDigits(std::string_view text)
{
    // An empty text fails, and so do signs, blanks and decimal points.
    if (text.empty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

}  // namespace tallowmere
