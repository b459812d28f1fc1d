/*
 * Names colours and icons for printed dumps, and keeps the display list short. Each add method
 * first erases the earlier items the new one would paint over, then appends it, so the vector
 * stays in drawing order with the newest item last.
 */
#include "platform/display_list.h"

#include <algorithm>
#include <cstdio>

namespace tallowmere {

std::string ColourName(Colour colour)
{
    if (colour == kBlack)
        return "black";
    if (colour == kRed)
        return "red";
    // Eight bytes hold "#", two hex digits per component and the terminator; for example {0, 255,
    // 255} gives "#00ffff".
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return buffer;
}

const char* IconName(IconKind icon)
{
    switch (icon) {
    case IconKind::Stop:
        return "stop";
    case IconKind::Exclamation:
        return "exclamation";
    case IconKind::Information:
        return "information";
    }
    // Reached only for a value outside the three enumerators.
    return "exclamation";
}

void DisplayList::addText(TextItem item)
{
    std::erase_if(m_items, [&](const DisplayItem& old) {
        // Only an older text no longer than the new one is dropped: "12:05:09" is replaced by
        // "12:05:10", but a shorter new text keeps the old one, whose tail still shows.
        return old.kind == DisplayItem::Kind::Text && old.text.pixelX == item.pixelX
            && old.text.pixelY == item.pixelY && old.text.sizeClass == item.sizeClass
            && old.text.font.face == item.font.face && old.text.text.size() <= item.text.size();
    });
    m_items.push_back({DisplayItem::Kind::Text, std::move(item), {}, {}});
}

void DisplayList::addIcon(IconItem item)
{
    std::erase_if(m_items, [&](const DisplayItem& old) {
        return old.kind == DisplayItem::Kind::Icon && old.icon.pixelX == item.pixelX && old.icon.pixelY == item.pixelY;
    });
    m_items.push_back({DisplayItem::Kind::Icon, {}, item, {}});
}

void DisplayList::addBox(BoxItem item)
{
    std::erase_if(m_items, [&](const DisplayItem& old) {
        if (old.kind == DisplayItem::Kind::Box)
            return old.box.left == item.left && old.box.top == item.top && old.box.right == item.right
                && old.box.bottom == item.bottom;
        // A text goes when its start point lies in the half-open rectangle (left and top inside,
        // right and bottom outside); icons stay under a box.
        if (old.kind == DisplayItem::Kind::Text)
            return old.text.pixelX >= item.left && old.text.pixelX < item.right && old.text.pixelY >= item.top
                && old.text.pixelY < item.bottom;
        return false;
    });
    m_items.push_back({DisplayItem::Kind::Box, {}, {}, item});
}

}  // namespace tallowmere
