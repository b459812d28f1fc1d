#include "config/work_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/display_list.h"
#include "base/context.h"
#include "base/errors.h"
#include "base/screen_text.h"
#include "base/timing.h"

namespace tallowmere {

namespace {

std::string causeText()
{
    return std::string(" (") + std::strerror(errno ? errno : EIO) + ")";
}

std::string withoutFinalSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

}  // namespace

void CheckDirectory(Context& ctx, const std::string& path, int& status)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return;
    ctx.ports.screen.bringToTop();
    ClearScreen(ctx);
    Beep(ctx);
    Beep(ctx);
    ShowIcon(ctx, 50, 200, IconKind::Exclamation);
    if (status == 0) {
        ShowText(ctx, "Directory " + path + " not found.", 100, 200, 2);
        status = 9;
    }
}

void LocateWorkFile(Context& ctx)
{
    const std::string home = ctx.config.programDirectory;
    std::string temp = ctx.ports.systemInfo.environment("TEMP").value_or(std::string());
    {
        // The value goes through a file in the home, which proves that the home
        // can be written before anything else is.
        WorkFile probe(home + "/work.fil");
        probe.writeLine(temp);
        std::getline(probe.reader(), temp);
        if (!temp.empty() && temp.back() == '\r')
            temp.pop_back();
    }
    std::string found;
    int status = 0;
    if (!temp.empty()) {
        CheckDirectory(ctx, temp, status);
        if (status == 0)
            found = temp;
    }
    if (found.empty()) {
        const std::string tmp = ctx.ports.systemInfo.environment("TMP").value_or(std::string());
        status = 0;
        if (!tmp.empty()) {
            CheckDirectory(ctx, tmp, status);
            if (status == 0)
                found = tmp;
        }
    }
    ctx.config.workFilePath = withoutFinalSlash(found.empty() ? home : found) + "/work.fil";
}

WorkFile::WorkFile(std::string path)
    : m_path(std::move(path))
{
    errno = 0;
    m_out.open(m_path, std::ios::binary | std::ios::trunc);
    if (!m_out)
        throw DataFileError(m_path, 0, "cannot be created" + causeText());
}

WorkFile::~WorkFile()
{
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
