/*
 * Reads the machine's figures from files and system calls. Files are read whole, split into lines
 * and then into blank- or tab-separated words. Meminfo lines give the memory figures, and
 * mountinfo lines give the mount holding a path, which PosixFileSystem joins with statvfs sizes. A
 * file that cannot be read gives empty text, so the parsers return defaults or nothing rather than
 * failing.
 */
#include "platform/posix/posix_system_info.h"

#include <sys/statvfs.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace tallowmere {

namespace {

std::string fileText(const char* path)
{
    // An unopened file streams nothing, so the result is an empty string.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> found;
    std::size_t position = 0;
    while (position < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", position);
        if (start == std::string_view::npos)
            break;
        // A word ends at the next blank or tab or at the line's end; scanning resumes there, so
        // runs of separators give no empty words.
        std::size_t end = line.find_first_of(" \t", start);
        if (end == std::string_view::npos)
            end = line.size();
        found.push_back(line.substr(start, end - start));
        position = end;
    }
    return found;
}

// mountinfo writes a blank, a tab, a line end and a backslash in mount points
// as three octal digits after a backslash.
std::string unescaped(std::string_view text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Needs the backslash and three more characters: "\040" gives 0*64 + 4*8 + 0 = 32, a
        // blank. A backslash without three octal digits after it is copied unchanged.
        if (text[i] == '\\' && text.size() - i >= 4) {
            const std::string_view digits = text.substr(i + 1, 3);
            if (digits.find_first_not_of("01234567") == std::string_view::npos) {
                plain += static_cast<char>((digits[0] - '0') * 64 + (digits[1] - '0') * 8 + (digits[2] - '0'));
                i += 3;
                continue;
            }
        }
        plain += text[i];
    }
    return plain;
}

// "/" holds everything; "/home" holds "/home" and "/home/ann", not "/homework".
bool holds(const std::string& mountPoint, const std::string& path)
{
    if (mountPoint == "/")
        return !path.empty() && path.front() == '/';
    if (!path.starts_with(mountPoint))
        return false;
    // For "/home" and "/home/ann" the character at index 5 is '/', so true; "/homework" has 'w'
    // there.
    return path.size() == mountPoint.size() || path[mountPoint.size()] == '/';
}

}  // namespace

std::string PosixOperatingSystem()
{
    std::istringstream release(fileText("/etc/os-release"));
    std::string line;
    while (std::getline(release, line)) {
        if (!line.starts_with("PRETTY_NAME="))
            continue;
        // 12 is the length of "PRETTY_NAME="; a value wrapped in matching quotes loses them, and
        // an empty value lets the search go on to later lines.
        std::string value = line.substr(12);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        if (!value.empty())
            return value;
    }
    struct utsname names {};
    if (uname(&names) == 0)
        return names.sysname;
    return "unknown";
}

std::string PosixKernel()
{
    struct utsname names {};
    if (uname(&names) != 0)
        return "unknown";
    return std::string(names.sysname) + " " + names.release;
}

MemoryFigures ParseMemoryInformation(std::string_view meminfo)
{
    MemoryFigures figures;
    std::size_t position = 0;
    while (position < meminfo.size()) {
        std::size_t end = meminfo.find('\n', position);
        if (end == std::string_view::npos)
            end = meminfo.size();
        const std::vector<std::string_view> parts = words(meminfo.substr(position, end - position));
        // Skips the newline; a last line without one ends at the end of the text.
        position = end + 1;
        if (parts.size() < 2)
            continue;
        const std::string number(parts[1]);
        char* stop = nullptr;
        const unsigned long long kilobytes = std::strtoull(number.c_str(), &stop, 10);
        // The second word must be a whole decimal number: "MemAvailable: 123 kB" gives 123 * 1024
        // = 125952 bytes.
        if (stop == number.c_str() || *stop != '\0')
            continue;
        if (parts[0] == "MemAvailable:")
            figures.availableBytes = kilobytes * 1024;
        else if (parts[0] == "SwapFree:")
            figures.freeSwapBytes = kilobytes * 1024;
    }
    return figures;
}

MemoryFigures PosixMemory()
{
    return ParseMemoryInformation(fileText("/proc/meminfo"));
}

std::optional<MountEntry> MountHolding(std::string_view mountinfo, const std::string& absolutePath)
{
    std::optional<MountEntry> best;
    std::size_t position = 0;
    while (position < mountinfo.size()) {
        std::size_t end = mountinfo.find('\n', position);
        if (end == std::string_view::npos)
            end = mountinfo.size();
        const std::vector<std::string_view> parts = words(mountinfo.substr(position, end - position));
        position = end + 1;
        // id, parent, device, root, mount point, options, optional fields,
        // "-", type, source, super-block options.
        std::size_t separator = 6;
        // The first six fields are fixed, but the optional fields vary in number, so the type is
        // found as the word after "-".
        while (separator < parts.size() && parts[separator] != "-")
            ++separator;
        if (parts.size() < 5 || separator + 1 >= parts.size())
            continue;
        MountEntry entry{unescaped(parts[4]), std::string(parts[separator + 1])};
        if (!holds(entry.mountPoint, absolutePath))
            continue;
        // With >=, a later mount of the same length replaces the earlier one, which it hides.
        if (!best || entry.mountPoint.size() >= best->mountPoint.size())
            best = std::move(entry);
    }
    return best;
}

std::optional<FileSystem> PosixFileSystem(const std::string& path)
{
    std::error_code error;
    // Fails for a path that does not exist, and resolves links so the path compares with mount
    // points.
    const std::filesystem::path canonical = std::filesystem::canonical(path, error);
    if (error)
        return std::nullopt;
    struct statvfs figures {};
    if (statvfs(canonical.c_str(), &figures) != 0)
        return std::nullopt;
    const std::optional<MountEntry> mount = MountHolding(fileText("/proc/self/mountinfo"), canonical.string());
    FileSystem found;
    // When no mountinfo line matches, the mount point is "/" and the type is empty.
    found.mountPoint = mount ? mount->mountPoint : std::string("/");
    found.type = mount ? mount->type : std::string();
    // Widened to 64 bits before multiplying; free space uses f_bavail, the blocks open to
    // unprivileged users.
    found.totalBytes = static_cast<std::uint64_t>(figures.f_blocks) * figures.f_frsize;
    found.freeBytes = static_cast<std::uint64_t>(figures.f_bavail) * figures.f_frsize;
    return found;
}

}  // namespace tallowmere
