/*
 * Locates the scratch file and manages one use of it. LocateWorkFile writes TEMP's value through a
 * WorkFile in the home and reads it back, which proves the home can be written. It then takes the
 * first of TEMP's and TMP's folders that exists, or else the home. A WorkFile must be written
 * first and read after: reader() closes the writer, so a later write fails checkWritten and
 * throws. The destructor erases the file in either case.
 */
#include "config/work_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/errors.h"

namespace tallowmere {

namespace {

std::string causeText()
{
    // A zero errno is reported as EIO.
    return std::string(" (") + std::strerror(errno ? errno : EIO) + ")";
}

std::string withoutFinalSlash(std::string path)
{
    // "/tmp/" becomes "/tmp", so appending "/work.fil" never doubles the slash; "/" alone is kept.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

}  // namespace

WorkFileLocation LocateWorkFile(const std::string& home, const std::optional<std::string>& temp,
                                const std::optional<std::string>& tmp)
{
    std::string tempFolder = temp.value_or(std::string());
    {
        // The value goes through a file in the home, which proves that the home
        // can be written before anything else is.
        WorkFile probe(home + "/work.fil");
        probe.writeLine(tempFolder);
        std::getline(probe.reader(), tempFolder);
        // writeLine ends lines with CR LF, so an empty TEMP comes back as "\r" and is reduced to
        // "".
        if (!tempFolder.empty() && tempFolder.back() == '\r')
            tempFolder.pop_back();
    }
    WorkFileLocation location;
    std::string found;
    // With TEMP=/nope and TMP=/tmp, missingFolders holds "/nope" and the path becomes
    // "/tmp/work.fil"; an unset or empty value is skipped silently.
    for (const std::string& folder : {tempFolder, tmp.value_or(std::string())}) {
        if (folder.empty())
            continue;
        std::error_code error;
        if (std::filesystem::is_directory(folder, error)) {
            found = folder;
            break;
        }
        location.missingFolders.push_back(folder);
    }
    location.path = withoutFinalSlash(found.empty() ? home : found) + "/work.fil";
    return location;
}

WorkFile::WorkFile(std::string path)
    : m_path(std::move(path))
{
    errno = 0;
    // An existing file at the path is truncated, not appended to.
    m_out.open(m_path, std::ios::binary | std::ios::trunc);
    if (!m_out)
        throw DataFileError(m_path, 0, "cannot be created" + causeText());
}

WorkFile::~WorkFile()
{
    // Both streams are closed before removal, and removal errors are ignored so the destructor
    // never throws.
    m_out.close();
    m_in.close();
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
}

void WorkFile::writeLine(std::string_view line)
{
    m_out.write(line.data(), static_cast<std::streamsize>(line.size()));
    m_out.write("\r\n", 2);
    checkWritten();
}

void WorkFile::copyFrom(const std::string& source)
{
    errno = 0;
    std::ifstream input(source, std::ios::binary);
    if (!input)
        throw DataFileError(source, 0, "cannot be read" + causeText());
    // An empty source copies nothing; operator<< would mark that a failure.
    if (input.peek() != std::ifstream::traits_type::eof())
        m_out << input.rdbuf();
    if (input.bad())
        throw DataFileError(source, 0, "cannot be read to its end");
    checkWritten();
}

std::istream& WorkFile::reader()
{
    // Only the first call ends the writing; later calls just reopen the file from its start.
    if (m_out.is_open()) {
        m_out.flush();
        checkWritten();
        m_out.close();
    }
    m_in.close();
    errno = 0;
    m_in.open(m_path, std::ios::binary);
    if (!m_in)
        throw DataFileError(m_path, 0, "cannot be read back" + causeText());
    return m_in;
}

void WorkFile::checkWritten()
{
    if (!m_out)
        throw DataFileError(m_path, 0, "cannot be written" + causeText());
}

}  // namespace tallowmere
