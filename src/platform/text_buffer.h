// The character buffer behind the text window: 80 columns by 700 lines, a cursor
// counted from 1, writing with wrap and scroll, and the echo of typed lines. Both
// text-window backends keep one; the Qt window paints it, the scripted one prints
// it. It does not read keys.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

class TextBuffer {
public:
    static constexpr int kColumns = 80;
    static constexpr int kLines = 700;

    TextBuffer();

    // Called when the bell character (7) is written.
    void setBellHandler(std::function<void()> bell) { m_bell = std::move(bell); }
    // Called with each line holding a non-blank character as it leaves the
    // buffer: the lines a clear removes, top to bottom, and the top line when
    // the buffer scrolls. The line is passed whole, 80 characters.
    void setLineLeavingHandler(std::function<void(const std::string&)> leaving) { m_leaving = std::move(leaving); }

    void gotoXY(int column, int line);
    void write(std::string_view text);
    void lineEnd();
    void clear();
    // Backspace while a line is typed: moves back one column and blanks it.
    void eraseBack();

    int column() const { return m_column; }
    int line() const { return m_line; }
    const std::string& lineText(int line) const { return m_rows[static_cast<size_t>(line - 1)]; }
    // The highest line number holding a non-blank character, 0 when empty.
    int lastUsedLine() const;
    int bells() const { return m_bells; }

private:
    void putChar(char c);
    void scrollUp();

    std::vector<std::string> m_rows;
    int m_column = 1;
    int m_line = 1;
    int m_bells = 0;
    std::function<void()> m_bell;
    std::function<void(const std::string&)> m_leaving;
};

}  // namespace tallowmere
