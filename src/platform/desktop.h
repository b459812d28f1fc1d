// Desktop services: the system window colour for the run, the beep, and ending
// the program when it must stop by itself.
#pragma once

#include "platform/display_list.h"

namespace tallowmere {

class Desktop {
public:
    virtual ~Desktop() = default;
    // Remembers the current window-background colour and sets `colour` for the run.
    virtual void saveAndSetWindowColour(Colour colour) = 0;
    virtual void restoreWindowColour() = 0;
    virtual void beep() = 0;
    // Asks for the end of the program; the event loop ends once the running
    // command has returned.
    virtual void endProgram(int status) = 0;
};

}  // namespace tallowmere
