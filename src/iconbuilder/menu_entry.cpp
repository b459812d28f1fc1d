/*
 * Builds and writes the four files that put funds into the desktop application menu: the icon, the
 * folder's directory entry, the merged menu and the desktop entry. MenuEntryPaths places them
 * under the XDG folders that ChooseXdgFolders picks. WriteMenuEntry writes them in turn, each
 * replaced whole through a temporary file. The first failure throws MenuEntryError and leaves the
 * files already written in place. ParseArguments reads the command line into a Request.
 */
#include "iconbuilder/menu_entry.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace tallowmere::iconbuilder {

namespace {

// Any of these characters makes ExecArgument put the whole argument in double quotes.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";

// Only an absolute path is kept. An unset, empty or relative value such as "data/x" gives an empty
// string, which the caller replaces with a default under the home folder.
std::string usableFolder(const std::optional<std::string>& value)
{
    if (!value || value->empty() || value->front() != '/')
        return std::string();
    return *value;
}

// The escapes of a string value: a backslash doubled, control characters named.
std::string stringValue(std::string_view text)
{
    // All other characters pass unchanged, so "a\b" becomes "a\\b" and a newline becomes the two
    // characters "\n".
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\r':
            escaped += "\\r";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

void makeFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The is_directory check turns a path that exists but is no folder into the message "is not a
    // folder" when no error code was set.
    if (error || !std::filesystem::is_directory(folder))
        throw MenuEntryError(folder.string(), error ? error.message() : std::string("is not a folder"));
}

// Replaced whole through a temporary file beside it, so that a menu never
// reads half an entry.
void writeWhole(const std::string& path, std::string_view contents)
{
    makeFolder(std::filesystem::path(path).parent_path());
    // The temporary is opened with trunc, so a leftover from an earlier run is overwritten.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file)
            throw MenuEntryError(path, std::strerror(errno ? errno : EACCES));
        file.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        // Flushing before the check makes a failed buffered write visible here. The temporary is
        // then removed so that none is left beside the target.
        file.flush();
        if (!file) {
            std::remove(temporary.c_str());
            throw MenuEntryError(path, "could not be written");
        }
    }
    std::error_code error;
    // The rename replaces the target in one step. On failure the temporary is removed and the old
    // target stays as it was.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::remove(temporary.c_str());
        throw MenuEntryError(path, error.message());
    }
}

}  // namespace

XdgFolders ChooseXdgFolders(const std::optional<std::string>& dataHome, const std::optional<std::string>& configHome,
                            const std::optional<std::string>& home)
{
    // With HOME unset too, the defaults become "/.local/share" and "/.config".
    const std::string homeFolder = home.value_or(std::string());
    XdgFolders folders;
    folders.dataHome = usableFolder(dataHome);
    if (folders.dataHome.empty())
        folders.dataHome = homeFolder + "/.local/share";
    folders.configHome = usableFolder(configHome);
    if (folders.configHome.empty())
        folders.configHome = homeFolder + "/.config";
    return folders;
}

std::string FundsProgramPath(std::string_view installationFolder)
{
    std::string folder(installationFolder);
    // Trailing slashes are dropped: "/opt/t//" gives "/opt/t/funds". The loop stops at one
    // character, so "/" and "///" both give "/funds".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder == "/")
        return "/funds";
    return folder + "/funds";
}

std::string ExecArgument(std::string_view argument)
{
    std::string quoted;
    if (argument.empty() || argument.find_first_of(kReserved) != std::string_view::npos) {
        quoted += '"';
        for (char c : argument) {
            if (c == '"' || c == '`' || c == '$' || c == '\\')
                quoted += '\\';
            quoted += c;
        }
        quoted += '"';
    } else {
        quoted = argument;
    }
    std::string withFieldCodes;
    for (char c : quoted) {
        withFieldCodes += c;
        if (c == '%')
            withFieldCodes += '%';
    }
    return stringValue(withFieldCodes);
}

std::string DesktopEntryText(const std::string& fundsProgram, bool demonstration)
{
    // Computed once and reused for the demonstration action's command.
    const std::string exec = ExecArgument(fundsProgram);
    std::string text = std::string("[Desktop Entry]\n"
                                   "Type=Application\n"
                                   "Version=1.4\n"
                                   "Name=Tallowmere\n"
                                   "GenericName=Investment records\n"
                                   "Comment=Keeps the records of your investment portfolios\n"
                                   "Exec=")
        + exec + "\n" + "Icon=" + kEntryName + "\n"
        + "Terminal=false\n"
          "Categories=Office;Finance;\n"
          "Keywords=investments;portfolio;mutual funds;stocks;bonds;capital gains;\n";
    // The demonstration is offered beside the user's data, never in its place:
    // the entry itself keeps starting funds on the user's portfolios.
    if (demonstration) {
        // Appended before the new group header so that the Actions key stays in the [Desktop
        // Entry] group. The action runs the same program followed by the demonstration argument,
        // escaped by the same rule.
        text += std::string("Actions=") + kDemonstrationAction + ";\n"
            + "\n"
              "[Desktop Action "
            + kDemonstrationAction + "]\n" + "Name=" + kDemonstrationActionName + "\n" + "Exec=" + exec + " "
            + ExecArgument(kDemonstrationArgument) + "\n";
    }
    return text;
}

std::string DirectoryEntryText()
{
    // The menu folder uses the same icon name as the entry, so one icon file serves both.
    return std::string("[Desktop Entry]\n"
                       "Type=Directory\n"
                       "Version=1.4\n"
                       "Name=")
        + kMenuFolderName + "\n" + "Icon=" + kEntryName + "\n";
}

std::string MergedMenuText()
{
    // The desktops' menu readers take the file by its <Menu> root; none of
    // them fetches or checks a document type.
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<Menu>\n"
                       "    <Name>Applications</Name>\n"
                       "    <Menu>\n"
                       "        <Name>tallowmere-tallowmere</Name>\n"
                       "        <Directory>tallowmere-tallowmere.directory</Directory>\n"
                       "        <Include>\n"
                       "            <Filename>")
        + kEntryName
        + ".desktop</Filename>\n"
          "        </Include>\n"
          "    </Menu>\n"
          "</Menu>\n";
}

MenuEntryFiles MenuEntryPaths(const XdgFolders& folders, int iconSize)
{
    // The icon's folder is named by its pixel width: 64 gives hicolor/64x64/apps.
    const std::string size = std::to_string(iconSize);
    MenuEntryFiles files;
    files.desktopEntry = folders.dataHome + "/applications/" + kEntryName + ".desktop";
    files.directoryEntry = folders.dataHome + "/desktop-directories/tallowmere-tallowmere.directory";
    files.mergedMenu = folders.configHome + "/menus/applications-merged/tallowmere-tallowmere.menu";
    files.icon = folders.dataHome + "/icons/hicolor/" + size + "x" + size + "/apps/" + kEntryName + ".png";
    return files;
}

std::vector<std::string> WriteMenuEntry(const XdgFolders& folders, const std::string& fundsProgram,
                                        bool demonstration, std::string_view iconPng, int iconSize)
{
    // The list of paths is returned only when all four writes succeed. After a throw, the caller
    // has only the exception.
    const MenuEntryFiles files = MenuEntryPaths(folders, iconSize);
    std::vector<std::string> written;
    // The icon and the folder first: the entry that names them comes last.
    writeWhole(files.icon, iconPng);
    written.push_back(files.icon);
    writeWhole(files.directoryEntry, DirectoryEntryText());
    written.push_back(files.directoryEntry);
    writeWhole(files.mergedMenu, MergedMenuText());
    written.push_back(files.mergedMenu);
    writeWhole(files.desktopEntry, DesktopEntryText(fundsProgram, demonstration));
    written.push_back(files.desktopEntry);
    return written;
}

Request ParseArguments(const std::vector<std::string>& arguments)
{
    Request request;
    // Only the first problem is kept as the message, but every refusal leaves the request invalid.
    const auto refuse = [&request](const std::string& problem) {
        if (request.valid)
            request.problem = problem;
        request.valid = false;
    };
    std::vector<std::string> positional;
    // Options may stand anywhere among the words. Every word that is not an option counts as
    // positional.
    for (const std::string& argument : arguments) {
        if (argument == "--no-start")
            request.start = false;
        else if (argument == "--help" || argument == "-h")
            request.help = true;
        else if (argument == "--version")
            request.version = true;
        else if (argument.size() > 1 && argument.front() == '-')
            // Never taken for the folder: "--help/funds" in a menu entry starts nothing.
            refuse("unknown option " + argument);
        else
            positional.push_back(argument);
    }
    // An empty first word counts as missing. Three words such as "a my%demo x" are refused as "too
    // many arguments: x".
    if (positional.empty() || positional.front().empty())
        refuse("the installation folder is missing");
    else if (positional.size() > 2)
        refuse("too many arguments: " + positional[2]);
    // The folder is set even when the request is refused, as long as a first word exists.
    if (!positional.empty())
        request.installationFolder = positional[0];
    // Any other second word means no demonstration.
    request.demonstration = positional.size() > 1 && positional[1] == kDemonstrationArgument;
    return request;
}

}  // namespace tallowmere::iconbuilder
