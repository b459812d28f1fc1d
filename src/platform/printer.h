// The printer output: a text stream bound to the system printer. Lines end with
// CR LF; a form feed starts a new page.
#pragma once

#include <string>
#include <string_view>

namespace tallowmere {

// Why the printer refused the last opening, write or flush, as far as it can
// tell; the program words it for the user.
struct PrinterRefusal {
    enum class Kind {
        NotReady,     // switched off, off line, out of paper, or nothing more is known
        NoPrinter,    // no printer is set up as the default
        NoService,    // the printing service cannot be reached, or printing is not installed
        JobRefused,   // the printer `name` refused the job or takes none now
        FileRefused,  // the print file `name` cannot be written
    } kind = Kind::NotReady;
    std::string name;
    std::string detail;  // the system's own words, when it gave any
};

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
    // Why the last open, write or flush failed.
    virtual PrinterRefusal refusal() const { return {}; }
};

}  // namespace tallowmere
