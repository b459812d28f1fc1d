/*
 * Exercises iconbuilder's menu-entry code at three levels: the helpers for quoting, argument
 * parsing, XDG folders and the program path; WriteMenuEntry against a fresh data and config tree;
 * and the built program started through a shell with those folders in its environment. The
 * external desktop-file-validate tool checks the written files. The local helpers execLine and
 * entryGroups parse them back so that single keys can be compared. The MenuEntry fixture gives
 * each test its own root, so reruns and failures can be compared file by file.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "iconbuilder/menu_entry.h"
#include "support/fresh_directory.h"

namespace tallowmere::iconbuilder {
namespace {

using tallowmere::testing::FreshDirectory;
using tallowmere::testing::ReadFile;
using tallowmere::testing::WriteFile;

// Arbitrary bytes, some of them not text, written as the icon; the tests only compare the icon
// file with them byte for byte.
const std::string kIcon = "\x89PNG\r\n\x1a\nnot really an image";

// status stays -1 when popen fails or the command did not end with a normal exit.
struct CommandResult {
    int status = -1;
    std::string output;
};

// Runs a shell command line; standard error goes with standard output.
CommandResult run(const std::string& command)
{
    CommandResult result;
    // Appending 2>&1 puts a validator's complaints into output, where the failing checks print
    // them.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[512];
    // fgets returns at most 511 characters at a time; a longer line arrives in several pieces, all
    // appended.
    while (fgets(buffer, sizeof buffer, pipe))
        result.output += buffer;
    const int status = pclose(pipe);
    // pclose gives a wait status; only a normal exit yields the command's code, and a death by
    // signal gives -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Wraps text in single quotes for the shell; each embedded quote becomes '\'' (close, escaped
// quote, reopen), so it's becomes 'it'\''s'.
std::string quoted(const std::string& text)
{
    std::string result = "'";
    for (char c : text) {
        if (c == '\'')
            result += "'\\''";
        else
            result += c;
    }
    return result + "'";
}

// Every file below a folder with its content: what a rerun must leave alike.
std::map<std::string, std::string> filesBelow(const std::string& folder)
{
    std::map<std::string, std::string> files;
    // Keyed by full path, so comparing two maps catches added, removed or changed files; folders
    // themselves are not recorded.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[entry.path().string()] = ReadFile(entry.path().string());
    }
    return files;
}

std::string execLine(const std::string& entry)
{
    // Matching from the preceding newline finds only a key named exactly Exec at a line start, and
    // the first such line belongs to the main group, which comes before any action group.
    const std::size_t start = entry.find("\nExec=");
    if (start == std::string::npos)
        return std::string();
    // From just past that newline up to the next one. If no newline follows, npos minus the
    // offsets still exceeds the rest, and substr takes everything to the end.
    return entry.substr(start + 1, entry.find('\n', start + 1) - start - 1);
}

// The keys of each group of a desktop entry, by group name.
std::map<std::string, std::map<std::string, std::string>> entryGroups(const std::string& text)
{
    std::map<std::string, std::map<std::string, std::string>> groups;
    std::string group;
    std::istringstream lines(text);
    // Only the first '=' splits, so values may hold '='; a repeated key keeps its last value, and
    // lines without '=', such as blank lines, are dropped.
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("[") && line.ends_with("]"))
            group = line.substr(1, line.size() - 2);
        else if (const std::size_t equals = line.find('='); equals != std::string::npos)
            groups[group][line.substr(0, equals)] = line.substr(equals + 1);
    }
    return groups;
}

TEST(ExecArgument, QuotesAndEscapesOnlyWhatTheEntryFormatReserves)
{
    struct Case {
        const char* argument;
        const char* written;
    };
    // The cases show that a percent sign is always doubled. Quotes are added for a blank, double
    // quote, backslash, dollar, single quote or an empty argument. Inside quotes, a double quote,
    // backslash or dollar gets a backslash, and each backslash is doubled again, so one backslash
    // becomes four.
    const std::vector<Case> cases{
        {"/opt/tallowmere/bin/funds", "/opt/tallowmere/bin/funds"},
        {"/opt/my apps/funds", "\"/opt/my apps/funds\""},
        {"my%demo", "my%%demo"},
        {"/home/ann/100% sure/funds", "\"/home/ann/100%% sure/funds\""},
        {"/opt/a\"b/funds", "\"/opt/a\\\\\"b/funds\""},
        {"/opt/a\\b/funds", "\"/opt/a\\\\\\\\b/funds\""},
        {"/opt/$HOME/funds", "\"/opt/\\\\$HOME/funds\""},
        {"/opt/it's/funds", "\"/opt/it's/funds\""},
        {"", "\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(ExecArgument(c.argument), c.written);
    }
}

// --no-start clears start, and my%demo sets demonstration only in that exact letter case. A third
// word, an unknown option or a missing folder makes the request invalid, yet the fields the parse
// reached are still filled in.
TEST(Arguments, TakeTheFolderTheDemonstrationAndNoStart)
{
    struct Case {
        std::vector<std::string> arguments;
        bool valid;
        std::string folder;
        bool demonstration;
        bool start;
    };
    const std::vector<Case> cases{
        {{"/opt/t/"}, true, "/opt/t/", false, true},
        {{"/opt/t", "my%demo"}, true, "/opt/t", true, true},
        {{"/opt/t", "MY%DEMO"}, true, "/opt/t", false, true},
        {{"--no-start", "/opt/t", "my%demo"}, true, "/opt/t", true, false},
        {{}, false, "", false, true},
        {{"--no-start"}, false, "", false, false},
        // An option is never taken for the folder (it made "--help/funds" entries).
        {{"--help"}, false, "", false, true},
        {{"--bogus", "/opt/t"}, false, "/opt/t", false, true},
        {{"/opt/t", "my%demo", "more"}, false, "/opt/t", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const Request request = ParseArguments(c.arguments);
        EXPECT_EQ(request.valid, c.valid) << request.problem;
        // problem is empty exactly when the request is valid: every rejection carries a message.
        EXPECT_EQ(request.problem.empty(), c.valid);
        EXPECT_EQ(request.installationFolder, c.folder);
        EXPECT_EQ(request.demonstration, c.demonstration);
        EXPECT_EQ(request.start, c.start);
    }
    // --help and --version are reported through their own flags, even though the table shows that
    // --help alone leaves the request invalid.
    EXPECT_TRUE(ParseArguments({"--help"}).help);
    EXPECT_TRUE(ParseArguments({"--version", "/opt/t"}).version);
    // Trailing slashes collapse to one before funds, and the root folder gives /funds without a
    // doubled slash.
    EXPECT_EQ(FundsProgramPath("/opt/t///"), "/opt/t/funds");
    EXPECT_EQ(FundsProgramPath("/"), "/funds");
}

TEST(XdgFolders, FollowTheEnvironmentOrTheHomeFolder)
{
    EXPECT_EQ(ChooseXdgFolders(std::string("/x/data"), std::string("/x/config"), std::string("/home/ann")).dataHome,
              "/x/data");
    // A relative XDG_CONFIG_HOME is ignored like an unset one; both fall back to the usual folders
    // below the home folder.
    const XdgFolders unset = ChooseXdgFolders(std::nullopt, std::string("relative/config"), std::string("/home/ann"));
    EXPECT_EQ(unset.dataHome, "/home/ann/.local/share");
    EXPECT_EQ(unset.configHome, "/home/ann/.config");
}

// Each test gets a fresh root whose data and config subfolders serve as the XDG data and config
// homes.
class MenuEntry : public ::testing::Test {
protected:
    XdgFolders folders() const { return {root / "data", root / "config"}; }

    std::string write(const std::string& funds, bool demonstration)
    {
        // Size 64 selects the 64x64 icon folder; four written paths are expected, one for each
        // file MenuEntryPaths names.
        const auto written = WriteMenuEntry(folders(), funds, demonstration, kIcon, 64);
        EXPECT_EQ(written.size(), 4u);
        // Reads the entry back from the path MenuEntryPaths computes, not from WriteMenuEntry's
        // return value.
        return ReadFile(MenuEntryPaths(folders(), 64).desktopEntry);
    }

    FreshDirectory root;
};

TEST_F(MenuEntry, WritesFilesThatTheDesktopToolsAccept)
{
    write("/opt/tallowmere/bin/funds", false);
    const MenuEntryFiles files = MenuEntryPaths(folders(), 64);
    for (const std::string& file : {files.desktopEntry, files.directoryEntry}) {
        SCOPED_TRACE(file);
        // Needs desktop-file-validate on PATH. A nonzero status or the word error in its output
        // fails the check, while warnings alone pass here.
        const CommandResult check = run("desktop-file-validate " + quoted(file));
        EXPECT_EQ(check.status, 0) << check.output;
        EXPECT_EQ(check.output.find("error"), std::string::npos) << check.output;
    }
    // Entries go under data/applications, the icon under the hicolor theme at the given size, and
    // the menu fragment under config/menus/applications-merged.
    EXPECT_EQ(files.desktopEntry, root / "data/applications/tallowmere-funds.desktop");
    EXPECT_EQ(files.icon, root / "data/icons/hicolor/64x64/apps/tallowmere-funds.png");
    EXPECT_EQ(files.mergedMenu, root / "config/menus/applications-merged/tallowmere-tallowmere.menu");
    EXPECT_EQ(ReadFile(files.icon), kIcon);
    const std::string entry = ReadFile(files.desktopEntry);
    EXPECT_NE(entry.find("\nCategories=Office;Finance;\n"), std::string::npos);
    EXPECT_NE(entry.find("\nIcon=tallowmere-funds\n"), std::string::npos);
    EXPECT_NE(ReadFile(files.directoryEntry).find("\nName=Tallowmere\n"), std::string::npos);
    // The menu folder holds exactly the entry and takes its name from the
    // directory file.
    const std::string menu = ReadFile(files.mergedMenu);
    EXPECT_NE(menu.find("<Directory>tallowmere-tallowmere.directory</Directory>"), std::string::npos);
    EXPECT_NE(menu.find("<Filename>tallowmere-funds.desktop</Filename>"), std::string::npos);
}

TEST_F(MenuEntry, StartsTheUsersDataAndOffersTheDemonstrationAsAnAction)
{
    struct Case {
        const char* name;
        std::string funds;
        bool demonstration;
        std::string exec;
        std::string demonstrationExec;  // empty: no action
    };
    // The blank in the folder forces quotes in both Exec keys, while the demonstration argument's
    // percent sign is doubled as the entry format requires.
    const std::vector<Case> cases{
        {"plain", "/opt/tallowmere/bin/funds", false, "/opt/tallowmere/bin/funds", ""},
        {"demonstration", "/opt/tallowmere/bin/funds", true, "/opt/tallowmere/bin/funds",
         "/opt/tallowmere/bin/funds my%%demo"},
        {"a folder with a blank", "/home/ann/My Programs/funds", true, "\"/home/ann/My Programs/funds\"",
         "\"/home/ann/My Programs/funds\" my%%demo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto groups = entryGroups(write(c.funds, c.demonstration));
        ASSERT_TRUE(groups.contains("Desktop Entry"));
        const auto& entry = groups.at("Desktop Entry");
        EXPECT_EQ(entry.at("Name"), "Tallowmere");
        EXPECT_EQ(entry.at("Exec"), c.exec);
        // Without the demonstration there must be no Actions key and no group besides Desktop
        // Entry.
        if (c.demonstrationExec.empty()) {
            EXPECT_FALSE(entry.contains("Actions"));
            EXPECT_EQ(groups.size(), 1u);
        } else {
            EXPECT_EQ(entry.at("Actions"), "demo;");
            ASSERT_TRUE(groups.contains("Desktop Action demo"));
            const auto& action = groups.at("Desktop Action demo");
            EXPECT_EQ(action.at("Name"), "Open the demonstration portfolio");
            EXPECT_EQ(action.at("Exec"), c.demonstrationExec);
        }
        const CommandResult check = run("desktop-file-validate " + quoted(MenuEntryPaths(folders(), 64).desktopEntry));
        EXPECT_EQ(check.status, 0) << check.output;
        // Stricter than the first test: any output from the validator, warnings included, fails.
        EXPECT_EQ(check.output, "");
    }
}

// The system's own entry (installed with the programs) is the one iconbuilder
// writes with the demonstration, so a user's entry of the same name replaces it
// with nothing lost.
TEST(InstalledEntry, IsTheEntryIconbuilderWritesWithTheDemonstration)
{
    std::string installed = ReadFile(TALLOWMERE_SOURCE_DIR "/share/applications/tallowmere-funds.desktop.in");
    const std::string placeholder = "@FUNDS@";
    const std::string funds = "/usr/bin/funds";
    // The search restarts from the beginning after each replacement. For /usr/bin/funds the
    // quoting leaves the path unchanged, so every placeholder becomes the plain path.
    for (std::size_t at = installed.find(placeholder); at != std::string::npos; at = installed.find(placeholder))
        installed.replace(at, placeholder.size(), ExecArgument(funds));
    EXPECT_EQ(installed, DesktopEntryText(funds, true));
}

TEST_F(MenuEntry, ARerunLeavesTheSameFilesAndNoMore)
{
    write("/home/ann/My Programs/funds", true);
    // Snapshot of every file and its bytes after the first write, compared with the tree after an
    // identical second write.
    const auto first = filesBelow(root.path());
    write("/home/ann/My Programs/funds", true);
    EXPECT_EQ(filesBelow(root.path()), first);
    // Four files, matching the four paths WriteMenuEntry reports.
    EXPECT_EQ(first.size(), 4u);
}

TEST_F(MenuEntry, AFolderThatCannotBeMadeIsNamed)
{
    // A plain file where the data folder should be: no user, root included,
    // can make folders below it.
    WriteFile(root / "data", "not a folder");
    try {
        WriteMenuEntry(folders(), "/opt/t/funds", false, kIcon, 64);
        FAIL() << "no error";
    } catch (const MenuEntryError& error) {
        // The reported file lies under the blocked data path, and what() must quote that same
        // path.
        EXPECT_TRUE(error.file().starts_with(root / "data")) << error.file();
        EXPECT_NE(std::string(error.what()).find(error.file()), std::string::npos);
    }
}

// The program as the installation starts it, against temporary XDG folders.
class IconbuilderProgram : public ::testing::Test {
protected:
    CommandResult start(const std::string& arguments, const std::string& dataHome)
    {
        // env changes only the listed variables. Qt's offscreen platform needs no display, and the
        // XDG homes point into this test's root. The arguments are inserted as shell text that is
        // already quoted.
        return run("env QT_QPA_PLATFORM=offscreen XDG_DATA_HOME=" + quoted(dataHome) + " XDG_CONFIG_HOME="
                   + quoted(root / "config") + " " + quoted(TALLOWMERE_ICONBUILDER_PROGRAM) + " " + arguments);
    }

    FreshDirectory root;
};

TEST_F(IconbuilderProgram, CreatesTheEntryAndStartsFundsWithTheDemonstration)
{
    // The blank in the install folder tests the quoting all the way into the written Exec keys.
    const std::string install = root / "install dir";
    std::filesystem::create_directories(install);
    // A stand-in for funds that notes how it was started.
    WriteFile(install + "/funds", "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/started.tmp\"\n"
                                  "mv \"$(dirname \"$0\")/started.tmp\" \"$(dirname \"$0\")/started\"\n");
    // owner_all grants the owner read, write and execute, which is enough for iconbuilder to run
    // the script.
    std::filesystem::permissions(install + "/funds", std::filesystem::perms::owner_all);

    // The folder is passed with a trailing slash, and the demonstration argument follows it.
    const CommandResult result = start(quoted(install + "/") + " my%demo", root / "data");
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string entry = ReadFile(root / "data/applications/tallowmere-funds.desktop");
    // The menu keeps starting the user's data; the demonstration is started once.
    EXPECT_EQ(execLine(entry), "Exec=\"" + install + "/funds\"");
    EXPECT_NE(entry.find("\nExec=\"" + install + "/funds\" my%%demo\n"), std::string::npos) << entry;
    EXPECT_TRUE(std::filesystem::exists(root / "data/icons/hicolor/64x64/apps/tallowmere-funds.png"));
    EXPECT_TRUE(std::filesystem::exists(root / "config/menus/applications-merged/tallowmere-tallowmere.menu"));
    // The script writes to a temporary name and then renames it, so started appears only when
    // complete. Polling 100 times at 50 ms allows up to 5 seconds for funds to run after
    // iconbuilder has returned.
    for (int wait = 0; wait < 100 && !std::filesystem::exists(install + "/started"); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // funds receives my%demo with a single percent sign; the doubling exists only inside the entry
    // file.
    EXPECT_EQ(ReadFile(install + "/started"), "my%demo\n");
}

TEST_F(IconbuilderProgram, EndsWithStatusOneNamingWhatItCouldNotWrite)
{
    // A plain file at the data path blocks every folder below it. --no-start keeps anything from
    // being started, so only the status and the message are checked.
    WriteFile(root / "data", "not a folder");
    const CommandResult result = start(quoted(root / "install") + " --no-start", root / "data");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find(root / "data"), std::string::npos) << result.output;

}

}  // namespace
}  // namespace tallowmere::iconbuilder
