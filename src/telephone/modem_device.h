// The device the user chose for the modem's COM port in the program
// configuration, kept in modem.dev in the data home beside funds.cfg (whose
// layout the companion programs read and which has no room for a path). One
// line "COM<n>=<device>": the choice holds for that port number only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallowmere {

struct Context;

struct ChosenDevice {
    int port = 0;
    std::string device;
};

std::string ModemDeviceFilePath(const Context& ctx);

// The line's port and device; nothing for a line that is not "COM<n>=<path>".
std::optional<ChosenDevice> ParseChosenDevice(std::string_view line);
std::string ChosenDeviceLine(const ChosenDevice& chosen);

// The stored choice; nothing when modem.dev is missing. A file that does not
// hold the one line throws DataFileError.
std::optional<ChosenDevice> ReadChosenDevice(const Context& ctx);
// Replaces modem.dev, in the storage update open on the home if any (an empty
// device removes the file at once, so the port falls back to its usual
// device).
void WriteChosenDevice(Context& ctx, const ChosenDevice& chosen);

}  // namespace tallowmere
