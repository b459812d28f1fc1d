// The main window's menu bar, as far as the program changes it after building:
// enabling and greying items by command number.
#pragma once

namespace tallowmere {

class Menu {
public:
    virtual ~Menu() = default;
    virtual void setEnabled(int command, bool enabled) = 0;
    virtual bool isEnabled(int command) const = 0;
};

}  // namespace tallowmere
