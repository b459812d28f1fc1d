/*
 * Reads a file whole and rewrites it through a temporary file renamed over it. Each failure throws
 * DataFileError naming the file and the cause.
 */
#include "config/text_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/errors.h"

namespace tallowmere {

std::string ReadWholeFile(const std::string& path)
{
    // errno is cleared so that a failure leaving it at zero is reported as ENOENT.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        const int cause = errno;
        throw DataFileError(path, 0, std::string("cannot be read (") + std::strerror(cause ? cause : ENOENT) + ")");
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    // Only a read error counts; an empty file gives an empty string.
    if (file.bad())
        throw DataFileError(path, 0, "cannot be read to its end");
    return contents.str();
}

void ReplaceFile(const std::string& path, const std::string& contents)
{
    const std::string temporary = path + ".tmp";
    {
        errno = 0;
        // trunc empties any .tmp left by an earlier failed run.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (file) {
            file.write(contents.data(), static_cast<std::streamsize>(contents.size()));
            // Flushing before the check makes buffered write errors show here rather than at
            // close.
            file.flush();
        }
        if (!file) {
            const int cause = errno;
            file.close();
            std::error_code ignored;
            // The partial temporary is removed so that it does not linger beside the file.
            std::filesystem::remove(temporary, ignored);
            throw DataFileError(path, 0,
                                std::string("cannot be written (") + std::strerror(cause ? cause : EIO) + ")");
        }
    }
    std::error_code error;
    // Until the rename succeeds, the old file at path stays as it was.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw DataFileError(path, 0, "cannot be replaced (" + error.message() + ")");
    }
}

}  // namespace tallowmere
