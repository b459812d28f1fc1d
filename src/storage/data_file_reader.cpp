#include "storage/data_file_reader.h"

#include <cstdint>
#include <limits>

#include "base/errors.h"
#include "base/numbers.h"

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

void DataFileReader::failAtEnd(std::string_view what) const
{
    fail(std::string(what) + ", but the file ends here");
}

void DataFileReader::skipBlanksAndLineEnds()
{
    while (m_position < m_content.size()) {
        const char c = m_content[m_position];
        if (c == '\n')
            ++m_line;
        else if (!isBlank(c) && c != '\r')
            break;
        ++m_position;
    }
}

std::string_view DataFileReader::token()
{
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
    if (ParseNumber(found, value) != 0)
        fail(std::string(what) + " as a number, found " + quoted(found));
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
    if (pos == found.size())
        fail(std::string(what) + " as a whole number, found " + quoted(found));
    std::int64_t value = 0;
    for (; pos < found.size(); ++pos) {
        const char c = found[pos];
        if (c < '0' || c > '9')
            fail(std::string(what) + " as a whole number, found " + quoted(found));
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int32_t>::max())
            fail(std::string(what) + " as a whole number of at most ten digits, found " + quoted(found));
    }
    return static_cast<int>(negative ? -value : value);
}

bool DataFileReader::pastLastLine() const
{
    // The end of the file right after a line end (or of an empty file) leaves no
    // line to read; the end in the middle of a line leaves an empty rest of it.
    return m_position >= m_content.size()
        && (m_position == 0 || m_content[m_position - 1] == '\n' || m_lastLineTaken);
}

std::string DataFileReader::text(std::size_t maxLength, std::string_view what)
{
    if (pastLastLine())
        failAtEnd(what);
    const std::size_t start = m_position;
    while (m_position < m_content.size() && m_content[m_position] != '\n')
        ++m_position;
    std::size_t end = m_position;
    // CR LF is what the writers put; a bare LF is accepted as well.
    if (end > start && m_content[end - 1] == '\r')
        --end;
    if (m_position < m_content.size()) {
        ++m_position;
        ++m_line;
    } else {
        m_lastLineTaken = true;
    }
    return std::string(m_content.substr(start, std::min(end - start, maxLength)));
}

std::string DataFileReader::characters(std::size_t count, std::string_view what)
{
    if (pastLastLine())
        failAtEnd(what);
    const std::size_t start = m_position;
    while (m_position < m_content.size() && m_position - start < count && !isLineEnd(m_content[m_position]))
        ++m_position;
    return std::string(m_content.substr(start, m_position - start));
}

void DataFileReader::endLine()
{
    while (m_position < m_content.size() && m_content[m_position] != '\n')
        ++m_position;
    if (m_position < m_content.size()) {
        ++m_position;
        ++m_line;
    } else {
        m_lastLineTaken = true;
    }
}

bool DataFileReader::atEnd() const
{
    for (std::size_t i = m_position; i < m_content.size(); ++i) {
        if (!isBlank(m_content[i]) && !isLineEnd(m_content[i]))
            return false;
    }
    return true;
}

}  // namespace tallowmere
