// The menu entry that iconbuilder makes for funds, the way a Linux desktop
// keeps one for a user (the freedesktop.org desktop-entry and menu
// standards, as xdg-desktop-menu writes them):
//
//   $XDG_DATA_HOME/applications/tallowmere-funds.desktop          the entry
//   $XDG_DATA_HOME/desktop-directories/tallowmere-tallowmere.directory
//                                                               the folder "Tallowmere"
//   $XDG_CONFIG_HOME/menus/applications-merged/tallowmere-tallowmere.menu
//                                                               the entry in that folder
//   $XDG_DATA_HOME/icons/hicolor/<n>x<n>/apps/tallowmere-funds.png  the icon
//
// Plain C++: the program's window only shows what this writes.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmere::iconbuilder {

inline constexpr const char* kDemonstrationArgument = "my%demo";
inline constexpr const char* kDemonstrationAction = "demo";
inline constexpr const char* kDemonstrationActionName = "Open the demonstration portfolio";
inline constexpr const char* kEntryName = "tallowmere-funds";
inline constexpr const char* kMenuFolderName = "Tallowmere";

// A file that could not be written: `file` names it, what() says why.
class MenuEntryError : public std::runtime_error {
public:
    MenuEntryError(std::string file, const std::string& reason)
        : std::runtime_error(file + ": " + reason)
        , m_file(std::move(file))
    {
    }
    const std::string& file() const { return m_file; }

private:
    std::string m_file;
};

struct XdgFolders {
    std::string dataHome;    // $XDG_DATA_HOME, else $HOME/.local/share
    std::string configHome;  // $XDG_CONFIG_HOME, else $HOME/.config
};

// The folders from the environment as given (each value, or nothing when the
// variable is not set). A value that is not an absolute path counts as unset,
// as the freedesktop.org base-directory rules ask.
XdgFolders ChooseXdgFolders(const std::optional<std::string>& dataHome, const std::optional<std::string>& configHome,
                            const std::optional<std::string>& home);

// The funds program of the installation folder: "DIR/funds", one "/" between.
std::string FundsProgramPath(std::string_view installationFolder);

// One argument of an Exec line: quoted when it holds a blank or another
// reserved character, with the escapes of quoted arguments, then a "%" doubled
// (field codes) and every backslash doubled (string values).
std::string ExecArgument(std::string_view argument);

// The texts of the three files. The entry starts funds on the user's own data;
// with `demonstration` it also offers the demonstration portfolio as a desktop
// action of the same entry ("Open the demonstration portfolio").
std::string DesktopEntryText(const std::string& fundsProgram, bool demonstration);
std::string DirectoryEntryText();
std::string MergedMenuText();

struct MenuEntryFiles {
    std::string desktopEntry;
    std::string directoryEntry;
    std::string mergedMenu;
    std::string icon;
};
MenuEntryFiles MenuEntryPaths(const XdgFolders& folders, int iconSize);

// Writes the four files (each replaced whole, so a rerun leaves the same files
// and nothing more) and returns their paths in the order written. `iconPng` is
// a square PNG image of `iconSize` pixels. A folder or file that cannot be
// made throws MenuEntryError naming it; the files written before it stay.
std::vector<std::string> WriteMenuEntry(const XdgFolders& folders, const std::string& fundsProgram,
                                        bool demonstration, std::string_view iconPng, int iconSize);

// What iconbuilder was asked on its command line. `help`, `version` and
// `valid` are answered before anything is written (StandardOptionsExit).
struct Request {
    std::string installationFolder;
    bool demonstration = false;
    bool start = true;
    bool help = false;
    bool version = false;
    bool valid = true;
    std::string problem;  // why the line does not read
};
// `arguments` without the program's name. A missing folder, an unknown option
// or a third word make the line invalid.
Request ParseArguments(const std::vector<std::string>& arguments);

}  // namespace tallowmere::iconbuilder
