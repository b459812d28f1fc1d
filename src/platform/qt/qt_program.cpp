#include "platform/qt/qt_program.h"

#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#include <iostream>
#include <memory>

#include "platform/qt/data_home_watcher.h"
#include "platform/qt/painting.h"
#include "platform/qt/qt_backend.h"
#include "resources/command_numbers.h"
#include "shell/application.h"

namespace tallowmere {

void ConnectWindows(QtBackend& backend, Application& program)
{
    // One operation at a time. While one waits for an answer in the text
    // window, the menu shows every command but help and exit greyed (the
    // program tells the menu when an operation starts and ends), and a click
    // or a key on the main window brings the question forward instead of
    // being lost behind it.
    auto running = std::make_shared<bool>(false);
    TextWindowWidget& textWidget = backend.textWidget;
    auto once = [running, &textWidget](auto&& operation) {
        if (*running) {
            textWidget.bringForward();
            return;
        }
        *running = true;
        struct Finished {
            bool& flag;
            ~Finished() { flag = false; }
        } finished{*running};
        operation();
    };
    BuildMenuBar(*backend.window.menuBar(), MainMenu(), backend.menu,
                 [running, once, &program, &textWidget](int command) {
                     if (*running && QtMenu::availableDuringOperation(command)) {
                         // Help opens beside the question; Exit abandons it.
                         if (command == kExitCommand)
                             textWidget.abortInput();
                         program.command(command);
                         return;
                     }
                     once([&] { program.command(command); });
                 },
                 [&program](int command) { program.commandHelp(command); });
    ScreenWidget& client = backend.window.screenWidget();
    client.onLeftClick = [once, &program](int x, int y) { once([&] { program.leftClick(x, y); }); };
    client.onRightClick = [once, &program] { once([&] { program.rightClick(); }); };
    client.onPickRow = [once, &program](int row, int column) { once([&] { program.pickRow(row, column); }); };
    client.onRepaintNeeded = [&program] { program.repaint(); };
    backend.window.onClose = [&backend, &program] {
        backend.textWidget.abortInput();
        program.close();
    };
}

void ShowStartupProblem(QApplication& application, const std::string& problem)
{
    // Start-up has already asked the application to end; until its event loop
    // runs, every dialog's own loop would return at once. So the box is shown
    // inside the application's loop, which ends when the box is closed.
    QMessageBox box(QMessageBox::Critical, "Tallowmere", FromProgramText(problem), QMessageBox::Ok);
    QObject::connect(&box, &QMessageBox::finished, &application, [] { QCoreApplication::exit(0); });
    QTimer::singleShot(0, &box, [&box] {
        box.show();
        box.raise();
        box.activateWindow();
    });
    application.exec();
}

int RunProgram(QApplication& application, const ProgramOptions& options)
{
    QApplication::setApplicationName("Tallowmere");
    QtBackend backend;
    LaunchOptions launch{options.arguments, QCoreApplication::applicationDirPath().toStdString(), options.home};
    Application program(backend.ports(), launch);
    ConnectWindows(backend, program);
    // The first screen is shown as soon as it can be; what start-up leaves
    // for later runs once it is painted.
    backend.window.screenWidget().onFirstPaint = [&program, bench = options.benchStartup] {
        if (bench) {
            // The moment the window is up, for startup_probe.
            std::cout << "painted" << std::endl;
        }
        program.finishStartup();
        if (bench && !program.ended())
            QCoreApplication::exit(0);
    };

    if (options.beforeStartup) {
        const std::string refusal = options.beforeStartup(backend.dialogs);
        if (!refusal.empty()) {
            std::cerr << "funds: " << refusal << "\n";
            return 1;
        }
    }
    program.start(Application::StartupPace::FirstScreenFirst);
    if (program.ended()) {
        // Start-up could not go on (funds.cfg missing or malformed, the home
        // not usable): the main window was never shown, so the problem is told
        // in a box, and on standard error.
        const std::string& problem = program.context().shell.startupProblem;
        if (!problem.empty()) {
            std::cerr << "funds: " << problem << "\n";
            ShowStartupProblem(application, problem);
        }
        return program.exitStatus();
    }
    backend.window.restoreKeptGeometry();
    // Another program's change to the files is shown without a click.
    const DataHomeWatcher watcher(options.home, [&program] { program.dataFilesChanged(); });
    backend.window.show();
    backend.window.raise();
    backend.window.activateWindow();
    const int status = application.exec();
    backend.textWidget.abortInput();
    backend.window.keepGeometry();
    const std::string& problem = program.context().shell.startupProblem;
    if (!problem.empty()) {
        // The rest of start-up failed after the window was shown.
        std::cerr << "funds: " << problem << "\n";
        ShowStartupProblem(application, problem);
        return program.exitStatus();
    }
    return status;
}

}  // namespace tallowmere
