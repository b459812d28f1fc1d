#include "config/home_folder.h"

#include <cstring>
#include <filesystem>

#include "config/configuration_file.h"
#include "base/errors.h"
#include "base/files.h"

namespace tallowmere {

namespace fs = std::filesystem;

namespace {

std::string nonEmptyVariable(const EnvironmentLookup& environment, const std::string& name)
{
    return environment(name).value_or(std::string());
}

// A home that does not exist, or holds nothing yet but the lock of the program
// that is about to seed it.
bool isFreshHome(const fs::path& home)
{
    std::error_code error;
    if (!fs::exists(home, error))
        return true;
    if (!fs::is_directory(home, error))
        return false;
    for (const fs::directory_entry& entry : fs::directory_iterator(home, error)) {
        if (entry.path().filename().string().rfind(kLockFileName, 0) != 0)
            return false;
    }
    return !error;
}

std::string shippedText(const std::string& defaultsDirectory, const char* name)
{
    std::error_code error;
    const fs::path shipped = fs::path(defaultsDirectory) / name;
    if (!defaultsDirectory.empty() && fs::is_regular_file(shipped, error))
        return LoadDataFile(shipped.string());
    if (std::strcmp(name, "funds.cfg") == 0)
        return ConfigurationText(ShippedConfiguration());
    if (std::strcmp(name, "optional.act") == 0)
        return OptionalActHeader();
    return {};
}

bool isKnownWithoutShippedFile(const char* name)
{
    return std::strcmp(name, "funds.cfg") == 0 || std::strcmp(name, "optional.act") == 0;
}

}  // namespace

std::string ResolveDataHome(const std::string& given, const EnvironmentLookup& environment)
{
    std::string home = given;
    if (home.empty())
        home = nonEmptyVariable(environment, "TALLOWMERE_HOME");
    if (home.empty()) {
        // Relative values of XDG_DATA_HOME are to be ignored.
        const std::string dataHome = nonEmptyVariable(environment, "XDG_DATA_HOME");
        if (!dataHome.empty() && dataHome.front() == '/')
            home = dataHome + "/tallowmere";
    }
    if (home.empty()) {
        const std::string userHome = nonEmptyVariable(environment, "HOME");
        if (!userHome.empty())
            home = userHome + "/.local/share/tallowmere";
    }
    if (home.empty())
        throw CommandError("There is no data home: start funds with --home DIR or set TALLOWMERE_HOME.");
    std::error_code error;
    fs::path path = fs::absolute(home, error).lexically_normal();
    if (error)
        path = fs::path(home).lexically_normal();
    std::string text = path.string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

std::string ShippedDefaultsDirectory(const std::string& executableDirectory)
{
    if (executableDirectory.empty())
        return {};
    return (fs::path(executableDirectory) / ".." / "share" / "tallowmere").lexically_normal().string();
}

bool SeedDataHome(const std::string& home, const std::string& defaultsDirectory)
{
    const fs::path homePath(home);
    const fs::path staging = homePath / kSeedingFolder;
    std::error_code error;
    const bool unfinished = fs::is_directory(staging, error);
    if (!unfinished && !isFreshHome(homePath))
        return false;
    fs::create_directories(homePath, error);
    if (error)
        throw DataFileError(home, 0, "cannot be created as the data home (" + error.message() + ")");

    // Every file is written whole in the seeding folder first and then renamed
    // into the home, so a start that is cut short never leaves half a
    // configuration behind; the folder stays as the mark of an unfinished
    // seeding until PrepareDataHome has the demonstration portfolio in place.
    fs::remove_all(staging, error);
    fs::create_directory(staging, error);
    if (error)
        throw DataFileError(staging.string(), 0, "cannot be created to seed the data home (" + error.message() + ")");
    for (const char* name : kShippedFiles) {
        const fs::path target = homePath / name;
        if (fs::exists(target, error))
            continue;
        const std::string text = shippedText(defaultsDirectory, name);
        if (text.empty() && !isKnownWithoutShippedFile(name))
            continue;
        const std::string staged = (staging / name).string();
        RewriteDataFile(staged, text);
        fs::rename(staged, target, error);
        if (error)
            throw DataFileError(target.string(), 0, "cannot be created (" + error.message() + ")");
    }
    SyncDirectory(home);
    return true;
}

std::string OptionalActHeader()
{
    // Two reserved numbers, 10 wide with 6 decimals and 6 wide, written as 0.
    return "  0.000000     0\r\n";
}

}  // namespace tallowmere
