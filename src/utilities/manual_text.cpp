/*
 * Calls the callback once per line of the stream, read with getline, without its line end and cut
 * to kManualLineLength characters.
 */
#include "utilities/manual_text.h"

#include <string>

namespace tallowmere {

void ForEachManualLine(std::istream& text, const std::function<void(std::string_view)>& line)
{
    std::string read;
    while (std::getline(text, read)) {
        // getline leaves the CR of a CR LF end in place; dropping it makes both kinds of line end
        // give the same lines.
        if (!read.empty() && read.back() == '\r')
            read.pop_back();
        if (read.size() > kManualLineLength)
            read.resize(kManualLineLength);
        line(read);
    }
}

}  // namespace tallowmere
