// The machine's own figures, read the POSIX and Linux way: /etc/os-release,
// uname, /proc/meminfo, /proc/self/mountinfo and statvfs. The windowed program
// and the script runner (unless its figures are fixed) both report these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system_info.h"

namespace tallowmere {

// PRETTY_NAME of /etc/os-release, else the kernel's name.
std::string PosixOperatingSystem();
// "Linux 6.1.0-18-amd64" from uname.
std::string PosixKernel();

struct MemoryFigures {
    std::uint64_t availableBytes = 0;
    std::uint64_t freeSwapBytes = 0;
};
// From the text of /proc/meminfo (MemAvailable and SwapFree, in kB there).
MemoryFigures ParseMemoryInformation(std::string_view meminfo);
MemoryFigures PosixMemory();

struct MountEntry {
    std::string mountPoint;
    std::string type;
};
// The mount of a /proc/self/mountinfo text that holds `absolutePath` (already
// free of symbolic links and of "." and ".."): the longest mount point that is
// the path or one of its parent folders; of equal ones the later, which hides
// the earlier. Octal escapes of the mount points ("\040" for a blank) are
// decoded.
std::optional<MountEntry> MountHolding(std::string_view mountinfo, const std::string& absolutePath);

// The file system of an existing path, with its size and free space; nothing
// when the path does not exist or its file system cannot be read.
std::optional<FileSystem> PosixFileSystem(const std::string& path);

}  // namespace tallowmere
