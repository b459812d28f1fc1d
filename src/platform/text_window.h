// The supplementary text window: an 80-column scrolling character window with
// line and key input. Reading blocks until the user answers; the program stays
// painted meanwhile.
#pragma once

#include <string>
#include <string_view>

namespace tallowmere {

// Keys that are not characters come back as these codes from readKey.
inline constexpr char kKeyEnter = '\r';
inline constexpr char kKeyEscape = 27;

class TextWindow {
public:
    virtual ~TextWindow() = default;
    virtual void gotoXY(int column, int line) = 0;
    virtual void write(std::string_view text) = 0;
    virtual void lineEnd() = 0;
    // Reads a typed line (echoed, ended by Enter); the line end is echoed too.
    virtual std::string readLine() = 0;
    virtual char readKey() = 0;
    virtual bool keyWaiting() = 0;
    virtual void clear() = 0;
    virtual int whereX() const = 0;
    virtual int whereY() const = 0;
    virtual void bringToTop() = 0;
};

}  // namespace tallowmere
