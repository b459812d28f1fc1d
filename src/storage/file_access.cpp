#include "storage/file_access.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/context.h"
#include "base/errors.h"
#include "storage/update_journal.h"

namespace tallowmere {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void failWrite(const std::string& path, std::string_view what)
{
    throw DataFileError(path, 0, std::string(what));
}

// Writes the bytes, flushes them and forces them to the disk. False on any
// failure (a full disk shows up here at the latest).
bool writeAndSync(std::FILE* file, std::string_view bytes)
{
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fflush(file) == 0 && ok;
    // Some file systems cannot sync; that is no reason to give up the write.
    ok = (::fsync(::fileno(file)) == 0 || errno == EINVAL || errno == EROFS) && ok;
    return ok;
}

bool endsLine(char c)
{
    // A CR alone ends a line as well: files from old Macintosh editors.
    return c == '\n' || c == '\r';
}

// The byte at `position` of the file on disk.
char byteOnDisk(const std::string& path, std::uintmax_t position)
{
    std::ifstream file(path, std::ios::binary);
    file.seekg(static_cast<std::streamoff>(position));
    const int c = file.get();
    return c == std::char_traits<char>::eof() ? '\n' : static_cast<char>(c);
}

// The first `size` bytes of the file on disk.
std::string prefixOnDisk(const std::string& path, std::uintmax_t size)
{
    std::string content = LoadDataFile(path);
    if (content.size() < size)
        throw DataFileError(path, 0, "the file became shorter while a change to it was being prepared");
    content.resize(static_cast<std::size_t>(size));
    return content;
}

StagedChange* stagedFor(OpenUpdate& update, const std::string& path)
{
    for (StagedChange& change : update.changes) {
        if (change.path == path)
            return &change;
    }
    return nullptr;
}

const StagedChange* stagedFor(const OpenUpdate& update, const std::string& path)
{
    return stagedFor(const_cast<OpenUpdate&>(update), path);
}

void stageRewrite(OpenUpdate& update, const std::string& path, std::string content)
{
    if (StagedChange* staged = stagedFor(update, path)) {
        staged->kind = StagedChange::Kind::Rewrite;
        staged->sizeBefore = 0;
        staged->bytes = std::move(content);
        return;
    }
    update.changes.push_back({StagedChange::Kind::Rewrite, path, 0, std::move(content)});
}

// An append adds to what is staged for the file already; the first append to a
// file records its length, so that replaying the journal cuts it back there
// first and never adds the records twice.
void stageAppend(OpenUpdate& update, const std::string& path, std::string_view records)
{
    if (StagedChange* staged = stagedFor(update, path)) {
        bool atLineStart = true;
        if (!staged->bytes.empty())
            atLineStart = endsLine(staged->bytes.back());
        else if (staged->kind == StagedChange::Kind::Append && staged->sizeBefore > 0)
            atLineStart = endsLine(byteOnDisk(path, staged->sizeBefore - 1));
        if (!atLineStart)
            staged->bytes += "\r\n";
        staged->bytes += records;
        return;
    }
    std::error_code error;
    const auto oldSize = fs::file_size(path, error);
    if (error || FileMissing(path))
        failWrite(path, "the file could not be opened to add records");
    std::string bytes;
    if (oldSize > 0 && !endsLine(byteOnDisk(path, oldSize - 1)))
        bytes = "\r\n";
    bytes += records;
    update.changes.push_back({StagedChange::Kind::Append, path, oldSize, std::move(bytes)});
}

// With no update open, a journal left by an update that did not finish is
// finished first: a write must never land before older changes that are still
// to be made to the same files.
void finishEarlierUpdate(Context& ctx)
{
    RecoverStorageJournal(ctx);
}

}  // namespace

bool FileMissing(const std::string& path)
{
    std::error_code error;
    if (fs::is_directory(path, error))
        return true;
    std::ifstream file(path, std::ios::binary);
    return !file.is_open();
}

std::string LoadDataFile(const std::string& path)
{
    if (FileMissing(path))
        throw DataFileError(path, 0, "the file does not exist or cannot be read");
    // One read into a string of the file's size: a long log or price history
    // is not copied piece by piece into a growing string.
    std::ifstream file(path, std::ios::binary);
    std::error_code error;
    const auto size = fs::file_size(path, error);
    std::string content;
    if (!error && file) {
        content.resize(static_cast<std::size_t>(size));
        file.read(content.data(), static_cast<std::streamsize>(size));
        content.resize(static_cast<std::size_t>(file.gcount()));
    }
    if (error || file.bad())
        throw DataFileError(path, 0, "the file cannot be read");
    // A file that grew since its size was taken is read to its end.
    if (file)
        content.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (file.bad())
        throw DataFileError(path, 0, "the file cannot be read");
    return content;
}

void RewriteDataFile(const std::string& path, std::string_view content)
{
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr)
        failWrite(path, "the file could not be written (no room or no permission); the old file is unchanged");
    bool ok = writeAndSync(file, content);
    ok = std::fclose(file) == 0 && ok;
    std::error_code error;
    if (ok) {
        fs::rename(temporary, path, error);
        ok = !error;
    }
    if (!ok) {
        fs::remove(temporary, error);
        failWrite(path, "the file could not be written (no room or no permission); the old file is unchanged");
    }
}

void AppendToDataFile(const std::string& path, std::string_view records)
{
    std::error_code error;
    const auto oldSize = fs::file_size(path, error);
    if (error)
        failWrite(path, "the file could not be opened to add records");
    std::string bytes;
    if (oldSize > 0) {
        std::ifstream last(path, std::ios::binary);
        last.seekg(static_cast<std::streamoff>(oldSize - 1));
        if (!endsLine(static_cast<char>(last.get())))
            bytes = "\r\n";
    }
    bytes += records;
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr)
        failWrite(path, "the file could not be opened to add records");
    bool ok = writeAndSync(file, bytes);
    ok = std::fclose(file) == 0 && ok;
    if (!ok) {
        fs::resize_file(path, oldSize, error);
        failWrite(path, "the records could not be added (no room?); the file is unchanged");
    }
}

void AppendToDataFiles(const std::string& firstPath, std::string_view firstRecords, const std::string& secondPath,
                       std::string_view secondRecords)
{
    std::error_code error;
    const auto firstSize = fs::file_size(firstPath, error);
    AppendToDataFile(firstPath, firstRecords);
    try {
        AppendToDataFile(secondPath, secondRecords);
    } catch (const DataFileError&) {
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
    RewriteDataFile(path, content);
}

bool FileMissing(const Context& ctx, const std::string& path)
{
    if (ctx.storage.update && stagedFor(*ctx.storage.update, path) != nullptr)
        return false;
    return FileMissing(path);
}

std::string LoadDataFile(const Context& ctx, const std::string& path)
{
    if (ctx.storage.update) {
        if (const StagedChange* staged = stagedFor(*ctx.storage.update, path)) {
            if (staged->kind == StagedChange::Kind::Rewrite)
                return staged->bytes;
            return prefixOnDisk(path, staged->sizeBefore) + staged->bytes;
        }
    }
    return LoadDataFile(path);
}

void RewriteDataFile(Context& ctx, const std::string& path, std::string content)
{
    if (ctx.storage.update) {
        stageRewrite(*ctx.storage.update, path, std::move(content));
        return;
    }
    finishEarlierUpdate(ctx);
    RewriteDataFile(path, content);
}

void AppendToDataFile(Context& ctx, const std::string& path, std::string_view records)
{
    if (ctx.storage.update) {
        stageAppend(*ctx.storage.update, path, records);
        return;
    }
    finishEarlierUpdate(ctx);
    AppendToDataFile(path, records);
}

void AppendToDataFiles(Context& ctx, const std::string& firstPath, std::string_view firstRecords,
                       const std::string& secondPath, std::string_view secondRecords)
{
    if (ctx.storage.update) {
        // Staged changes are written together anyway; checking both before
        // staging either keeps a refused pair out of the update.
        if (FileMissing(ctx, secondPath))
            failWrite(secondPath, "the file could not be opened to add records");
        stageAppend(*ctx.storage.update, firstPath, firstRecords);
        stageAppend(*ctx.storage.update, secondPath, secondRecords);
        return;
    }
    finishEarlierUpdate(ctx);
    AppendToDataFiles(firstPath, firstRecords, secondPath, secondRecords);
}

void AppendOrCreate(Context& ctx, const std::string& path, std::string_view header, std::string_view records,
                    MissingFile missing)
{
    if (!FileMissing(ctx, path)) {
        AppendToDataFile(ctx, path, records);
        return;
    }
    if (missing == MissingFile::Fail)
        throw DataFileError(path, 0, "the file does not exist");
    std::string content(header);
    content += records;
    RewriteDataFile(ctx, path, std::move(content));
}

void AppendToCheckedLog(Context& ctx, const std::string& path, std::string_view header, std::string_view records,
                        MissingFile missing, const std::function<void(const std::string& text)>& check)
{
    if (FileMissing(ctx, path)) {
        AppendOrCreate(ctx, path, header, records, missing);
        return;
    }
    const std::string text = LoadDataFile(ctx, path);
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        // An empty log still needs its header line, or its first record would
        // be read as one.
        std::string content(header);
        content += records;
        RewriteDataFile(ctx, path, std::move(content));
        return;
    }
    check(text);
    AppendToDataFile(ctx, path, records);
}

void ReplaceFileTail(const std::string& path, std::uintmax_t size, std::string_view bytes)
{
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
    bool ok = ::ftruncate(file, static_cast<off_t>(size)) == 0;
    std::size_t written = 0;
    while (ok && written < bytes.size()) {
        const ssize_t count = ::pwrite(file, bytes.data() + written, bytes.size() - written,
                                       static_cast<off_t>(size + written));
        if (count < 0 && errno == EINTR)
            continue;
        ok = count > 0;
        if (ok)
            written += static_cast<std::size_t>(count);
    }
    ok = ok && (::fsync(file) == 0 || errno == EINVAL || errno == EROFS);
    ok = ::close(file) == 0 && ok;
    if (!ok)
        failWrite(path, "the recorded change could not be made (no room or no permission)");
}

void SyncDirectory(const std::string& directory)
{
    const int handle = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    // Not every file system syncs directories; the renames are made either way.
    ::fsync(handle);
    ::close(handle);
}

}  // namespace tallowmere
