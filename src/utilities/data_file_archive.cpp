/*
 * Builds a dated, verified copy of the data home inside a folder the user names. ArchiveDataFiles
 * expands a leading ~, lists the files with FilesToArchive and totals their sizes, then checks the
 * target with CheckArchiveTarget and clears leftovers with RemoveIncompleteArchives. It then
 * starts an ArchiveBuild, whose temporary folder receives the copies under the home's WriterLock.
 * publish renames that folder only after every file was copied and compared, and the ArchiveBuild
 * destructor deletes the folder whenever publishing did not happen. The flock an ArchiveBuild
 * holds on its folder is what RemoveIncompleteArchives tests, so a build under way is not taken
 * for a leftover.
 */
#include "utilities/data_file_archive.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/text.h"
#include "view/context.h"
#include "view/screen_text.h"
#include "view/timing.h"
#include "config/home_folder.h"
#include "resources/utilities_dialog_numbers.h"
#include "base/files.h"
#include "storage/update_journal.h"
#include "storage/writer_lock.h"

namespace tallowmere {

namespace fs = std::filesystem;

namespace {

// How many failed files the report names one by one.
constexpr std::size_t kFailuresShown = 12;

// Makes the path absolute, then resolves what exists of it with weakly_canonical. If that fails,
// the lexically normalized absolute path is used, so that the paths compared in FilesToArchive
// come out of the same treatment.
fs::path normalized(const fs::path& path)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    const fs::path canonical = fs::weakly_canonical(error ? path : absolute, error);
    return error ? absolute.lexically_normal() : canonical;
}

bool readWhole(const fs::path& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

// The copy reaches the disk before it is called done: a stick pulled out
// right after the report must hold what the report says.
bool syncFile(const fs::path& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

// Permissions do not tell the whole story (a read-only medium, a system
// folder, a user whom permissions do not stop): a folder is writable when a
// folder can be made in it.
bool canCreateIn(const fs::path& target)
{
    // mkdtemp replaces the six X's with a unique ending, so the probe never collides with an
    // existing entry, and the probe folder is removed at once.
    std::string pattern = (target / ".tallowmere-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return false;
    ::rmdir(pattern.c_str());
    return true;
}

std::string copyProblem(const fs::path& source, const fs::path& copy)
{
    std::error_code error;
    // Each step's failure becomes the reason text: the copy, then the flush to disk, then a
    // byte-for-byte comparison of both files read whole in binary. An empty result means the copy
    // is whole.
    fs::copy_file(source, copy, fs::copy_options::overwrite_existing, error);
    if (error)
        return error.message();
    if (!syncFile(copy))
        return "not written to the disk";
    std::string original;
    std::string copied;
    if (!readWhole(source, original))
        return "the original cannot be read again";
    if (!readWhole(copy, copied))
        return "the copy cannot be read back";
    if (copied != original)
        return "the copy differs from the original";
    return {};
}

std::string withHome(const Context& ctx, const std::string& typed)
{
    // Only "~" alone or "~/..." is expanded, so "~/backup" with HOME=/home/u gives /home/u/backup.
    // "~name" forms, and any text when HOME is unset, stay as typed.
    if (typed == "~" || typed.starts_with("~/")) {
        if (const auto home = ctx.ports.systemInfo.environment("HOME"))
            return *home + typed.substr(1);
    }
    return typed;
}

std::string problemText(TargetProblem problem, std::uintmax_t needed, const std::optional<DiskSpace>& space)
{
    switch (problem) {
    case TargetProblem::Missing:
        return "It does not exist, or it is no folder.";
    case TargetProblem::NotWritable:
        return "It cannot be written to.";
    case TargetProblem::TooLittleSpace:
        // CheckArchiveTarget gives this problem only when space has a value; the 0 merely guards
        // the optional.
        return "It has too little free space: " + std::to_string(needed) + " bytes are needed, "
            + std::to_string(space ? space->freeBytes : 0) + " are free.";
    case TargetProblem::None:
        break;
    }
    return {};
}

void showNotReady(Context& ctx, const std::string& shown, const std::string& why)
{
    ClearScreen(ctx);
    ShowText(ctx, "Folder " + shown + " is not ready", 50, 100, 2);
    ShowText(ctx, why, 50, 150, 2);
    Beep(ctx);
    Beep(ctx);
}

void showResult(Context& ctx, const std::string& shownFolder, std::size_t total, const ArchiveResult& result)
{
    ClearScreen(ctx);
    if (result.failures.empty()) {
        ShowText(ctx, "Data files are copied to " + shownFolder, 50, 100, 2);
        ShowText(ctx, std::to_string(result.copied) + " files copied and checked", 50, 150, 2);
        return;
    }
    // With failures, up to kFailuresShown names are listed at y 150, 180, and so on. Fifteen
    // failures show 12 lines and then "and 3 more".
    ShowTextIn(ctx, kRed,
               std::to_string(result.failures.size()) + " of " + std::to_string(total) + " files were not copied to "
                   + shownFolder + ": no archive was made",
               50, 100, 2);
    int y = 150;
    for (std::size_t i = 0; i < result.failures.size() && i < kFailuresShown; ++i, y += 30)
        ShowText(ctx, result.failures[i], 50, y, 1);
    if (result.failures.size() > kFailuresShown)
        ShowText(ctx, "and " + std::to_string(result.failures.size() - kFailuresShown) + " more", 50, y, 1);
    Beep(ctx);
}

}  // namespace

TargetProblem CheckArchiveTarget(const fs::path& target, std::uintmax_t neededBytes,
                                 const std::optional<DiskSpace>& space)
{
    std::error_code error;
    // Nothing typed yields an empty target, which counts as Missing instead of testing the current
    // directory.
    if (target.empty() || !fs::is_directory(target, error))
        return TargetProblem::Missing;
    // Writability is tested by actually creating a folder, which catches read-only media that
    // permission bits would not show.
    if (!canCreateIn(target))
        return TargetProblem::NotWritable;
    // Unknown free space skips the space test altogether.
    if (space && space->freeBytes < neededBytes)
        return TargetProblem::TooLittleSpace;
    return TargetProblem::None;
}

std::vector<fs::path> FilesToArchive(const fs::path& home, const fs::path& workFile, const fs::path& target)
{
    // Home, work file and target are normalized alike, so the equality tests below compare paths
    // of the same form.
    const fs::path root = normalized(home);
    const fs::path work = normalized(workFile);
    const std::optional<fs::path> targetFolder = target.empty() ? std::nullopt : std::optional(normalized(target));
    std::vector<fs::path> files;
    std::error_code error;
    // skip_permission_denied passes over folders that cannot be read; any other error ends the
    // walk with the files gathered so far.
    fs::recursive_directory_iterator walk(root, fs::directory_options::skip_permission_denied, error);
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        const fs::directory_entry& entry = *walk;
        const fs::path path = entry.path();
        const std::string name = path.filename().string();
        if (entry.is_directory()) {
            // Archives made into a folder of the home are not archived again.
            if ((targetFolder && path == *targetFolder) || (walk.depth() == 0 && name == kSeedingFolder))
                walk.disable_recursion_pending();
            continue;
        }
        if (!entry.is_regular_file())
            continue;
        if (path == work || path.extension() == ".tmp")
            continue;
        // These names are skipped only at the top level of the home; files with the same names
        // deeper down are archived.
        if (walk.depth() == 0 && (name == kLockFileName || name == kJournalName || name == kWriterLockName))
            continue;
        // Paths are kept relative to the home and sorted, so copying and the failure list run in a
        // fixed order.
        files.push_back(path.lexically_relative(root));
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string ArchiveFolderName(const ClockReading& day, int attempt)
{
    char date[16];
    // Attempt 1 gives "tallowmere-YYYY-MM-DD", and attempt 3 appends "-3".
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", day.year, day.month, day.day);
    std::string name = std::string("tallowmere-") + date;
    if (attempt > 1)
        name += "-" + std::to_string(attempt);
    return name;
}

ArchiveBuild::ArchiveBuild(fs::path folder, int descriptor)
    : m_folder(std::move(folder))
    , m_descriptor(descriptor)
{
}

std::unique_ptr<ArchiveBuild> ArchiveBuild::start(const fs::path& target)
{
    std::string pattern = (target / (std::string(kIncompleteArchivePrefix) + "XXXXXX")).string();
    // mkdtemp makes the folder readable by its owner only.
    if (::mkdtemp(pattern.data()) == nullptr)
        return nullptr;
    // The folder is opened and locked without waiting. If open fails, the build still goes ahead
    // with descriptor -1 and no lock.
    const int descriptor = ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0)
        ::flock(descriptor, LOCK_EX | LOCK_NB);
    // Plain new is used because the constructor is private, and std::make_unique could not reach
    // it.
    return std::unique_ptr<ArchiveBuild>(new ArchiveBuild(pattern, descriptor));
}

ArchiveBuild::~ArchiveBuild()
{
    std::error_code error;
    // The folder is removed before the descriptor closes, so the lock still guards it while it is
    // being removed.
    if (!m_published)
        fs::remove_all(m_folder, error);
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

std::optional<fs::path> ArchiveBuild::publish(const ClockReading& day)
{
    // The folders' entries reach the disk before the archive gets its name:
    // a dated folder must hold what it lists after a power cut too.
    std::error_code error;
    // Every subfolder is synced first, then the build folder itself, so the entries of the whole
    // tree are on disk before the rename.
    for (fs::recursive_directory_iterator walk(m_folder, error), end; !error && walk != end; walk.increment(error)) {
        if (walk->is_directory(error))
            SyncDirectory(walk->path().string());
    }
    SyncDirectory(m_folder.string());
    const fs::path target = m_folder.parent_path();
    // A day's archives are counted up. The rename never replaces: an earlier
    // archive keeps its name and its files.
    for (int attempt = 1; attempt <= 999; ++attempt) {
        const fs::path dated = target / ArchiveFolderName(day, attempt);
        // With RENAME_NOREPLACE, an existing dated name fails with EEXIST, and the next attempt
        // number is tried, up to 999.
        if (::renameat2(AT_FDCWD, m_folder.c_str(), AT_FDCWD, dated.c_str(), RENAME_NOREPLACE) == 0) {
            m_published = true;
            SyncDirectory(target.string());
            return dated;
        }
        if (errno == EEXIST)
            continue;
        // A file system that cannot rename without replacing: a name nothing
        // holds yet is taken the plain way.
        if ((errno == EINVAL || errno == ENOSYS) && !fs::exists(fs::symlink_status(dated, error))) {
            fs::rename(m_folder, dated, error);
            if (error)
                return std::nullopt;
            m_published = true;
            SyncDirectory(target.string());
            return dated;
        }
        // Any other error gives up; m_published stays false, so the destructor removes the folder.
        if (errno != EINVAL && errno != ENOSYS)
            return std::nullopt;
    }
    return std::nullopt;
}

std::vector<std::string> RemoveIncompleteArchives(const fs::path& target)
{
    std::vector<std::string> removed;
    std::error_code error;
    for (fs::directory_iterator entry(target, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!name.starts_with(kIncompleteArchivePrefix) || !entry->is_directory(error))
            continue;
        // One that an archive under way holds is left to it.
        const int descriptor = ::open(entry->path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        // LOCK_NB makes a held lock fail at once instead of waiting, so a folder locked by a live
        // ArchiveBuild is passed over.
        const bool unheld = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
        ::close(descriptor);
        if (!unheld)
            continue;
        std::error_code removal;
        fs::remove_all(entry->path(), removal);
        // Only folders that were removed completely are named.
        if (!removal)
            removed.push_back(name);
    }
    std::sort(removed.begin(), removed.end());
    return removed;
}

ArchiveResult CopyIntoArchive(const fs::path& home, const std::vector<fs::path>& files, const fs::path& folder)
{
    ArchiveResult result;
    for (const fs::path& file : files) {
        const fs::path copy = folder / file;
        std::error_code error;
        // Parent folders are created first, so "sub/a.dat" gets "sub" inside the archive. An error
        // there becomes the reason, and the copy is not tried.
        fs::create_directories(copy.parent_path(), error);
        const std::string problem = error ? error.message() : copyProblem(home / file, copy);
        if (problem.empty())
            ++result.copied;
        else
            result.failures.push_back(file.string() + ": " + problem);
    }
    return result;
}

void ArchiveDataFiles(Context& ctx)
{
    ctx.shell.screenState = kNoScreen;
    ctx.ports.screen.bringToTop();
    ClearScreen(ctx);
    // The dialog's target field starts empty.
    TransferRecord transfer{{kArchiveTargetEdit, ""}};
    if (ctx.ports.dialogs.run(kArchiveDialog, transfer, [&ctx] { ctx.ports.help.showTopic("archive-data-files"); })
        == DialogResult::Cancel) {
        ClearScreen(ctx);
        return;
    }
    const std::string typed = std::string(Trimmed(transfer[kArchiveTargetEdit]));
    const fs::path target = withHome(ctx, typed);
    const fs::path home = ctx.home().directory();

    const std::vector<fs::path> files = FilesToArchive(home, ctx.home().workFilePath(), target);
    // Files whose size cannot be read count as 0 bytes toward the space needed.
    std::uintmax_t needed = 0;
    for (const fs::path& file : files) {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(home / file, error);
        if (!error)
            needed += size;
    }
    // An empty text asks for no disk space, since CheckArchiveTarget reports Missing for it
    // anyway.
    const std::optional<DiskSpace> space = typed.empty() ? std::nullopt : ctx.ports.systemInfo.diskSpace(target);
    const TargetProblem problem = CheckArchiveTarget(target, needed, space);
    if (problem != TargetProblem::None) {
        showNotReady(ctx, typed, problemText(problem, needed, space));
        return;
    }
    // What a killed archive left in the target goes first; the user is told.
    const std::vector<std::string> leftovers = RemoveIncompleteArchives(target);
    // build lives until the function returns, so an unpublished folder is removed only after the
    // report is shown.
    const std::unique_ptr<ArchiveBuild> build = ArchiveBuild::start(target);
    if (!build) {
        showNotReady(ctx, typed, problemText(TargetProblem::NotWritable, needed, space));
        return;
    }

    ClearScreen(ctx);
    ShowBusy(ctx, "Copying", true);
    ArchiveResult result;
    std::optional<fs::path> dated;
    {
        // No program changes a file of the home while it is copied: the
        // archive holds the files of one moment.
        WriterLock lock(ctx.home());
        result = CopyIntoArchive(home, files, build->folder());
        // Publishing happens only when every file copied and compared equal, so a dated folder
        // never holds a partial archive.
        if (result.failures.empty()) {
            dated = build->publish(ctx.ports.clock.now());
            if (!dated)
                result.failures.push_back("the archive folder could not be given its dated name");
        }
    }
    ShowBusy(ctx, "Copying", false);
    // The shown path joins the text as typed with the dated name, so "~/backup" stays in its "~"
    // form in the report.
    const std::string shown = dated ? (fs::path(typed) / dated->filename()).lexically_normal().string() : typed;
    showResult(ctx, shown, files.size(), result);
    if (!leftovers.empty()) {
        std::string names;
        for (const std::string& name : leftovers)
            names += (names.empty() ? "" : ", ") + name;
        // Leftover names are joined with commas on one line at y 650.
        ShowText(ctx, "Removed what an archive cut short had left: " + names, 50, 650, 1);
    }
}

}  // namespace tallowmere
