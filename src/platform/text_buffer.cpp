/*
 * Keeps a grid of kLines rows by kColumns characters with a 1-based cursor. Writes pass through
 * putChar, which acts on bell, return, newline and backspace and otherwise stores the character
 * and moves on, wrapping through lineEnd. Before scrolling pushes a row off the top, or clear
 * wipes a row, any row holding a non-space character goes to the leaving callback, if one is set.
 */
#include "platform/text_buffer.h"

#include <algorithm>

namespace tallowmere {

TextBuffer::TextBuffer()
    : m_rows(kLines, std::string(kColumns, ' '))
{
}

void TextBuffer::gotoXY(int column, int line)
{
    // Out-of-range positions are ignored, as the character window ignores them.
    if (column < 1 || column > kColumns || line < 1 || line > kLines)
        return;
    m_column = column;
    m_line = line;
}

void TextBuffer::write(std::string_view text)
{
    for (char c : text)
        putChar(c);
}

void TextBuffer::putChar(char c)
{
    switch (c) {
    case '\a':
        ++m_bells;
        if (m_bell)
            m_bell();
        return;
    case '\r':
        m_column = 1;
        return;
    case '\n':
        lineEnd();
        return;
    case '\b':
        if (m_column > 1)
            --m_column;
        return;
    default:
        break;
    }
    // A character stored in the last column moves the cursor to the next line at once, scrolling
    // when it is on the bottom row.
    m_rows[static_cast<size_t>(m_line - 1)][static_cast<size_t>(m_column - 1)] = c;
    if (++m_column > kColumns)
        lineEnd();
}

void TextBuffer::lineEnd()
{
    m_column = 1;
    if (m_line == kLines)
        scrollUp();
    else
        ++m_line;
}

void TextBuffer::scrollUp()
{
    // Only rows with text are reported, and before the rotation and blanking lose them.
    if (m_leaving && m_rows.front().find_first_not_of(' ') != std::string::npos)
        m_leaving(m_rows.front());
    std::rotate(m_rows.begin(), m_rows.begin() + 1, m_rows.end());
    m_rows.back().assign(kColumns, ' ');
}

void TextBuffer::clear()
{
    for (auto& row : m_rows) {
        if (m_leaving && row.find_first_not_of(' ') != std::string::npos)
            m_leaving(row);
        row.assign(kColumns, ' ');
    }
    m_column = 1;
    m_line = 1;
}

void TextBuffer::eraseBack()
{
    if (m_column <= 1)
        return;
    --m_column;
    m_rows[static_cast<size_t>(m_line - 1)][static_cast<size_t>(m_column - 1)] = ' ';
}

int TextBuffer::lastUsedLine() const
{
    // Scans upward from the bottom; 0 means every row is blank.
    for (int line = kLines; line >= 1; --line) {
        if (m_rows[static_cast<size_t>(line - 1)].find_first_not_of(' ') != std::string::npos)
            return line;
    }
    return 0;
}

}  // namespace tallowmere
