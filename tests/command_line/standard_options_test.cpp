/*
 * Runs each built program as a child process with --help, --version and lines it must refuse, and
 * checks its exit status, standard output and standard error. Every run happens inside a fresh
 * folder, with home, data, configuration and printer locations pointed into it and no display.
 * That folder is snapshotted before and after each run, so a program that goes on past its command
 * line and touches files fails. The executable paths come from the TALLOWMERE_*_PROGRAM macros.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/version.h"
#include "support/fresh_directory.h"

namespace {

using tallowmere::testing::FreshDirectory;
using tallowmere::testing::ReadFile;
using tallowmere::testing::WriteFile;

// One program under test: its name as it prints it, its executable, and a second line it must
// refuse besides the unknown option.
struct Program {
    const char* name;
    const char* path;
    // A line of this program that does not read, besides an unknown option,
    // and what the refusal names.
    std::vector<std::string> badLine;
    const char* problem;
};

// Each problem text is matched as the start of standard error after "name: ", so it must be
// exactly what the program prints.
const std::vector<Program> kPrograms{
    {"funds", TALLOWMERE_FUNDS_PROGRAM, {"--home"}, "--home needs a value"},
    {"greeter", TALLOWMERE_GREETER_PROGRAM, {"now"}, "greeter takes no arguments: now"},
    {"manual", TALLOWMERE_MANUAL_PROGRAM, {"Manual_f.doc"}, "manual takes no arguments: Manual_f.doc"},
    {"iconbuilder", TALLOWMERE_ICONBUILDER_PROGRAM, {"--no-start"}, "the installation folder is missing"},
    {"quotes", TALLOWMERE_QUOTES_PROGRAM, {"a.csv", "b.csv"}, "one price file at a time: b.csv"},
    {"plots", TALLOWMERE_PLOTS_PROGRAM, {"--portfolio", "two"}, "--portfolio needs a whole number, not two"},
    {"statements", TALLOWMERE_STATEMENTS_PROGRAM, {"--export", "ledger"}, "--export needs the FILE to write"},
};

// status stays -1 when popen fails or the shell did not exit normally.
struct Outcome {
    int status = -1;
    std::string output;
    std::string errors;
};

// Wraps text in single quotes for the shell; an embedded quote becomes '\'' (close, escaped quote,
// reopen), so it's becomes 'it'\''s'.
std::string quoted(const std::string& text)
{
    std::string result = "'";
    for (char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

// Maps every path below folder to its contents, or "<folder>" for anything that is not a regular
// file. Two snapshots compare equal only if nothing was added, removed or rewritten.
std::map<std::string, std::string> filesBelow(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        files[entry.path().string()] = entry.is_regular_file() ? ReadFile(entry.path().string()) : "<folder>";
    return files;
}

// Every program started the same way, in a world of its own: a working folder
// that holds the manual, a home folder for the data and the menus, a printer
// file, and no display. A program that went on past its command line would
// seed the data home, write a menu entry, print the manual, or stop on the
// missing window system; none of that may happen.
class StandardOptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(world());
        // Standard error is captured outside world, so redirecting it does not itself change the
        // snapshot.
        std::filesystem::create_directories(root / "capture");
        // The working folder holds the manual, so a program that went on to print it would create
        // the printer file and change the snapshot.
        WriteFile(world() + "/Manual_f.doc", "The manual.\r\n");
    }

    std::string world() const { return root / "world"; }

    Outcome run(const Program& program, const std::vector<std::string>& arguments)
    {
        // pclose waits for the child, so the comparison made after it sees everything the program
        // wrote.
        const auto before = filesBelow(world());
        // env removes both display variables and names a Qt platform that does not exist; every
        // home-like variable points inside world; timeout 20 ends a program that hangs instead of
        // exiting.
        std::string command = "cd " + quoted(world()) + " && env -u DISPLAY -u WAYLAND_DISPLAY"
            + " QT_QPA_PLATFORM=none-such HOME=" + quoted(world() + "/user")
            + " XDG_DATA_HOME=" + quoted(world() + "/user/data") + " XDG_CONFIG_HOME="
            + quoted(world() + "/user/config") + " TALLOWMERE_HOME=" + quoted(world() + "/user/home")
            + " TALLOWMERE_LPT1=" + quoted(world() + "/printer") + " timeout 20 " + quoted(program.path);
        for (const std::string& argument : arguments)
            command += " " + quoted(argument);
        const std::string errors = root / "capture/errors";
        // Only standard error goes to a file; standard output comes back through the pipe.
        command += " 2>" + quoted(errors);

        Outcome outcome;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return outcome;
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe))
            outcome.output += buffer;
        const int status = pclose(pipe);
        // WEXITSTATUS means something only after WIFEXITED, hence -1 otherwise.
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.errors = ReadFile(errors);
        EXPECT_EQ(filesBelow(world()), before) << "the program changed files";
        return outcome;
    }

    FreshDirectory root;
};

TEST_F(StandardOptions, HelpPrintsTheUsageAndDoesNothingElse)
{
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        const Outcome outcome = run(program, {"--help"});
        EXPECT_EQ(outcome.status, 0) << outcome.errors;
        // Accepts "Usage: name" followed either by a blank or by the end of the line, so a longer
        // name that merely starts with this one fails both.
        EXPECT_TRUE(outcome.output.starts_with(std::string("Usage: ") + program.name + " ")
                    || outcome.output.starts_with(std::string("Usage: ") + program.name + "\n"))
            << outcome.output;
        EXPECT_NE(outcome.output.find("--version"), std::string::npos);
        EXPECT_EQ(outcome.errors, "");
    }
}

TEST_F(StandardOptions, VersionPrintsTheVersion)
{
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        const Outcome outcome = run(program, {"--version"});
        EXPECT_EQ(outcome.status, 0) << outcome.errors;
        EXPECT_EQ(outcome.output, std::string(tallowmere::kVersionText) + "\n");
        EXPECT_EQ(outcome.errors, "");
    }
}

TEST_F(StandardOptions, ALineThatDoesNotReadIsRefusedWithStatusTwo)
{
    for (const Program& program : kPrograms) {
        // Each program gets two refusals: the shared unknown option and its own bad line from
        // kPrograms.
        for (const auto& [line, problem] :
             {std::pair{std::vector<std::string>{"--bogus"}, std::string("unknown option --bogus")},
              std::pair{program.badLine, std::string(program.problem)}}) {
            SCOPED_TRACE(std::string(program.name) + " " + ::testing::PrintToString(line));
            const Outcome outcome = run(program, line);
            EXPECT_EQ(outcome.status, 2);
            EXPECT_EQ(outcome.output, "");
            // The message must begin with the program name and a colon, and the usage must appear
            // somewhere in standard error as well.
            EXPECT_TRUE(outcome.errors.starts_with(std::string(program.name) + ": " + problem + "\n"))
                << outcome.errors;
            EXPECT_NE(outcome.errors.find(std::string("Usage: ") + program.name), std::string::npos);
        }
    }
}

}  // namespace
