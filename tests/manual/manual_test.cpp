/*
 * Runs the built manual program as a child process with a chosen working folder and exact
 * environment, then inspects what reached the printer. The printer is either the file named by
 * TALLOWMERE_LPT1 or, without that variable, an lp script placed first on PATH that records its
 * arguments and standard input. The tests cover line ends rewritten as CR LF, long lines cut
 * short, the manual's name in any letter case, an empty manual, and a message with status 1 for
 * each failure.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/fresh_directory.h"

namespace tallowmere {
namespace {

namespace fs = std::filesystem;
using testing::FreshDirectory;
using testing::ReadFile;
using testing::WriteFile;

// status is -1 when the child ended by a signal rather than by exit.
struct Outcome {
    int status = -1;
    std::string errors;
};

// Runs manual in `directory` with exactly the environment given.
Outcome runManual(const FreshDirectory& directory, const std::vector<std::string>& environment)
{
    const std::string errorFile = directory / "stderr.txt";
    const pid_t child = fork();
    // After fork the child leaves only through _exit, which skips atexit handlers and stdio
    // flushing that would repeat the parent's buffered output.
    if (child == 0) {
        // Codes 126 and 127 mark a failed chdir or execve, following the shell's convention, so a
        // setup failure shows as a wrong status.
        if (chdir(directory.path().c_str()) != 0)
            _exit(126);
        const int errors = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int nothing = open("/dev/null", O_WRONLY);
        // Standard error goes to stderr.txt for the test to read; standard output is discarded.
        dup2(errors, STDERR_FILENO);
        dup2(nothing, STDOUT_FILENO);
        // execve gets exactly these strings as the environment, so nothing from the test's own
        // environment, PATH included, reaches manual.
        std::vector<char*> variables;
        for (const auto& variable : environment)
            variables.push_back(const_cast<char*>(variable.c_str()));
        variables.push_back(nullptr);
        char* arguments[] = {const_cast<char*>(TALLOWMERE_MANUAL_PROGRAM), nullptr};
        execve(TALLOWMERE_MANUAL_PROGRAM, arguments, variables.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // waitpid blocks until the child ends, so the error file is complete when it is read.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(errorFile)};
}

// A stand-in for lp that keeps its arguments and the job it was given.
void installLp(const FreshDirectory& directory, int exitStatus)
{
    fs::create_directories(directory / "bin");
    const std::string lp = directory / "bin/lp";
    // The script writes each argument on its own line, copies its standard input to the job file,
    // and exits with the requested status.
    WriteFile(lp, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + directory / "lp-arguments.txt" + "\"\ncat > \""
                      + directory / "lp-job.txt" + "\"\nexit " + std::to_string(exitStatus) + "\n");
    fs::permissions(lp, fs::perms::owner_all);
}

std::vector<std::string> withLp(const FreshDirectory& directory)
{
    // The script folder comes ahead of the system folders, where a real lp may be installed.
    return {"PATH=" + directory / "bin" + ":/usr/bin:/bin"};
}

TEST(ManualProgram, CopiesEveryLineToTheDeviceWithCrLf)
{
    FreshDirectory directory;
    // A 300-character line checks truncation: only its first 255 characters reach the device.
    const std::string longLine(300, 'L');
    WriteFile(directory / "Manual_f.doc", "Title\r\n\r\n\fChapter\nunix line\r\n" + longLine + "\r\nlast line");
    const Outcome outcome = runManual(directory, {"TALLOWMERE_LPT1=" + directory / "lpt1"});
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(outcome.errors, "");
    // The bare LF becomes CR LF, the form feed stays in place, and the unterminated last line
    // gains CR LF.
    EXPECT_EQ(ReadFile(directory / "lpt1"),
              "Title\r\n\r\n\fChapter\r\nunix line\r\n" + longLine.substr(0, 255) + "\r\nlast line\r\n");
}

TEST(ManualProgram, TakesTheManualInAnyLetterCase)
{
    for (const char* name : {"manual_f.doc", "MANUAL_F.DOC"}) {
        SCOPED_TRACE(name);
        FreshDirectory directory;
        WriteFile(directory / name, "text\r\n");
        const Outcome outcome = runManual(directory, {"TALLOWMERE_LPT1=" + directory / "lpt1"});
        EXPECT_EQ(outcome.status, 0) << outcome.errors;
        EXPECT_EQ(ReadFile(directory / "lpt1"), "text\r\n");
    }
}

TEST(ManualProgram, AnEmptyManualPrintsNothingAndEndsNormally)
{
    FreshDirectory directory;
    WriteFile(directory / "Manual_f.doc", "");
    Outcome outcome = runManual(directory, {"TALLOWMERE_LPT1=" + directory / "lpt1"});
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(ReadFile(directory / "lpt1"), "");
    installLp(directory, 0);
    // With lp on the path and nothing to print, lp is never run, as the missing job file shows.
    outcome = runManual(directory, withLp(directory));
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_FALSE(fs::exists(directory / "lp-job.txt")) << "lp is not started for nothing";
}

TEST(ManualProgram, WithoutADeviceSendsARawJobToLp)
{
    FreshDirectory directory;
    WriteFile(directory / "Manual_f.doc", "Page one\r\n\fPage two");
    installLp(directory, 0);
    const Outcome outcome = runManual(directory, withLp(directory));
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    // lp receives -o raw, one argument per recorded line, and the job gets the same CR LF
    // rewriting as a device.
    EXPECT_EQ(ReadFile(directory / "lp-arguments.txt"), "-o\nraw\n");
    EXPECT_EQ(ReadFile(directory / "lp-job.txt"), "Page one\r\n\fPage two\r\n");
}

// Each case picks one printer route: a device path, the lp script with the given exit status, or a
// PATH that holds no lp.
struct FailureCase {
    const char* name;
    bool manual;
    std::string device;  // empty: lp
    int lpStatus;        // -1: no lp on the path
    std::string message;
};

TEST(ManualProgram, FailuresAreToldOnStandardErrorWithANonZeroStatus)
{
    const std::vector<FailureCase> cases{
        {"no manual", false, "lpt1", 0, "manual: there is no Manual_f.doc in "},
        {"a device that cannot be opened", true, "missing folder/lpt1", 0,
         "manual: cannot open the printer "},
        {"lp refuses the job", true, "", 1, "manual: the printer did not take the manual (lp failed)"},
        {"no lp at all", true, "", -1, "manual: cannot start lp: No such file or directory"},
    };
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.name);
        FreshDirectory directory;
        if (failure.manual)
            WriteFile(directory / "Manual_f.doc", "text\r\n");
        std::vector<std::string> environment;
        if (!failure.device.empty()) {
            environment.push_back("TALLOWMERE_LPT1=" + directory / failure.device);
        } else if (failure.lpStatus >= 0) {
            installLp(directory, failure.lpStatus);
            environment = withLp(directory);
        } else {
            // This folder is never created, so starting lp fails.
            environment.push_back("PATH=" + directory / "empty");
        }
        const Outcome outcome = runManual(directory, environment);
        EXPECT_EQ(outcome.status, 1);
        // rfind at position 0 matches only at the start: the message must begin with the expected
        // text, whatever path or detail follows it.
        EXPECT_EQ(outcome.errors.rfind(failure.message, 0), 0u) << outcome.errors;
        if (!failure.manual) {
            // A missing manual is detected before the device is opened, so no device file is
            // created.
            EXPECT_FALSE(fs::exists(directory / "lpt1")) << "no empty job for a missing manual";
        }
    }
}

}  // namespace
}  // namespace tallowmere
