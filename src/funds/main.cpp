// funds: the main program. With --script it runs headless against the scripted
// backend; otherwise it opens the main window.
#include <QApplication>

#include <clocale>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/lazy_printer.h"
#include "platform/qt/qt_program.h"
#include "platform/qt/runtime_directory.h"
#include "platform/qt/snapshot_renderer.h"
#include "platform/scripted/script_runner.h"

namespace {

struct CommandLine {
    std::string script;
    std::string home;
    bool benchStartup = false;
    std::vector<std::string> arguments;
    bool valid = true;
};

CommandLine parse(int argc, char** argv)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if ((word == "--script" || word == "--home") && i + 1 < argc) {
            (word == "--script" ? line.script : line.home) = argv[++i];
        } else if (word == "--script" || word == "--home") {
            line.valid = false;
        } else if (word == "--bench-startup") {
            line.benchStartup = true;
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

}  // namespace

int main(int argc, char** argv)
{
    const CommandLine line = parse(argc, argv);
    if (!line.valid) {
        std::cerr << "usage: funds [--home DIR] [--script FILE] [my%demo]\n";
        return 2;
    }
    tallowmere::EnsureRuntimeDirectory();
    if (!line.script.empty()) {
        // Snapshots are painted offscreen; the runner never needs a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(argc, argv);
        keepNumbersInCLocale();
        tallowmere::QtSnapshotRenderer snapshots;
        tallowmere::ScriptOptions options{line.script, line.home, line.arguments,
                                          QCoreApplication::applicationDirPath().toStdString(), &snapshots,
                                          [](const tallowmere::SystemInfo& systemInfo) {
                                              return std::make_unique<tallowmere::LazyPrinter>(
                                                  systemInfo, tallowmere::DefaultPrinterModuleFolders());
                                          }};
        return tallowmere::RunScript(options, std::cout, std::cerr);
    }
    QApplication application(argc, argv);
    keepNumbersInCLocale();
    tallowmere::ProgramOptions options{line.home, line.arguments, line.benchStartup};
    return tallowmere::RunProgram(application, options);
}
