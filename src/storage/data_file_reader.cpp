/*
 * Implements a forward-only cursor over one file's text: m_position only grows, m_line counts the
 * line ends passed, and m_lastLineTaken marks a final line without a line end. number and integer
 * read blank-delimited tokens across lines, while text, characters and endLine stay within the
 * current line. Every failure goes through fail, which throws DataFileError for the current line;
 * a record's unit and number are turned into words in described only when a message is built.
 */
#include "storage/data_file_reader.h"

#include <cstdint>
#include <limits>

#include "base/errors.h"
#include "base/numbers.h"
#include "base/utf8_text.h"

namespace tallowmere {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// What was found, fit for a message: at most 20 characters, control and
// non-ASCII bytes shown as "?".
std::string quoted(std::string_view found)
{
    // A longer token shows its first 20 characters followed by "...".
    std::string text;
    for (char c : found.substr(0, 20))
        text += (c >= ' ' && c <= '~') ? c : '?';
    if (found.size() > 20)
        text += "...";
    return "\"" + text + "\"";
}

}  // namespace

DataFileReader::DataFileReader(std::string fileName, std::string_view content, int firstLine)
    : m_fileName(std::move(fileName))
    , m_content(content)
    , m_line(firstLine)
{
}

void DataFileReader::fail(const std::string& expected) const
{
    throw DataFileError(m_fileName, m_line, "expected " + expected);
}

void DataFileReader::setRecord(std::string_view unit, std::size_t number)
{
    // Kept as a view, so the unit's text must outlive the reader.
    m_recordUnit = unit;
    m_recordNumber = number;
}

std::string DataFileReader::described(std::string_view what) const
{
    std::string text(what);
    // Example: "the price" with unit "entry" and number 12 gives "the price of entry 12".
    if (!m_recordUnit.empty())
        text += " of " + std::string(m_recordUnit) + " " + std::to_string(m_recordNumber);
    return text;
}

void DataFileReader::failAtEnd(std::string_view what) const
{
    fail(described(what) + ", but the file ends here");
}

std::size_t DataFileReader::lineEndLength(std::size_t position) const
{
    if (position >= m_content.size())
        return 0;
    if (m_content[position] == '\n')
        return 1;
    if (m_content[position] != '\r')
        return 0;
    // CR LF is what the writers put; a bare LF and a bare CR end a line as well.
    return position + 1 < m_content.size() && m_content[position + 1] == '\n' ? 2 : 1;
}

void DataFileReader::passLineEnd()
{
    const std::size_t length = lineEndLength(m_position);
    // No line end here means the end of the text: the line count stays, and the flag lets
    // pastLastLine tell a taken last line from an untaken one.
    if (length == 0) {
        m_lastLineTaken = true;
        return;
    }
    m_position += length;
    ++m_line;
}

void DataFileReader::skipBlanksAndLineEnds()
{
    // Line ends passed here are counted, so m_line stays right for the token after them.
    while (m_position < m_content.size()) {
        if (isBlank(m_content[m_position]))
            ++m_position;
        else if (lineEndLength(m_position) > 0)
            passLineEnd();
        else
            break;
    }
}

std::string_view DataFileReader::token()
{
    // After skipping, the token is empty only at the end of the text.
    skipBlanksAndLineEnds();
    const std::size_t start = m_position;
    while (m_position < m_content.size() && !isBlank(m_content[m_position]) && !isLineEnd(m_content[m_position]))
        ++m_position;
    return m_content.substr(start, m_position - start);
}

double DataFileReader::number(std::string_view what)
{
    const std::string_view found = token();
    if (found.empty())
        failAtEnd(what);
    double value = 0;
    // A non-zero result from ParseNumber means the token is not a number.
    if (ParseNumber(found, value) != 0)
        fail(described(what) + " as a number, found " + quoted(found));
    return value;
}

int DataFileReader::integer(std::string_view what)
{
    const std::string_view found = token();
    if (found.empty())
        failAtEnd(what);
    std::size_t pos = 0;
    bool negative = false;
    if (found[0] == '+' || found[0] == '-') {
        negative = found[0] == '-';
        ++pos;
    }
    // A bare "+" or "-" is no number.
    if (pos == found.size())
        fail(described(what) + " as a whole number, found " + quoted(found));
    std::int64_t value = 0;
    for (; pos < found.size(); ++pos) {
        const char c = found[pos];
        if (c < '0' || c > '9')
            fail(described(what) + " as a whole number, found " + quoted(found));
        value = value * 10 + (c - '0');
        // Checked after each digit, so the 64-bit value never overflows; the values accepted run
        // from -2147483647 to 2147483647.
        if (value > std::numeric_limits<std::int32_t>::max())
            fail(described(what) + " as a whole number of at most ten digits, found " + quoted(found));
    }
    return static_cast<int>(negative ? -value : value);
}

bool DataFileReader::pastLastLine() const
{
    // The end of the file right after a line end (or of an empty file) leaves no
    // line to read; the end in the middle of a line leaves an empty rest of it.
    return m_position >= m_content.size()
        && (m_position == 0 || isLineEnd(m_content[m_position - 1]) || m_lastLineTaken);
}

std::string DataFileReader::text(std::size_t maxLength, std::string_view what)
{
    if (pastLastLine())
        failAtEnd(what);
    const std::size_t start = m_position;
    // The line end itself is left for passLineEnd, which also counts the line.
    while (m_position < m_content.size() && !isLineEnd(m_content[m_position]))
        ++m_position;
    const std::string_view line = m_content.substr(start, m_position - start);
    passLineEnd();
    // Texts are UTF-8: the length counts characters, and a cut never splits one.
    return std::string(CutToCharacters(line, maxLength));
}

std::string DataFileReader::characters(std::size_t count, std::string_view what)
{
    if (pastLastLine())
        failAtEnd(what);
    std::size_t lineEnd = m_position;
    while (lineEnd < m_content.size() && !isLineEnd(m_content[lineEnd]))
        ++lineEnd;
    // The cut counts UTF-8 characters, and the position moves by the bytes taken; the line end is
    // not passed.
    const std::string_view field = CutToCharacters(m_content.substr(m_position, lineEnd - m_position), count);
    m_position += field.size();
    return std::string(field);
}

void DataFileReader::endLine()
{
    while (m_position < m_content.size() && !isLineEnd(m_content[m_position]))
        ++m_position;
    passLineEnd();
}

bool DataFileReader::atEnd() const
{
    // Only looks ahead: the position does not move.
    for (std::size_t i = m_position; i < m_content.size(); ++i) {
        if (!isBlank(m_content[i]) && !isLineEnd(m_content[i]))
            return false;
    }
    return true;
}

}  // namespace tallowmere
