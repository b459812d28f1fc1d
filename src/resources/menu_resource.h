// The main window's menu bar "Main1" as data: popups, items with their command
// numbers and texts ("&" marks the underlined letter). The Qt builder turns it
// into a menu bar; the scripted menu tracks its items by number.
#pragma once

#include <string>
#include <vector>

namespace tallowmere {

struct MenuEntry {
    enum class Kind { Item, Popup, Separator } kind = Kind::Item;
    std::string text;
    int command = 0;
    std::vector<MenuEntry> entries;  // a popup's entries
};

// The top-level popups of "Main1", left to right.
const std::vector<MenuEntry>& MainMenu();
// Every command number of the menu, in menu order.
std::vector<int> MenuCommandNumbers();
// The text of a command's item, or empty when the menu has none.
std::string MenuItemText(int command);

}  // namespace tallowmere
