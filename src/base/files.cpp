#include "base/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/errors.h"

namespace tallowmere {

namespace {

namespace fs = std::filesystem;

// Declared noreturn so that callers need no return after it.
[[noreturn]] void failWrite(const std::string& path, std::string_view what)
{
    throw DataFileError(path, 0, std::string(what));
}

constexpr std::string_view kNotWritten
    = "the file could not be written (no room or no permission); the old file is unchanged";

// The caller makes sure that size is above 0. A read that hits the end counts as a line end, so
// nothing is added before the records.
char lastByte(const std::string& path, std::uintmax_t size)
{
    std::ifstream last(path, std::ios::binary);
    last.seekg(static_cast<std::streamoff>(size - 1));
    const int c = last.get();
    return c == std::char_traits<char>::eof() ? '\n' : static_cast<char>(c);
}

}  // namespace

bool EndsLine(char c)
{
    return c == '\n' || c == '\r';
}

bool FileMissing(const std::string& path)
{
    struct stat status {};
    // stat follows symbolic links, so a link that points nowhere gives ENOENT and counts as
    // missing.
    if (::stat(path.c_str(), &status) != 0) {
        // Nothing there, or a part of the path that is no folder.
        if (errno == ENOENT || errno == ENOTDIR)
            return true;
        throw DataFileError(path, 0, std::string("a file that can be read, but it cannot be reached (")
                                         + std::strerror(errno) + ")");
    }
    if (S_ISDIR(status.st_mode))
        throw DataFileError(path, 0, "a file, but it is a folder");
    if (!S_ISREG(status.st_mode))
        throw DataFileError(path, 0, "a file, but it is a device, a pipe or a socket");
    // Opening the file proves that it can be read; the descriptor is closed straight away.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        throw DataFileError(path, 0, std::string("a file that can be read, but it cannot be opened (")
                                         + std::strerror(errno) + ")");
    ::close(descriptor);
    return false;
}

std::string LoadDataFile(const std::string& path)
{
    if (FileMissing(path))
        throw DataFileError(path, 0, "the file does not exist");
    // One read into a string of the file's size: a long log or price history
    // is not copied piece by piece into a growing string.
    std::ifstream file(path, std::ios::binary);
    std::error_code error;
    // A size that cannot be taken leaves the content empty and throws just below.
    const auto size = fs::file_size(path, error);
    std::string content;
    if (!error && file) {
        content.resize(static_cast<std::size_t>(size));
        file.read(content.data(), static_cast<std::streamsize>(size));
        // Trims to the bytes actually read, in case the file shrank after its size was taken.
        content.resize(static_cast<std::size_t>(file.gcount()));
    }
    if (error || file.bad())
        throw DataFileError(path, 0, "the file cannot be read");
    // A file that grew since its size was taken is read to its end.
    if (file)
        content.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // Checked again because the append after the sized read can fail on its own.
    if (file.bad())
        throw DataFileError(path, 0, "the file cannot be read");
    return content;
}

std::string ReadWholeFile(const std::string& path)
{
    // errno is cleared so that a failed open that sets no errno reports ENOENT.
    errno = 0;
    std::error_code error;
    if (fs::is_directory(path, error))
        throw DataFileError(path, 0, std::string("cannot be read (") + std::strerror(EISDIR) + ")");
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        const int cause = errno;
        throw DataFileError(path, 0, std::string("cannot be read (") + std::strerror(cause ? cause : ENOENT) + ")");
    }
    // Read in blocks into room for the whole file (a long log runs to
    // megabytes; a character at a time costs more than the checksum taken of
    // it after); a file that grows meanwhile gets more room.
    std::error_code sizeError;
    const auto size = fs::file_size(path, sizeError);
    // One byte more than the size lets a whole file fit with room to spare. The first read then
    // stops at the end and the loop ends without doubling. A 10-byte file gets 11 bytes, reads 10
    // and is resized to 10. An unknown size starts at 64 KiB.
    std::string content(sizeError ? std::size_t{64 * 1024} : static_cast<std::size_t>(size) + 1, '\0');
    std::size_t used = 0;
    while (true) {
        file.read(content.data() + used, static_cast<std::streamsize>(content.size() - used));
        used += static_cast<std::size_t>(file.gcount());
        // Reaching the end sets failbit with eofbit, which ends the loop; a real read error is
        // told apart by bad() just below.
        if (!file)
            break;
        // A buffer filled to the last byte may hide more of the file, so the room doubles and
        // reading goes on after the bytes already held.
        content.resize(content.size() * 2);
    }
    if (file.bad())
        throw DataFileError(path, 0, "cannot be read to its end");
    content.resize(used);
    return content;
}

namespace {

bool writeEvery(int descriptor, std::string_view bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes also fails, so a write that makes no progress cannot loop for ever.
        if (count <= 0)
            return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace

bool WriteAll(int descriptor, std::string_view bytes)
{
    // With offset 0 and count 0, sync_file_range covers the file from its start to its end.
    if (!writeEvery(descriptor, bytes))
        return false;
#ifdef __linux__
    // Only a hint: where it is refused, SyncWritten does all of the work.
    if (!bytes.empty())
        ::sync_file_range(descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    return true;
}

bool SyncWritten(int descriptor)
{
    // Some file systems cannot sync; that is no reason to give up the write.
    return ::fsync(descriptor) == 0 || errno == EINVAL || errno == EROFS;
}

bool WriteAllAndSync(int descriptor, std::string_view bytes)
{
    return writeEvery(descriptor, bytes) && SyncWritten(descriptor);
}

void RewriteDataFile(const std::string& path, std::string_view content)
{
    // The temporary file sits next to the target, so the rename replaces the target on the same
    // file system.
    const std::string temporary = path + ".tmp";
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0)
        failWrite(path, kNotWritten);
    bool ok = WriteAllAndSync(file, content);
    // The file is closed even after a failed write, and a failing close counts as a failed write.
    ok = ::close(file) == 0 && ok;
    std::error_code error;
    if (ok) {
        // The rename swaps in the new content in one step; until then the old file is intact.
        fs::rename(temporary, path, error);
        ok = !error;
    }
    if (!ok) {
        // Any error in removing the temporary file is ignored; the write failure is what gets
        // reported.
        fs::remove(temporary, error);
        failWrite(path, kNotWritten);
    }
}

void AppendToDataFile(const std::string& path, std::string_view records)
{
    std::error_code error;
    // One size serves both to find the last byte and as the length to cut back to.
    const auto oldSize = fs::file_size(path, error);
    if (error)
        failWrite(path, "the file could not be opened to add records");
    std::string bytes;
    // Only a non-empty file whose last byte is neither LF nor CR gets "\r\n" before the records.
    if (oldSize > 0 && !EndsLine(lastByte(path, oldSize)))
        bytes = "\r\n";
    bytes += records;
    const int file = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (file < 0)
        failWrite(path, "the file could not be opened to add records");
    bool ok = WriteAllAndSync(file, bytes);
    ok = ::close(file) == 0 && ok;
    if (!ok) {
        // Cutting back undoes a partial append; any error from the cut is ignored, and the throw
        // follows.
        fs::resize_file(path, oldSize, error);
        failWrite(path, "the records could not be added (no room?); the file is unchanged");
    }
}

void AppendToDataFiles(const std::string& firstPath, std::string_view firstRecords, const std::string& secondPath,
                       std::string_view secondRecords)
{
    std::error_code error;
    // When this size cannot be taken, the first append throws too, so the catch below always has a
    // valid size.
    const auto firstSize = fs::file_size(firstPath, error);
    AppendToDataFile(firstPath, firstRecords);
    try {
        AppendToDataFile(secondPath, secondRecords);
    } catch (const DataFileError&) {
        // The first file goes back to its old length before the second file's error is passed on.
        fs::resize_file(firstPath, firstSize, error);
        throw;
    }
}

void AppendOrCreate(const std::string& path, std::string_view header, std::string_view records, MissingFile missing)
{
    if (!FileMissing(path)) {
        AppendToDataFile(path, records);
        return;
    }
    if (missing == MissingFile::Fail)
        throw DataFileError(path, 0, "the file does not exist");
    std::string content(header);
    content += records;
    // A new file is written through the atomic rewrite, so it appears with its header complete or
    // not at all.
    RewriteDataFile(path, content);
}

void ReplaceFileTail(const std::string& path, std::uintmax_t size, std::string_view bytes)
{
    // O_CREAT only with size 0, so a missing file with a size above 0 fails to open.
    const int flags = O_WRONLY | O_CLOEXEC | (size == 0 ? O_CREAT : 0);
    const int file = ::open(path.c_str(), flags, 0666);
    if (file < 0)
        failWrite(path, "the file could not be opened to finish a recorded change");
    struct stat status {};
    if (::fstat(file, &status) != 0 || static_cast<std::uintmax_t>(status.st_size) < size) {
        ::close(file);
        failWrite(path, "the file is shorter than when the change to it was recorded; it was changed by another "
                        "program since");
    }
    // Truncating and then seeking to size throws away whatever follows. A 120-byte file replaced
    // at 100 with 30 bytes ends at 130 bytes however often this runs.
    bool ok = ::ftruncate(file, static_cast<off_t>(size)) == 0 && ::lseek(file, static_cast<off_t>(size), SEEK_SET) >= 0;
    ok = ok && WriteAllAndSync(file, bytes);
    ok = ::close(file) == 0 && ok;
    if (!ok)
        failWrite(path, "the recorded change could not be made (no room or no permission)");
}

std::string SetAsideAsFailed(const std::string& path)
{
    // Tries ".failed", then ".failed.2" up to ".failed.999".
    for (int attempt = 1; attempt <= 999; ++attempt) {
        const std::string aside = path + ".failed" + (attempt > 1 ? "." + std::to_string(attempt) : std::string());
        std::error_code error;
        // symlink_status counts a link that points nowhere as a taken name.
        if (fs::exists(fs::symlink_status(aside, error)))
            continue;
        // A rename that fails throws at once rather than trying the next name.
        fs::rename(path, aside, error);
        if (error)
            throw DataFileError(path, 0, "a file that can be set aside as " + aside + ", but it cannot be renamed ("
                                             + error.message() + ")");
        return aside;
    }
    throw DataFileError(path, 0, "a free name to set it aside under, but " + path + ".failed to .failed.999 are taken");
}

void SyncDirectory(const std::string& directory)
{
    const int handle = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A directory that cannot be opened is passed over without an error.
    if (handle < 0)
        return;
    // Not every file system syncs directories; the renames are made either way.
    ::fsync(handle);
    ::close(handle);
}

}  // namespace tallowmere
