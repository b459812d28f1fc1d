// Where the welcome screen puts its title and how large, for a client area.
// It draws nothing itself.
#pragma once

namespace tallowmere::greeter {

inline constexpr const char* kWindowTitle = "Tallowmere Program";
inline constexpr const char* kTitleText = "T a l l o w m e r e    v e r   2 . 7";
inline constexpr int kShowMilliseconds = 1000;

struct TitleLayout {
    int x = 0;
    int y = 0;
    int fontHeight = 32;
};

// The title at logical (180, 50) of the 1024 x 714 grid; height 48 when the
// client area is wider than 900 and taller than 560 pixels, else 32.
TitleLayout LayoutTitle(int clientWidth, int clientHeight);

}  // namespace tallowmere::greeter
