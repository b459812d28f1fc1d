// Archiving the data files (command 164): the whole data home (every
// portfolio, the archive, funds.cfg, the manual and the lists) is copied into a
// new dated folder inside a folder the user chooses, such as a USB stick or a
// backup disk. The copy is built aside, in a folder of a temporary name in the
// target, under the home's writer lock (no program changes a file while it is
// copied); every copy is read back and compared with its original, and only a
// whole, checked archive is renamed to its dated name. A failure removes the
// temporary folder, and one a killed run left is removed by the next archive,
// so a dated folder is always a whole archive. An earlier archive is never
// written over; the result is shown only when the copy is over.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/system_info.h"

namespace tallowmere {

struct ClockReading;
struct Context;

// Why a target folder cannot take the archive.
enum class TargetProblem { None, Missing, NotWritable, TooLittleSpace };

// A target is ready when it is a folder that can be written and, where its
// free space is known, has room for `neededBytes`.
TargetProblem CheckArchiveTarget(const std::filesystem::path& target, std::uintmax_t neededBytes,
                                 const std::optional<DiskSpace>& space);

// The files of the data home an archive holds, relative to it and sorted:
// everything but the work file, the locks and the journal of the running
// program, temporary files, a seeding left unfinished and, when the target
// lies inside the home, the target folder.
std::vector<std::filesystem::path> FilesToArchive(const std::filesystem::path& home,
                                                  const std::filesystem::path& workFile,
                                                  const std::filesystem::path& target);

// "tallowmere-1996-12-10" for the first archive of a day, then "-2", "-3"...
std::string ArchiveFolderName(const ClockReading& day, int attempt);

// The folder an archive is built in: "tallowmere-incomplete-XXXXXX" (a
// unique ending) inside `target`, readable by its owner only since the files
// hold account numbers. While the object lives it holds the system's lock on
// the folder, so that another archive into the same target never takes it for
// a leftover; unless published, it is removed with everything in it when the
// object goes.
class ArchiveBuild {
public:
    // None when no folder can be made in `target`.
    static std::unique_ptr<ArchiveBuild> start(const std::filesystem::path& target);
    ~ArchiveBuild();
    ArchiveBuild(const ArchiveBuild&) = delete;
    ArchiveBuild& operator=(const ArchiveBuild&) = delete;

    const std::filesystem::path& folder() const { return m_folder; }
    // Syncs the copy's folders and renames it to the first dated name of that
    // day that is free ("tallowmere-1996-12-10", then "-2", "-3"...), never
    // over an earlier archive. Returns the dated folder; none when it cannot
    // be renamed (then it is removed like an unpublished one).
    std::optional<std::filesystem::path> publish(const ClockReading& day);

private:
    ArchiveBuild(std::filesystem::path folder, int descriptor);
    std::filesystem::path m_folder;
    int m_descriptor;
    bool m_published = false;
};

// The name part every temporary archive folder starts with.
inline constexpr const char* kIncompleteArchivePrefix = "tallowmere-incomplete-";

// Removes the temporary folders of archives that a killed run left in
// `target` (those no running archive holds); returns their names.
std::vector<std::string> RemoveIncompleteArchives(const std::filesystem::path& target);

struct ArchiveResult {
    int copied = 0;
    // One text per file that was not copied whole: its name and why.
    std::vector<std::string> failures;
};

// Copies the files (relative to `home`) into `folder`, keeping the portfolio
// folders, then reads each copy back and compares it with its original.
ArchiveResult CopyIntoArchive(const std::filesystem::path& home, const std::vector<std::filesystem::path>& files,
                              const std::filesystem::path& folder);

// Command 164: dialog 430 for the target folder, its checks, the copy and its
// report on the main window.
void ArchiveDataFiles(Context& ctx);

}  // namespace tallowmere
