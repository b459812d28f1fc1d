#include "storage/file_access.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "base/errors.h"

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
    std::ifstream file(path, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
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
        if (last.get() != '\n')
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

}  // namespace tallowmere
