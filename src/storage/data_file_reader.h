// Reads the text of one data file field by field, the way every data file of a
// portfolio is laid out: numbers free-form, separated by blanks and line ends;
// text fields one line each, cut to their maximum length in characters (texts
// are UTF-8). Lines may end in CR LF, LF or a CR alone. Any read that does not
// find what the layout asks for throws DataFileError naming the file, the line
// and what was expected. It only reads; it never touches a file.
#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

namespace tallowmere {

class DataFileReader {
public:
    // `fileName` names the file in messages; `content` is its whole text, or a
    // part of it that starts on line `firstLine`.
    DataFileReader(std::string fileName, std::string_view content, int firstLine = 1);
    // The reader keeps a view of the text, so the text must outlive it: a
    // temporary string, such as LoadDataFile's result, is refused.
    template <typename Text>
        requires std::same_as<Text, std::string>
    DataFileReader(std::string fileName, Text&& content, int firstLine = 1) = delete;

    // The next number, skipping blanks, tabs and line ends before it. Stops at
    // the blank or line end after it, which is left unread.
    double number(std::string_view what);
    // The next whole number (optional sign, digits only, 32 bits).
    int integer(std::string_view what);
    // The rest of the current line, cut to `maxLength` characters; moves to the
    // next line.
    std::string text(std::size_t maxLength, std::string_view what);
    // Up to `count` characters (not bytes) from the current position, never past the line
    // end; for fields that the writers pad to a fixed width.
    std::string characters(std::size_t count, std::string_view what);
    // Names the record being read, so that a message says what of which record
    // was expected ("the price of entry 12"): `unit` ("entry") and the number
    // are kept as they are and put into words only when a read fails, since a
    // long log reads millions of fields. `unit` must outlive the reader.
    void setRecord(std::string_view unit, std::size_t number);
    // Skips the rest of the current line, whatever it holds.
    void endLine();

    // True when nothing but blanks and line ends is left.
    bool atEnd() const;
    // The 1-based line of the current position.
    int line() const { return m_line; }
    const std::string& fileName() const { return m_fileName; }

    // Throws DataFileError for the current line: "expected ...".
    [[noreturn]] void fail(const std::string& expected) const;

private:
    [[noreturn]] void failAtEnd(std::string_view what) const;
    std::string described(std::string_view what) const;
    bool pastLastLine() const;
    // 0 when `position` holds no line end, else the length of the one there.
    std::size_t lineEndLength(std::size_t position) const;
    // Passes the line end at the current position; at the end of the text,
    // notes that the last line has been taken.
    void passLineEnd();
    std::string_view token();
    void skipBlanksAndLineEnds();

    std::string m_fileName;
    std::string_view m_content;
    std::size_t m_position = 0;
    int m_line = 1;
    // Set once a last line without line end has been read or skipped.
    bool m_lastLineTaken = false;
    std::string_view m_recordUnit;
    std::size_t m_recordNumber = 0;
};

}  // namespace tallowmere
