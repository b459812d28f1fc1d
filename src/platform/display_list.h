// The items drawn on the main window since it was last cleared, in drawing order.
// Both screen backends keep one: the Qt window replays it on every paint, the
// scripted screen prints it. It does no drawing itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tallowmere {

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kRed{255, 0, 0};
inline constexpr Colour kCyan{0, 255, 255};
inline constexpr Colour kGreen{0, 255, 0};

// "black", "red" or "#rrggbb".
std::string ColourName(Colour colour);

enum class IconKind { Stop, Exclamation, Information };
const char* IconName(IconKind icon);

// A font as the program asks for it; the backend turns the point size into a pixel
// height with its own vertical resolution (height = size * dpi / 60).
struct FontRequest {
    std::string face;
    int pointSize = 9;
    int weight = 800;
};

struct TextItem {
    int logicalX = 0;
    int logicalY = 0;
    int pixelX = 0;
    int pixelY = 0;
    int sizeClass = 1;
    FontRequest font;
    Colour colour = kBlack;
    Colour background = kCyan;
    std::string text;
};

struct IconItem {
    int logicalX = 0;
    int logicalY = 0;
    int pixelX = 0;
    int pixelY = 0;
    IconKind icon = IconKind::Exclamation;
};

// The busy indicator's box, in device pixels (never scaled).
struct BoxItem {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    Colour fill = kCyan;
    std::string label;  // the busy word shown with the box, for the script dumps
};

struct DisplayItem {
    enum class Kind { Text, Icon, Box } kind = Kind::Text;
    TextItem text;
    IconItem icon;
    BoxItem box;
};

class DisplayList {
public:
    void clear() { m_items.clear(); }
    // Text is drawn opaque: a later text at the same place and size that is at
    // least as long hides the earlier one completely, so the earlier is dropped.
    // This keeps the list short under a running seconds display.
    void addText(TextItem item);
    // An icon covers an earlier one at the same place, which is dropped.
    void addIcon(IconItem item);
    // A box covers what was drawn under it: earlier boxes of the same rectangle and
    // texts that start inside it are dropped.
    void addBox(BoxItem item);
    const std::vector<DisplayItem>& items() const { return m_items; }

private:
    std::vector<DisplayItem> m_items;
};

}  // namespace tallowmere
