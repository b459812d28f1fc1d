#include "storage/record_text.h"

#include <cmath>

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
