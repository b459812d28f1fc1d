// What the fuzz targets share: the input as text (or a first byte choosing a
// reader's variant and the text), the day the readers that age dates measure
// from, and the rule every reader must keep: it returns data or reports the
// problem as a CommandError (DataFileError for a broken file). Any other
// exception escapes and libFuzzer reports it, as it does crashes and hangs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/errors.h"
#include "platform/clock.h"

namespace tallowmere::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// 10 December 1996, with 01-01-96 as the reference date.
inline constexpr ClockReading kToday{1996, 12, 10, 9, 30, 0, 0};
inline constexpr const char* kReferenceDate = "01-01-96";

// The first byte of the input chooses among a reader's variants, the rest is
// the file.
struct Choice {
    std::uint8_t options = 0;
    std::string_view text;
};
inline Choice ChoiceAndText(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return {};
    return {data[0], AsText(data + 1, size - 1)};
}

template <typename Read>
int ReadOrReport(Read&& read)
{
    try {
        read();
    } catch (const CommandError&) {
        // Reported to the user; the command ends and nothing was written.
    }
    return 0;
}

}  // namespace tallowmere::fuzz
