// Reading the user manual manual_f.doc line by line, as both funds and the
// manual program print it: each line up to 255 characters, the rest of a
// longer line skipped, CR LF or LF line ends, a last line without a line end
// still a line.
#pragma once

#include <functional>
#include <istream>
#include <string_view>

namespace tallowmere {

inline constexpr size_t kManualLineLength = 255;

// Calls `line` for each line of the text, without its line end.
void ForEachManualLine(std::istream& text, const std::function<void(std::string_view)>& line);

}  // namespace tallowmere
