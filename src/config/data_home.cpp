/*
 * Finds the data home and fills a fresh one with the shipped files. PrepareDataHome resolves the
 * home, stores it in ctx.config.programDirectory, and seeds it from the defaults folder derived
 * from the executable's directory. It adds the demonstration portfolio only when that seeding
 * happened. A file that already exists is never replaced: copying skips existing targets, and
 * generated files are opened create-only.
 */
#include "config/data_home.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "accounts/demo_portfolio.h"
#include "config/configuration_file.h"
#include "base/context.h"
#include "base/errors.h"

namespace tallowmere {

namespace fs = std::filesystem;

namespace {

// An unset variable and one set to an empty value both give the empty string, so either case falls
// through to the next source.
std::string nonEmptyVariable(const Context& ctx, const std::string& name)
{
    return ctx.ports.systemInfo.environment(name).value_or(std::string());
}

bool isFreshHome(const fs::path& home)
{
    std::error_code error;
    if (!fs::exists(home, error))
        return true;
    // A path that is a file, or a directory with anything in it, is not fresh and is left
    // untouched.
    return fs::is_directory(home, error) && fs::is_empty(home, error);
}

// Writes a new file; an existing one is left as it is ("x": create only).
void createNewFile(const fs::path& path, const std::string& contents)
{
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    if (!file) {
        // A file that already exists is kept as it is, with no error.
        if (errno == EEXIST)
            return;
        throw DataFileError(path.string(), 0, std::string("cannot be created (") + std::strerror(errno) + ")");
    }
    // The byte count is checked before closing, but fclose still runs on a short write so the
    // handle is released; both failures give the same message.
    const bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    if (std::fclose(file) != 0 || !written)
        throw DataFileError(path.string(), 0, "cannot be written");
}

}  // namespace

std::string ResolveDataHome(const Context& ctx)
{
    std::string home = ctx.config.programDirectory;
    if (home.empty())
        home = nonEmptyVariable(ctx, "TALLOWMERE_HOME");
    if (home.empty()) {
        // Relative values of XDG_DATA_HOME are to be ignored.
        const std::string dataHome = nonEmptyVariable(ctx, "XDG_DATA_HOME");
        // Only an absolute value is used, so a relative one falls through to HOME.
        if (!dataHome.empty() && dataHome.front() == '/')
            home = dataHome + "/tallowmere";
    }
    if (home.empty()) {
        const std::string userHome = nonEmptyVariable(ctx, "HOME");
        if (!userHome.empty())
            home = userHome + "/.local/share/tallowmere";
    }
    if (home.empty())
        throw CommandError("There is no data home: start funds with --home DIR or set TALLOWMERE_HOME.");
    std::error_code error;
    fs::path path = fs::absolute(home, error).lexically_normal();
    // When absolute reports an error, the text is only normalized and may stay relative.
    if (error)
        path = fs::path(home).lexically_normal();
    std::string text = path.string();
    // lexically_normal keeps a trailing separator, so "/data/tallowmere/" becomes
    // "/data/tallowmere" here; "/" alone is kept.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

std::string ShippedDefaultsDirectory(const std::string& executableDirectory)
{
    if (executableDirectory.empty())
        return {};
    // An executable directory of "/usr/local/bin" gives "/usr/local/share/tallowmere"; an empty
    // one gives an empty path.
    return (fs::path(executableDirectory) / ".." / "share" / "tallowmere").lexically_normal().string();
}

bool SeedDataHome(const std::string& home, const std::string& defaultsDirectory)
{
    const fs::path homePath(home);
    if (!isFreshHome(homePath))
        return false;
    std::error_code error;
    fs::create_directories(homePath, error);
    if (error)
        throw DataFileError(home, 0, "cannot be created as the data home (" + error.message() + ")");
    // A shipped copy is preferred; without one, only funds.cfg and optional.act are generated, and
    // manual_f.doc is left out.
    for (const char* name : kShippedFiles) {
        const fs::path shipped = fs::path(defaultsDirectory) / name;
        const fs::path target = homePath / name;
        if (!defaultsDirectory.empty() && fs::is_regular_file(shipped, error)) {
            // skip_existing keeps a target already in the home.
            fs::copy_file(shipped, target, fs::copy_options::skip_existing, error);
            if (error)
                throw DataFileError(target.string(), 0, "cannot be copied from " + shipped.string() + " ("
                                                             + error.message() + ")");
        } else if (std::strcmp(name, "funds.cfg") == 0) {
            createNewFile(target, ConfigurationText(ShippedConfiguration()));
        } else if (std::strcmp(name, "optional.act") == 0) {
            createNewFile(target, OptionalActHeader());
        }
    }
    return true;
}

void PrepareDataHome(Context& ctx)
{
    ctx.config.programDirectory = ResolveDataHome(ctx);
    // The portfolio is added only to a home seeded by this start, never to one already in use.
    if (SeedDataHome(ctx.config.programDirectory, ShippedDefaultsDirectory(ctx.shell.executableDirectory)))
        SeedDemonstrationPortfolio(ctx);
}

std::string OptionalActHeader()
{
    // Two reserved numbers, 10 wide with 6 decimals and 6 wide, written as 0.
    return "  0.000000     0\r\n";
}

}  // namespace tallowmere
