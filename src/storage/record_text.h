// Builds the text of data-file lines the way every writer lays them out:
// numbers right-aligned in a field of fixed width and decimals, texts as they
// are or right-aligned in a field, lines ended by CR LF. Building never touches a
// file; the text is written whole afterwards.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace tallowmere {

inline constexpr std::string_view kDataLineEnd = "\r\n";

// Appends a text field as it is, line-end characters made blanks so that a
// text never splits its record.
void AppendFieldText(std::string& out, std::string_view value);

// One line of a data file, built field by field.
class RecordLine {
public:
    // `value` right-aligned in `width` with `decimals` places. A value wider
    // than its field is not cut; when it would then run into the number before
    // it, one blank is put between them so that the two still read back apart.
    // A value that is not a finite number abandons the command (CommandError)
    // before anything is written.
    RecordLine& number(double value, int width, int decimals);
    RecordLine& integer(long long value, int width);
    // A text as it is; line-end characters become blanks so that a text field
    // never splits its record.
    RecordLine& text(std::string_view value);
    // A text right-aligned in `width` characters, or cut to `width` characters
    // when longer (never inside a character).
    RecordLine& rightAligned(std::string_view value, int width);
    // The same, never cut: a longer text is written whole.
    RecordLine& rightAlignedUncut(std::string_view value, int width);

    const std::string& str() const { return m_text; }
    // The text, taken out of the line.
    std::string release() { return std::move(m_text); }
    // Empties the line but keeps its room, for writers that build many lines.
    void clear() { m_text.clear(); }

private:
    void keepApartFromPrevious(std::size_t start);
    std::string m_text;
};

// Writers of whole files with many records (the transaction log, the sales
// log) put ordinary fields straight into a buffer long enough for them, with
// the same bytes as RecordLine; each returns the end of what it wrote, or
// nullptr for a value it does not take (not a plain number of ordinary size, a
// text beyond ASCII to be aligned), when the caller builds that record with
// RecordLine instead. `lineStart` is where the field's line began: a
// number that overflows into the field before it gets a blank in front, as
// RecordLine::number gives it.
char* WriteNumberField(char* at, const char* lineStart, double value, int width, int decimals);
char* WriteIntegerField(char* at, const char* lineStart, long long value, int width);
// As RecordLine::text: line ends become blanks.
char* WriteTextField(char* at, std::string_view value);
// As RecordLine::rightAligned, for plain ASCII only.
char* WriteRightAlignedField(char* at, std::string_view value, int width);
char* WriteLineEnd(char* at);

// The whole text of a data file, one line at a time.
class DataFileText {
public:
    DataFileText& line(std::string_view text);
    DataFileText& line(const RecordLine& record) { return line(record.str()); }
    const std::string& str() const { return m_text; }
    // The text, taken out of the line.
    std::string release() { return std::move(m_text); }

private:
    std::string m_text;
};

// Line 1 of the holdings files, the transaction log and the price history: three
// reserved zeros, a Real 6/0, a Real 10/6 and an integer of width 6.
std::string ReservedHeader();

// Line 1 of an account file: three reserved zeros, a Real 10/6, a Real 6/0 and
// an integer of width 6.
std::string AccountHeader();

}  // namespace tallowmere
