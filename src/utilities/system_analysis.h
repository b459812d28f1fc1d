// "&System information" (command 170): a page in the text window on the machine
// the program runs on: the operating system and kernel, the window system, the
// memory left with the swap space, the size and free space of each file system
// that holds the data home, the portfolios, the work file or the program, a
// RAM disk under the work file, where the program is installed and the PATH.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/system_info.h"

namespace tallowmere {

struct Context;

struct SystemFigures {
    std::string operatingSystem;
    std::string kernel;
    std::string windowSystem;
    std::uint64_t freeMemoryBytes = 0;
    std::uint64_t freeSwapBytes = 0;
    // Each file system once, in the order the data home, portfolios 2, 3 and
    // the demonstration portfolio, the work folder and the program folder
    // first reach it. One that cannot be read is left out.
    std::vector<FileSystem> fileSystems;
    // The mount point of the file system under the work file when it lives in
    // memory (tmpfs, ramfs) and is listed.
    std::optional<std::string> ramDisk;
    std::string versionText;
    // Without a trailing "/".
    std::string programFolder;
    std::string path;
};

// Sizes on the page are counted in units of 1,024,000 bytes.
inline constexpr double kBytesPerMegabyte = 1024000.0;

// Asks the platform for the figures of the folders this run uses.
SystemFigures GatherSystemFigures(Context& ctx);

// The lines of the page, title first, the closing prompt last. A number wider
// than its field widens it; the next column then starts one blank further.
std::vector<std::string> SystemAnalysisPage(const SystemFigures& figures);

// Command 170: greys the accounts and gain/loss screens, writes the page in the
// text window and waits for a key; then both windows are cleared.
void ShowSystemAnalysis(Context& ctx);

}  // namespace tallowmere
