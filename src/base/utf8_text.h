// Texts are kept in UTF-8 from the dialogs to the data files; these count and cut
// them by characters, so that a maximum length never splits a character. A byte
// that does not start a valid UTF-8 sequence counts as one character of its own
// (Latin-1), so older files stay readable.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tallowmere {

std::size_t CharacterCount(std::string_view text);

// The first `maxCharacters` characters of `text` (all of it when shorter).
std::string_view CutToCharacters(std::string_view text, std::size_t maxCharacters);

// The code points of `text`; a stray byte gives its Latin-1 code.
std::u32string DecodeCharacters(std::string_view text);

// `text` padded with blanks on the left or right to `width` characters; a longer
// text is returned whole.
std::string PadLeftToCharacters(std::string_view text, std::size_t width);
std::string PadRightToCharacters(std::string_view text, std::size_t width);

}  // namespace tallowmere
