// The small text helpers the readers and the entry checks share: trimming,
// splitting into lines, and digit tests. Plain functions of their arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

// What counts as blank around a value: the data files and the dialogs pad with
// blanks only; files from other programs (the banking program's, price files)
// may use tabs too.
enum class Blanks { Spaces, SpacesAndTabs };

// The text without the blanks at both ends.
std::string_view Trimmed(std::string_view text, Blanks blanks = Blanks::Spaces);
// The text without the blanks in front (the fixed-width money texts keep their
// place at the right).
std::string_view TrimmedLeft(std::string_view text, Blanks blanks = Blanks::Spaces);

// The lines of a text, each without its line end. CR LF, LF and a CR alone all
// end a line; a last line without an end is a line; a text ending in a line end
// has no empty line after it.
std::vector<std::string_view> SplitLines(std::string_view text);

// True when the text is not empty and holds only the digits 0 to 9.
bool AllDigits(std::string_view text);

}  // namespace tallowmere
