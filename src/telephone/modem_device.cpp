/*
 * Keeps the modem.dev choice of a device for one COM port number. ParseChosenDevice and
 * ChosenDeviceLine turn the "COM<n>=<device>" line into a ChosenDevice and back. ReadChosenDevice
 * parses only the file's first line and throws when that line does not parse. WriteChosenDevice
 * rewrites the file with a CR LF line end, or deletes it when the choice is empty.
 */
#include "telephone/modem_device.h"

#include <charconv>
#include <filesystem>

#include "view/context.h"
#include "base/errors.h"
#include "storage/file_access.h"

namespace tallowmere {

std::string ModemDeviceFilePath(const Context& ctx)
{
    return (std::filesystem::path(ctx.home().directory()) / "modem.dev").string();
}

std::optional<ChosenDevice> ParseChosenDevice(std::string_view line)
{
    // Line ends are dropped so that a line written with "\r\n" parses; for example
    // "COM2=/dev/ttyS5\r" gives port 2 and device "/dev/ttyS5".
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    const std::size_t equals = line.find('=');
    // An "=" at position 3 means no digits ("COM=x"), and an "=" at the end means an empty device;
    // both are refused.
    if (!line.starts_with("COM") || equals == std::string_view::npos || equals == 3 || equals + 1 == line.size())
        return std::nullopt;
    ChosenDevice chosen;
    const char* first = line.data() + 3;
    const char* last = line.data() + equals;
    // The digits must reach exactly to the "=": "COM2x=..." stops at 'x' and fails. A parsed "-1"
    // or "0" is refused by the port < 1 test.
    const auto [end, error] = std::from_chars(first, last, chosen.port);
    if (error != std::errc() || end != last || chosen.port < 1)
        return std::nullopt;
    chosen.device = std::string(line.substr(equals + 1));
    return chosen;
}

std::string ChosenDeviceLine(const ChosenDevice& chosen)
{
    return "COM" + std::to_string(chosen.port) + "=" + chosen.device;
}

std::optional<ChosenDevice> ReadChosenDevice(const Context& ctx)
{
    const std::string path = ModemDeviceFilePath(ctx);
    if (ctx.home().directory().empty() || FileMissing(path))
        return std::nullopt;
    const std::string text = LoadDataFile(path);
    // Only the text up to the first line feed counts; any later lines are ignored.
    const std::string_view line = std::string_view(text).substr(0, text.find('\n'));
    auto chosen = ParseChosenDevice(line);
    if (!chosen)
        throw DataFileError(path, 1, "COM and the port number, \"=\" and the device path");
    return chosen;
}

void WriteChosenDevice(Context& ctx, const ChosenDevice& chosen)
{
    const std::string path = ModemDeviceFilePath(ctx);
    // An empty device or a port below 1 means no choice, which is the same as having no file.
    if (chosen.device.empty() || chosen.port < 1) {
        // Removed at once, not with the update: without the file the port only
        // falls back to its usual device.
        std::error_code ignored;
        // The error code is discarded, so a file that is already gone is not an error.
        std::filesystem::remove(path, ignored);
        return;
    }
    RewriteDataFile(ctx.home(), path, ChosenDeviceLine(chosen) + "\r\n");
}

}  // namespace tallowmere
