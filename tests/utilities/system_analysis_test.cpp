/*
 * Tests the system-analysis page and the readers of mount and memory figures behind it.
 * SystemAnalysisPage turns a SystemFigures into text lines. ShowSystemAnalysis writes those lines
 * to the text window, waits for a key and clears it; transcriptOf rebuilds that output from the
 * scripted back end. MountHolding and ParseMemoryInformation are fed fixed text in the layout of
 * the kernel's mountinfo and meminfo, and PosixFileSystem is tried on a real folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "view/commands.h"
#include "view/screen_codes.h"
#include "platform/posix/posix_system_info.h"
#include "resources/command_numbers.h"
#include "support/fresh_directory.h"
#include "support/scripted_context.h"
#include "utilities/system_analysis.h"

namespace tallowmere {
namespace {

using testing::FreshDirectory;

// The text lines of the text window since the run began (blank lines are not
// kept), trailing blanks dropped, with "cleared" where the window was cleared.
// A line that filled all 80 columns went on in the next one: they are joined.
std::vector<std::string> transcriptOf(const ScriptedBackend& backend)
{
    // Trailing blanks are cut before the 80-column test, so a full line that ends in a blank is
    // not joined to the next one; a clear also ends any joining.
    std::vector<std::string> lines;
    bool wrapped = false;
    for (const TranscriptLine& line : backend.textWindow.transcript()) {
        if (line.kind == TranscriptLine::Kind::Cleared) {
            lines.push_back("cleared");
            wrapped = false;
            continue;
        }
        const std::size_t end = line.text.find_last_not_of(' ');
        const std::string text = end == std::string::npos ? std::string() : line.text.substr(0, end + 1);
        if (wrapped)
            lines.back() += text;
        else
            lines.push_back(text);
        // A 90-character PATH, for example, arrives as 80 columns and then 10, and comes back here
        // as one line.
        wrapped = text.size() == 80;
    }
    // Clears before the first text line are dropped, so the transcript starts with the page
    // itself.
    while (!lines.empty() && lines.front() == "cleared")
        lines.erase(lines.begin());
    return lines;
}

std::vector<std::string> diskLines(const std::vector<std::string>& lines)
{
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        // Keeps both a disk's size line and its RAM-disk line, since both start with " Disk ".
        if (line.starts_with(" Disk "))
            found.push_back(line);
    }
    return found;
}

FileSystem fileSystem(const char* mountPoint, std::uint64_t total, std::uint64_t free, const char* type = "ext4")
{
    // The field order is mount point, type, total bytes, free bytes.
    return FileSystem{mountPoint, type, total, free};
}

// A unit here is 1,024,000 bytes: 2048000 gives 2.000 and 512000 gives 0.500. A figure wider than
// its field, such as 1000000.000, or a long mount point pushes the rest of the line right, with
// one blank still between.
TEST(SystemAnalysisPage, FieldsWidenForLargeFiguresInsteadOfRunningTogether)
{
    struct Case {
        const char* name;
        FileSystem fileSystem;
        std::string line;
    };
    const std::vector<Case> cases{
        {"2,048,000 bytes are 2.000 units", fileSystem("/", 2048000, 1024000),
         " Disk /:  has  2.000 Mb   -  of which  1.000 Mb are free"},
        {"a size wider than its field", fileSystem("/home", 1024000000000ull, 512000),
         " Disk /home:  has 1000000.000 Mb -  of which  0.500 Mb are free"},
        {"a long mount point", fileSystem("/media/backup/archive", 10240000, 0),
         " Disk /media/backup/archive:  has 10.000 Mb -  of which  0.000 Mb are free"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SystemFigures figures;
        figures.fileSystems = {c.fileSystem};
        EXPECT_EQ(diskLines(SystemAnalysisPage(figures)), std::vector<std::string>{c.line});
    }

    SystemFigures figures;
    // 40960 x 1024 x 1024 bytes are 41943040 kb, and 1024 bytes of swap add 1, giving 41943041.
    figures.freeMemoryBytes = 40960ull * 1024 * 1024;
    figures.freeSwapBytes = 1024;
    const std::vector<std::string> page = SystemAnalysisPage(figures);
    EXPECT_NE(std::find(page.begin(), page.end(), " Currently available memory (incl. swap space) = 41943041 kb"),
              page.end());
}

// A scripted run whose figures are fixed, with a data home of its own and the
// program in a folder of its own.
struct AnalysisRun {
    AnalysisRun()
    {
        // fixFigures gives the page figures that do not depend on the machine. The work file
        // starts in the home, so unless a case moves it, it shares the home's file system.
        run.backend.systemInfo.fixFigures();
        run.backend.systemInfo.setEnvironment("PATH", "/usr/local/bin:/usr/bin:/bin");
        run.ctx.useHome(home.path());
        run.ctx.home().setWorkFilePath(home.path() + "/work.fil");
        // The directory is given with a trailing slash, and the page shows it without one.
        run.ctx.shell.executableDirectory = "/opt/tallowmere/bin/";
        run.ctx.shell.versionText = "Tallowmere (ver 2.7)";
    }

    std::vector<std::string> show()
    {
        // The page waits for a key before clearing, so Enter is queued before the command runs.
        ScriptAnswer key;
        key.kind = ScriptAnswer::Kind::Key;
        key.text = "\r";
        run.backend.answers.push(key);
        ShowSystemAnalysis(run.ctx);
        return transcriptOf(run.backend);
    }

    FreshDirectory home;
    testing::ScriptedContext run;
};

// /dev/shm is a tmpfs that holds the work file: its 65536000 bytes show as 64.000 and its 64000000
// free as 62.500, and its RAM-disk line follows its size line. After Enter the page is cleared,
// the screen state drops to kNoScreen and the display list is empty.
TEST(SystemAnalysisCommand, WritesThePageInOrderAndClearsBothWindowsAfterTheKey)
{
    AnalysisRun analysis;
    analysis.run.ctx.shell.screenState = kBankScreen;
    analysis.run.backend.systemInfo.addFileSystem("/dev/shm", "tmpfs", 65536000, 64000000);
    analysis.run.ctx.home().setWorkFilePath("/dev/shm/work.fil");
    const std::vector<std::string> expected{
        "                        SYSTEM  ANALYSIS",
        " Operating system is        :  Linux, Linux 6.1.0",
        " Window system is           :  scripted",
        " Currently available memory (incl. swap space) = 1524288 kb",
        "         Analysis of the file systems in use :",
        " Disk /:  has 10000.000 Mb -  of which 5000.000 Mb are free",
        " Disk /dev/shm:  has 64.000 Mb -  of which 62.500 Mb are free",
        " Disk /dev/shm:  is a RAM disk",
        " Tallowmere (ver 2.7) is located in the directory  /opt/tallowmere/bin",
        " The  PATH  statement is :",
        "/usr/local/bin:/usr/bin:/bin",
        "                    Press <ENTER> to continue",
        "cleared",
    };
    EXPECT_EQ(analysis.show(), expected);
    EXPECT_EQ(analysis.run.ctx.shell.screenState, kNoScreen);
    EXPECT_TRUE(analysis.run.backend.screen.displayList().items().empty());
    EXPECT_TRUE(analysis.run.backend.answers.empty());
}

TEST(SystemAnalysisCommand, ListsEachFileSystemInUseOnceAndTheRamDiskOnlyUnderTheWorkFile)
{
    struct Mount {
        std::string point;  // relative to the home when it does not start with "/"
        const char* type;
        std::optional<std::uint64_t> total;
    };
    struct Case {
        const char* name;
        std::vector<Mount> mounts;
        std::string workFolder;  // relative to the home likewise
        bool makeSecondPortfolio;
        std::vector<std::string> disks;  // the mount points listed, in order
        std::optional<std::string> ramDisk;
    };
    // The tmpfs holding the data home gets no RAM-disk line, because the work file is elsewhere.
    // The unreadable /scratch is left out of the list, and with it its RAM-disk line.
    const std::vector<Case> cases{
        {"everything on the root", {}, "", false, {"/"}, std::nullopt},
        {"the work file on another disk", {{"/scratch", "ext4", 2048000}}, "/scratch", false, {"/", "/scratch"},
         std::nullopt},
        {"the work file in memory", {{"/run/user/1000", "tmpfs", 2048000}}, "/run/user/1000", false,
         {"/", "/run/user/1000"}, "/run/user/1000"},
        {"the data home in memory, the work file on disk", {{"", "tmpfs", 2048000}, {"/scratch", "ext4", 2048000}},
         "/scratch", false, {"HOME", "/scratch", "/"}, std::nullopt},
        {"a second portfolio on a disk of its own", {{"folio2", "ext4", 2048000}}, "", true, {"/", "HOME/folio2"},
         std::nullopt},
        {"a portfolio folder that does not exist is not asked about", {{"folio2", "ext4", 2048000}}, "", false, {"/"},
         std::nullopt},
        {"a file system that cannot be read is left out", {{"/scratch", "tmpfs", std::nullopt}}, "/scratch", false,
         {"/"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysisRun analysis;
        const std::string home = analysis.home.path();
        // A path starting with HOME stands for the home path. Any other path not starting with /
        // is taken under the home, and an empty path is the home itself.
        auto resolved = [&home](const std::string& path) {
            if (path.starts_with("HOME"))
                return home + path.substr(4);
            return path.empty() || path.front() != '/' ? home + (path.empty() ? "" : "/" + path) : path;
        };
        for (const Mount& mount : c.mounts)
            analysis.run.backend.systemInfo.addFileSystem(resolved(mount.point), mount.type, mount.total, 0);
        // The second portfolio's folder is created only where a case asks for it, and the next
        // case shows that without the folder its mount is not listed.
        if (c.makeSecondPortfolio)
            std::filesystem::create_directories(home + "/folio2");
        if (!c.workFolder.empty())
            analysis.run.ctx.home().setWorkFilePath(resolved(c.workFolder) + "/work.fil");

        const std::vector<std::string> lines = analysis.show();
        std::vector<std::string> expected;
        for (const std::string& disk : c.disks) {
            const std::string point = resolved(disk);
            expected.push_back(" Disk " + point + ":  has");
        }
        if (c.ramDisk)
            expected.push_back(" Disk " + *c.ramDisk + ":  is a RAM disk");
        std::vector<std::string> shown;
        for (const std::string& line : diskLines(lines))
            shown.push_back(line.ends_with("RAM disk") ? line : line.substr(0, line.find(":  has") + 6));
        EXPECT_EQ(shown, expected);
    }
}

TEST(MountTable, FindsTheInnermostMountHoldingAPath)
{
    // The lines follow the kernel's mountinfo layout. The mount point is the fifth field, the file
    // system type comes after the lone -, and a space in a path is written \040.
    const std::string mountinfo =
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "30 22 8:2 / /home rw,relatime shared:2 - btrfs /dev/sda2 rw\n"
        "31 30 8:17 / /home/ann/my\\040disk rw master:7 - vfat /dev/sdb1 rw\n"
        "40 22 0:40 / /tmp rw - ext4 /dev/sda3 rw\n"
        "41 40 0:41 / /tmp rw - tmpfs tmpfs rw\n"
        "broken line\n";
    struct Case {
        const char* path;
        const char* mountPoint;
        const char* type;
    };
    // /homework/a falls under / and not under /home, so a mount point must match whole path
    // components. /tmp is mounted twice, and the later tmpfs entry is the one found; the broken
    // line does not stop the search.
    const std::vector<Case> cases{
        {"/etc/fstab", "/", "ext4"},
        {"/home", "/home", "btrfs"},
        {"/home/ann/notes", "/home", "btrfs"},
        {"/homework/a", "/", "ext4"},
        {"/home/ann/my disk/funds", "/home/ann/my disk", "vfat"},
        {"/tmp/x", "/tmp", "tmpfs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::optional<MountEntry> found = MountHolding(mountinfo, c.path);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->mountPoint, c.mountPoint);
        EXPECT_EQ(found->type, c.type);
    }
    // An empty table finds nothing, not even a root.
    EXPECT_FALSE(MountHolding("", "/etc"));
}

TEST(MountTable, MemoryAndSwapComeFromMeminfoInKilobytes)
{
    // Available memory is MemAvailable (8000 kB, not MemFree's 1000) times 1024, and free swap is
    // SwapFree times 1024.
    const MemoryFigures figures = ParseMemoryInformation("MemTotal:       16384000 kB\n"
                                                         "MemFree:         1000 kB\n"
                                                         "MemAvailable:    8000 kB\n"
                                                         "SwapTotal:       4096 kB\n"
                                                         "SwapFree:        2048 kB\n");
    EXPECT_EQ(figures.availableBytes, 8000u * 1024);
    EXPECT_EQ(figures.freeSwapBytes, 2048u * 1024);
    // A value that is not a number reads as 0.
    EXPECT_EQ(ParseMemoryInformation("MemAvailable: lots kB\n").availableBytes, 0u);
}

TEST(MountTable, TheMachinesOwnFileSystemsAreReadWhereThePathExists)
{
    FreshDirectory folder;
    const std::optional<FileSystem> found = PosixFileSystem(folder.path());
    ASSERT_TRUE(found);
    // The folder is compared in canonical form, with symbolic links resolved, against the mount
    // point found.
    const std::string canonical = std::filesystem::canonical(folder.path()).string();
    EXPECT_TRUE(canonical.starts_with(found->mountPoint)) << found->mountPoint;
    EXPECT_GT(found->totalBytes, 0u);
    EXPECT_LE(found->freeBytes, found->totalBytes);
    // A path that does not exist gives no file system.
    EXPECT_FALSE(PosixFileSystem(folder / "missing"));
}

}  // namespace
}  // namespace tallowmere
