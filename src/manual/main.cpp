// manual: prints the user manual Manual_f.doc of the current directory on the
// printer "LPT1", outside the main program: the file or device named by
// TALLOWMERE_LPT1, else a raw job for the default CUPS printer ("lp -o raw",
// started without a shell). Each line, up to 255 characters, is sent as it is
// with CR LF after it; pagination is whatever the file holds.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "base/command_line.h"
#include "utilities/manual_text.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "Usage: manual\n"
    "  or:  manual --help | --version\n"
    "\n"
    "Prints the user manual Manual_f.doc of the current folder (found whatever\n"
    "the case of its name) on the printer, each line as it stands followed by\n"
    "CR LF: on the file or device that TALLOWMERE_LPT1 names, else as a raw job\n"
    "for the default CUPS printer (lp -o raw). It takes no arguments.\n"
    "\n"
    "  --help       print this text and exit\n"
    "  --version    print the version and exit\n";

struct CommandLine {
    bool help = false;
    bool version = false;
    bool valid = true;
    std::string problem;  // why the line does not read
};

CommandLine parse(int argc, char** argv)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--help" || word == "-h") {
            line.help = true;
        } else if (word == "--version") {
            line.version = true;
        } else if (line.valid) {
            line.valid = false;
            line.problem = (word.size() > 1 && word.front() == '-' ? "unknown option " : "manual takes no arguments: ")
                + word;
        }
    }
    return line;
}

constexpr const char* kManualName = "Manual_f.doc";

struct Failure {
    std::string message;
};

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The manual in any letter case; the usual spelling first, else the first name
// in sorted order, so the choice never depends on the directory's order.
std::optional<fs::path> findManual()
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(".", error)) {
        const std::string name = entry.path().filename().string();
        if (lowered(name) == lowered(kManualName))
            names.push_back(name);
    }
    if (names.empty())
        return std::nullopt;
    if (std::find(names.begin(), names.end(), kManualName) != names.end())
        return fs::path(kManualName);
    return fs::path(*std::min_element(names.begin(), names.end()));
}

std::string printedManual(const fs::path& path)
{
    errno = 0;
    std::ifstream manual(path, std::ios::binary);
    if (!manual)
        throw Failure{"cannot open " + path.string() + ": " + std::strerror(errno ? errno : EIO)};
    std::string output;
    tallowmere::ForEachManualLine(manual, [&output](std::string_view line) {
        output += line;
        output += "\r\n";
    });
    if (manual.bad())
        throw Failure{"cannot read " + path.string() + " to its end"};
    return output;
}

void writeToDevice(const std::string& device, const std::string& output)
{
    std::FILE* printer = std::fopen(device.c_str(), "wb");
    if (!printer)
        throw Failure{"cannot open the printer " + device + ": " + std::strerror(errno)};
    const bool written = std::fwrite(output.data(), 1, output.size(), printer) == output.size();
    const int cause = errno;
    if (std::fclose(printer) != 0 || !written)
        throw Failure{"cannot write to the printer " + device + ": " + std::strerror(written ? errno : cause)};
}

// A raw job, so that CUPS passes every character to the printer unchanged.
void writeToDefaultPrinter(const std::string& output)
{
    // lp refuses an empty job; an empty manual simply prints nothing.
    if (output.empty())
        return;
    int channel[2];
    if (pipe(channel) != 0)
        throw Failure{std::string("cannot start lp: ") + std::strerror(errno)};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    posix_spawn_file_actions_addclose(&actions, channel[1]);
    char program[] = "lp";
    char option[] = "-o";
    char raw[] = "raw";
    char* arguments[] = {program, option, raw, nullptr};
    pid_t child = 0;
    const int started = posix_spawnp(&child, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(channel[0]);
    if (started != 0) {
        close(channel[1]);
        throw Failure{std::string("cannot start lp: ") + std::strerror(started)};
    }
    size_t sent = 0;
    while (sent < output.size()) {
        const ssize_t count = write(channel[1], output.data() + sent, output.size() - sent);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        sent += static_cast<size_t>(count);
    }
    close(channel[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw Failure{"the printer did not take the manual (lp failed)"};
    if (sent < output.size())
        throw Failure{"the printer did not take the whole manual"};
}

}  // namespace

int main(int argc, char** argv)
{
    // Answered before the manual is looked for: asking how to use the program
    // must not print anything on the printer.
    const CommandLine line = parse(argc, argv);
    if (!line.valid && !line.help && !line.version)
        std::cerr << "manual: " << line.problem << "\n";
    if (const auto status = tallowmere::StandardOptionsExit(line, kUsage))
        return *status;
    // A printer that goes away mid-job must end in a message, not a silent signal.
    signal(SIGPIPE, SIG_IGN);
    try {
        const auto manual = findManual();
        if (!manual)
            throw Failure{std::string("there is no ") + kManualName + " in " + fs::current_path().string()};
        const std::string output = printedManual(*manual);
        const char* device = std::getenv("TALLOWMERE_LPT1");
        if (device && *device)
            writeToDevice(device, output);
        else
            writeToDefaultPrinter(output);
    } catch (const Failure& failure) {
        std::cerr << "manual: " << failure.message << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "manual: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
