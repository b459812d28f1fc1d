/*
 * Builds and shows the system analysis page. GatherSystemFigures asks the platform's SystemInfo
 * about the machine and about the file system under each folder the run uses. SystemAnalysisPage
 * turns those figures into text lines without touching the platform. ShowSystemAnalysis writes the
 * lines to the text window, waits for a key and then gives the screen back to the main window.
 */
#include "utilities/system_analysis.h"

#include <filesystem>

#include "view/commands.h"
#include "view/context.h"
#include "base/numbers.h"
#include "view/screen_codes.h"
#include "view/screen_text.h"
#include "base/version.h"
#include "resources/command_numbers.h"
#include "storage/portfolio_files.h"

namespace tallowmere {

namespace {

// The column where "-  of which" starts when the size leaves room for it.
constexpr std::size_t kFreeSpaceColumn = 27;
// Field widths passed to FormatInteger for the kilobyte figure and to FormatFixed for the megabyte
// figures.
constexpr int kKilobyteWidth = 6;
constexpr int kMegabyteWidth = 6;

// Strips trailing slashes but keeps a lone "/", so the root folder keeps its name.
std::string withoutTrailingSlash(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// Bytes in units of kBytesPerMegabyte with three decimals; for example, 2,048,000 bytes give
// 2.000.
std::string megabytes(std::uint64_t bytes)
{
    return FormatFixed(static_cast<double>(bytes) / kBytesPerMegabyte, kMegabyteWidth, 3);
}

// Pads the label after a leading blank to 27 characters so that the colons line up. For example,
// "Window system is" (16 characters) gets 11 blanks. A longer label is not cut and pushes its
// colon to the right.
std::string labelled(const std::string& label, const std::string& value)
{
    return " " + label + std::string(label.size() < 27 ? 27 - label.size() : 0, ' ') + ":  " + value;
}

// The first half is padded to 26 characters so that "-" lands in column 27. A first half already
// 26 characters or longer gets a single blank instead, and the dash moves right.
std::string diskLine(const FileSystem& fileSystem)
{
    std::string line = " Disk " + fileSystem.mountPoint + ":  has " + megabytes(fileSystem.totalBytes) + " Mb";
    // A long mount point or a large disk must not run into the free space.
    if (line.size() < kFreeSpaceColumn - 1)
        line.resize(kFreeSpaceColumn - 1, ' ');
    else
        line += ' ';
    return line + "-  of which " + megabytes(fileSystem.freeBytes) + " Mb are free";
}

// Only the tmpfs and ramfs types count as living in memory; every other type is treated as a disk.
bool livesInMemory(const FileSystem& fileSystem)
{
    return fileSystem.type == "tmpfs" || fileSystem.type == "ramfs";
}

}  // namespace

SystemFigures GatherSystemFigures(Context& ctx)
{
    const SystemInfo& system = ctx.ports.systemInfo;
    SystemFigures figures;
    figures.operatingSystem = system.operatingSystem();
    figures.kernel = system.kernel();
    figures.windowSystem = system.windowSystem();
    figures.freeMemoryBytes = system.freeMemoryBytes();
    figures.freeSwapBytes = system.freeSwapBytes();
    // An empty version text from the shell falls back to kVersionText.
    figures.versionText = ctx.shell.versionText.empty() ? std::string(kVersionText) : ctx.shell.versionText;
    figures.programFolder = withoutTrailingSlash(ctx.shell.executableDirectory);
    // An unset PATH shows as an empty line.
    figures.path = system.environment("PATH").value_or(std::string());

    std::vector<std::string> folders{ctx.home().directory()};
    // Portfolios 2, 3 and 9 are added only when their folder exists. The error_code overload means
    // a failing is_directory counts as absent instead of throwing.
    for (int portfolio : {2, 3, 9}) {
        const std::string folder = PortfolioDirectory(ctx.home().directory(), portfolio);
        std::error_code error;
        if (std::filesystem::is_directory(folder, error))
            folders.push_back(folder);
    }
    // A work file path without a folder part gives an empty parent, and the data home is used in
    // its place.
    std::string workFolder = std::filesystem::path(ctx.home().workFilePath()).parent_path().string();
    if (workFolder.empty())
        workFolder = ctx.home().directory();
    // Keeps the work folder's position so that the RAM disk test below applies to that folder
    // alone.
    const std::size_t workIndex = folders.size();
    folders.push_back(workFolder);
    if (!figures.programFolder.empty())
        folders.push_back(figures.programFolder);

    for (std::size_t i = 0; i < folders.size(); ++i) {
        const std::optional<FileSystem> found = system.fileSystem(folders[i]);
        if (!found)
            continue;
        // Folders on the same mount point produce one entry, the first folder to reach it.
        bool listed = false;
        for (const FileSystem& known : figures.fileSystems)
            listed = listed || known.mountPoint == found->mountPoint;
        if (!listed)
            figures.fileSystems.push_back(*found);
        // This check runs even when an earlier folder had already listed the work folder's file
        // system.
        if (i == workIndex && livesInMemory(*found))
            figures.ramDisk = found->mountPoint;
    }
    return figures;
}

std::vector<std::string> SystemAnalysisPage(const SystemFigures& figures)
{
    std::vector<std::string> lines;
    lines.push_back(std::string(24, ' ') + "SYSTEM  ANALYSIS");
    lines.emplace_back();
    lines.push_back(labelled("Operating system is", figures.operatingSystem + ", " + figures.kernel));
    lines.push_back(labelled("Window system is", figures.windowSystem));
    // Memory and swap are summed before the division, which truncates; for example, 3,000 and
    // 2,000 bytes give 4 kb.
    const std::uint64_t kilobytes = (figures.freeMemoryBytes + figures.freeSwapBytes) / 1024;
    lines.push_back(" Currently available memory (incl. swap space) = "
                    + FormatInteger(static_cast<long long>(kilobytes), kKilobyteWidth) + " kb");
    lines.emplace_back();
    lines.push_back("         Analysis of the file systems in use :");
    for (const FileSystem& fileSystem : figures.fileSystems)
        lines.push_back(diskLine(fileSystem));
    // Shown only when GatherSystemFigures found the work folder on tmpfs or ramfs.
    if (figures.ramDisk)
        lines.push_back(" Disk " + *figures.ramDisk + ":  is a RAM disk");
    lines.push_back(" " + figures.versionText + " is located in the directory  " + figures.programFolder);
    lines.emplace_back();
    lines.push_back(" The  PATH  statement is :");
    lines.push_back(figures.path);
    lines.emplace_back();
    lines.push_back(std::string(20, ' ') + "Press <ENTER> to continue");
    return lines;
}

void ShowSystemAnalysis(Context& ctx)
{
    // Both are reset before drawing; with kNoScreen, context help shows the contents while this
    // page is up.
    ctx.shell.accountMenu = AccountMenu::None;
    ctx.shell.screenState = kNoScreen;
    ClearScreen(ctx);
    TextWindow& window = ctx.ports.textWindow;
    window.bringToTop();
    window.clear();
    const std::vector<std::string> lines = SystemAnalysisPage(GatherSystemFigures(ctx));
    // lineEnd is written only between lines, so nothing follows the closing prompt.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        window.write(lines[i]);
        if (i + 1 < lines.size())
            window.lineEnd();
    }
    // The page stays until readKey returns; then the text window is emptied and the main window is
    // brought up and cleared.
    window.readKey();
    window.clear();
    ctx.ports.screen.bringToTop();
    ClearScreen(ctx);
}

}  // namespace tallowmere
