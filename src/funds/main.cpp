// funds: the main program. With --script it runs headless against the scripted
// backend; otherwise it opens the main window. Either way it first takes the
// lock of its data home, so that only one program at a time changes its files.
#include <QApplication>

#include <clocale>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "base/command_line.h"
#include "base/errors.h"
#include "config/home_folder.h"
#include "funds/home_lock.h"
#include "platform/qt/lazy_printer.h"
#include "platform/qt/qt_program.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/runtime_directory.h"
#include "funds/snapshot_renderer.h"
#include "platform/scripted/script_runner.h"

namespace {

constexpr const char* kUsage =
    "Usage: funds [--home DIR] [--script FILE] [my%demo]\n"
    "  or:  funds --help | --version\n"
    "\n"
    "  --home DIR      the data home: the folder of funds.cfg and the portfolios\n"
    "                  (default $TALLOWMERE_HOME, else $XDG_DATA_HOME/tallowmere,\n"
    "                  else ~/.local/share/tallowmere)\n"
    "  --script FILE   run FILE through the headless script runner (no display)\n"
    "  my%demo         open the demonstration portfolio in place of portfolio 1\n"
    "  --help          print this text and exit\n"
    "  --version       print the version and exit\n";

struct CommandLine {
    std::string script;
    std::string home;
    bool benchStartup = false;
    bool help = false;
    bool version = false;
    std::vector<std::string> arguments;
    bool valid = true;
    std::string problem;  // why the line does not read, when it names a cause
};

CommandLine parse(int argc, char** argv)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if ((word == "--script" || word == "--home") && i + 1 < argc) {
            (word == "--script" ? line.script : line.home) = argv[++i];
        } else if (word == "--script" || word == "--home") {
            tallowmere::RefuseCommandLine(line, word + " needs a value");
        } else if (word == "--help" || word == "-h") {
            line.help = true;
        } else if (word == "--version") {
            line.version = true;
        } else if (word == "--bench-startup") {
            line.benchStartup = true;
        } else if (word.size() > 1 && word.front() == '-') {
            // Refused before anything is opened: a mistyped option must not
            // start the program on the default home.
            tallowmere::RefuseCommandLine(line, "unknown option " + word);
        } else {
            line.arguments.push_back(word);
        }
    }
    return line;
}

// Qt takes the user's locale for the whole process; the data files must keep a
// decimal point whatever the user's language writes.
void keepNumbersInCLocale()
{
    std::setlocale(LC_NUMERIC, "C");
}

// The home the program will use, found by the core's own rule from --home and
// the environment; empty when there is none (start-up then says so).
std::string dataHome(const std::string& given)
{
    const tallowmere::QtSystemInfo system;
    try {
        return tallowmere::ResolveDataHome(given,
                                           [&system](const std::string& name) { return system.environment(name); });
    } catch (const tallowmere::CommandError&) {
        return {};
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const CommandLine line = parse(argc, argv);
    if (!line.valid && !line.help && !line.version)
        std::cerr << "funds: " << line.problem << "\n";
    if (const auto status = tallowmere::StandardOptionsExit(line, kUsage))
        return *status;
    tallowmere::EnsureRuntimeDirectory();
    const std::string home = dataHome(line.home);
    std::unique_ptr<tallowmere::HomeLock> lock;
    if (!home.empty())
        lock = std::make_unique<tallowmere::HomeLock>(home);

    if (!line.script.empty()) {
        // Snapshots are painted offscreen; the runner never needs a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(argc, argv);
        keepNumbersInCLocale();
        const auto outcome = lock ? lock->acquire() : tallowmere::HomeLock::Outcome::Unavailable;
        if (outcome == tallowmere::HomeLock::Outcome::HeldByAnother) {
            std::cerr << "funds: " << lock->refusal() << "\n";
            return 1;
        }
        tallowmere::QtSnapshotRenderer snapshots;
        tallowmere::ScriptOptions options{line.script, home.empty() ? line.home : home, line.arguments,
                                          QCoreApplication::applicationDirPath().toStdString(), &snapshots,
                                          [](const tallowmere::SystemInfo& systemInfo) {
                                              return std::make_unique<tallowmere::LazyPrinter>(
                                                  systemInfo, tallowmere::DefaultPrinterModuleFolders());
                                          },
                                          {}};
        // The question about a lock file that is no file is answered from the script.
        if (outcome == tallowmere::HomeLock::Outcome::NotALockFile)
            options.beforeStartup = [&lock](tallowmere::Dialogs& dialogs) {
                return tallowmere::OfferToSetAsideLock(*lock, dialogs);
            };
        return tallowmere::RunScript(options, std::cout, std::cerr);
    }
    QApplication application(argc, argv);
    // The desktop matches the window with its menu entry (name and icon) by this.
    QGuiApplication::setDesktopFileName("tallowmere-funds");
    keepNumbersInCLocale();
    tallowmere::ProgramOptions options{home.empty() ? line.home : home, line.arguments, line.benchStartup, {}};
    if (lock) {
        switch (lock->acquire()) {
        case tallowmere::HomeLock::Outcome::Acquired:
            lock->serveRaiseRequests(tallowmere::RaiseMainWindow);
            break;
        case tallowmere::HomeLock::Outcome::HeldByAnother:
            return tallowmere::RefuseSecondWindow(*lock);
        case tallowmere::HomeLock::Outcome::Unavailable:
            // Start-up meets the same problem with the home and shows it.
            break;
        case tallowmere::HomeLock::Outcome::NotALockFile:
            // Asked in the program's own message box, before start-up.
            options.beforeStartup = [&lock](tallowmere::Dialogs& dialogs) {
                return tallowmere::OfferToSetAsideLock(*lock, dialogs, [&lock] {
                    lock->serveRaiseRequests(tallowmere::RaiseMainWindow);
                });
            };
            break;
        }
    }
    return tallowmere::RunProgram(application, options);
}
