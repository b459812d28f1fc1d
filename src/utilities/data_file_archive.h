// Archiving the data files (command 164): the whole data home (every
// portfolio, the archive, funds.cfg, the manual and the lists) is copied into a
// new dated folder inside a folder the user chooses, such as a USB stick or a
// backup disk. An earlier archive is never written over; every copy is read
// back and compared with its original, and the result is shown only when the
// copy is over.
#pragma once

#include <cstdint>
#include <filesystem>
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
// everything but the work file, the lock and the journal of the running
// program, temporary files, a seeding left unfinished and, when the target
// lies inside the home, the target folder.
std::vector<std::filesystem::path> FilesToArchive(const std::filesystem::path& home,
                                                  const std::filesystem::path& workFile,
                                                  const std::filesystem::path& target);

// "tallowmere-1996-12-10" for the first archive of a day, then "-2", "-3"...
std::string ArchiveFolderName(const ClockReading& day, int attempt);

// Makes the first dated folder of that day that does not exist yet inside
// `target`, readable by its owner only since the files hold account numbers.
// None when no folder can be made.
std::optional<std::filesystem::path> MakeArchiveFolder(const std::filesystem::path& target, const ClockReading& day);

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
