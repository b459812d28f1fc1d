// The text of a file another program wrote (a broker's price file or
// statement, a spreadsheet's CSV), turned into UTF-8 whatever it was saved in:
// UTF-8 with or without a byte order mark, UTF-16 with a byte order mark (what
// spreadsheets save as "Unicode text"), else Windows-1252, which holds Latin-1
// and the euro sign. Line ends are left as they are; SplitLines reads all three.
#pragma once

#include <string>
#include <string_view>

namespace tallowmere {

enum class TextEncoding { Utf8, Utf16LittleEndian, Utf16BigEndian, Windows1252 };

struct ImportedText {
    std::string text;  // UTF-8, without a byte order mark
    TextEncoding encoding = TextEncoding::Utf8;
};

// The bytes as UTF-8. A UTF-16 text whose last character is cut in half, or a
// lone surrogate, gives U+FFFD there rather than failing: the reader that
// follows names the line that does not read.
ImportedText DecodeImportedText(std::string_view bytes);

// The file read whole and decoded; a file that cannot be read throws
// DataFileError with the system's reason.
ImportedText ReadImportedFile(const std::string& path);

// "UTF-8", "UTF-16" or "Windows-1252", for the window's and the command line's
// account of what was read.
std::string EncodingName(TextEncoding encoding);

}  // namespace tallowmere
