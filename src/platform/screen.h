// The main window as the program draws on it: positioned text, icons, the busy
// box, the pointer, its client size, and what its title and status bar show.
// Positions arrive already scaled to pixels; the port does not know the logical
// grid.
#pragma once

#include "platform/display_list.h"
#include "platform/window_status.h"

namespace tallowmere {

struct ClientSize {
    int width = 0;
    int height = 0;
};

enum class PointerShape { Arrow, Hourglass };

class Screen {
public:
    virtual ~Screen() = default;
    virtual void drawText(const TextItem& item) = 0;
    virtual void drawIcon(const IconItem& item) = 0;
    virtual void drawBox(const BoxItem& box) = 0;
    // Erases the client area to cyan and forgets everything drawn on it.
    virtual void clear() = 0;
    virtual void setPointer(PointerShape shape) = 0;
    // While busy, mouse input is held by the text window, not the main window.
    virtual void captureMouse(bool on) = 0;
    virtual void bringToTop() = 0;
    virtual ClientSize clientSize() const = 0;
    // The state around the screens, told after every operation and as one
    // starts.
    virtual void showStatus(const WindowStatus& status) = 0;
};

}  // namespace tallowmere
