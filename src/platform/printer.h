// The printer output: a text stream bound to the system printer. Lines end with
// CR LF; a form feed starts a new page.
#pragma once

#include <string_view>

namespace tallowmere {

class Printer {
public:
    virtual ~Printer() = default;
    // Opens the output for writing (closing it first when open). False when the
    // printer cannot take output.
    virtual bool open() = 0;
    virtual bool isOpen() const = 0;
    // Writes text; false on an output error.
    virtual bool write(std::string_view text) = 0;
    // Sends what was written so far on to the device; false when it refuses.
    virtual bool flush() = 0;
    virtual void close() = 0;
};

}  // namespace tallowmere
