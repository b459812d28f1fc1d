// What the fuzz targets share: the input as text, a scripted run for the readers
// that need one, and the rule every reader must keep: it returns data or reports
// the problem as a CommandError (DataFileError for a broken file). Any other
// exception escapes and libFuzzer reports it, as it does crashes and hangs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/scripted/scripted_backend.h"
#include "view/context.h"
#include "base/errors.h"

namespace tallowmere::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// A run on 10 December 1996 with 01-01-96 as the reference date.
struct FuzzRun {
    FuzzRun()
        : ctx(backend.ports())
    {
        backend.clock.set(1996, 12, 10, 9, 30, 0);
        ctx.config.values.referenceDate = "01-01-96";
    }
    ScriptedBackend backend;
    Context ctx;
};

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
