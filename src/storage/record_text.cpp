#include "storage/record_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "base/errors.h"
#include "base/numbers.h"
#include "base/utf8_text.h"

namespace tallowmere {

// "   12.50" after "   5.000" reads back as two numbers; "100000.00" after
// "   5.000" would read as one, so a field that overflows into the one before
// gets a blank in front.
void RecordLine::keepApartFromPrevious(std::size_t start)
{
    if (start > 0 && m_text.size() > start && m_text[start - 1] != ' ' && m_text[start] != ' ')
        m_text.insert(start, 1, ' ');
}

// Numbers are formatted in place: the log rewrite builds millions of them.
RecordLine& RecordLine::number(double value, int width, int decimals)
{
    if (!std::isfinite(value))
        throw CommandError("A value to be stored is not a number. Nothing was written; re-start the procedure.");
    const std::size_t start = m_text.size();
    AppendFixed(m_text, value, width, decimals);
    keepApartFromPrevious(start);
    return *this;
}

RecordLine& RecordLine::integer(long long value, int width)
{
    const std::size_t start = m_text.size();
    AppendInteger(m_text, value, width);
    keepApartFromPrevious(start);
    return *this;
}

void AppendFieldText(std::string& out, std::string_view value)
{
    const std::size_t start = out.size();
    out += value;
    for (std::size_t i = start; i < out.size(); ++i) {
        if (out[i] == '\r' || out[i] == '\n')
            out[i] = ' ';
    }
}

RecordLine& RecordLine::text(std::string_view value)
{
    AppendFieldText(m_text, value);
    return *this;
}

// Widths count characters, as the readers do: "Café" fills four places.
RecordLine& RecordLine::rightAligned(std::string_view value, int width)
{
    return rightAlignedUncut(CutToCharacters(value, static_cast<std::size_t>(width)), width);
}

RecordLine& RecordLine::rightAlignedUncut(std::string_view value, int width)
{
    const std::size_t characters = CharacterCount(value);
    const auto size = static_cast<std::size_t>(width);
    if (characters < size)
        m_text.append(size - characters, ' ');
    return text(value);
}

namespace {

// A field of the line just written at `at`: when it runs into the field before
// it gets a blank in front, as keepApartFromPrevious gives it.
char* keptApart(char* at, char* end, const char* lineStart)
{
    if (at > lineStart && at[-1] != ' ' && at[0] != ' ') {
        std::memmove(at + 1, at, static_cast<std::size_t>(end - at));
        *at = ' ';
        ++end;
    }
    return end;
}

}  // namespace

char* WriteNumberField(char* at, const char* lineStart, double value, int width, int decimals)
{
    char* end = WriteFixed(at, value, width, decimals);
    return end ? keptApart(at, end, lineStart) : nullptr;
}

char* WriteIntegerField(char* at, const char* lineStart, long long value, int width)
{
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto length = static_cast<int>(end - digits);
    char* field = at;
    if (width > length) {
        std::memset(at, ' ', static_cast<std::size_t>(width - length));
        at += width - length;
    }
    std::memcpy(at, digits, static_cast<std::size_t>(length));
    return keptApart(field, at + length, lineStart);
}

char* WriteTextField(char* at, std::string_view value)
{
    for (const char c : value)
        *at++ = c == '\r' || c == '\n' ? ' ' : c;
    return at;
}

char* WriteRightAlignedField(char* at, std::string_view value, int width)
{
    const auto size = static_cast<std::size_t>(width);
    if (value.size() > size)
        value = value.substr(0, size);
    for (std::size_t blanks = size - value.size(); blanks > 0; --blanks)
        *at++ = ' ';
    unsigned char high = 0;
    for (const char c : value) {
        high |= static_cast<unsigned char>(c);
        *at++ = c == '\r' || c == '\n' ? ' ' : c;
    }
    // Beyond ASCII a character may take several bytes: RecordLine counts them.
    return high < 0x80 ? at : nullptr;
}

char* WriteLineEnd(char* at)
{
    std::memcpy(at, kDataLineEnd.data(), kDataLineEnd.size());
    return at + kDataLineEnd.size();
}

DataFileText& DataFileText::line(std::string_view text)
{
    m_text += text;
    m_text += kDataLineEnd;
    return *this;
}

std::string ReservedHeader()
{
    return RecordLine().number(0, 6, 0).number(0, 10, 6).integer(0, 6).str();
}

std::string AccountHeader()
{
    return RecordLine().number(0, 10, 6).number(0, 6, 0).integer(0, 6).str();
}

}  // namespace tallowmere
