#include "platform/qt/qt_program.h"

#include <QApplication>
#include <QMenuBar>
#include <QTimer>

#include "platform/qt/dialog_builder.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/text_window_widget.h"
#include "platform/scripted/scripted_backend.h"
#include "shell/application.h"

namespace tallowmere {

int RunProgram(QApplication& application, const ProgramOptions& options)
{
    QApplication::setApplicationName("Tallowmere");
    TextWindowWidget textWidget;
    MainWindow window;

    QtScreen screen(window, window.screenWidget());
    QtTextWindow textWindow(textWidget);
    QtDialogs dialogs(&window);
    QtMenu menu;
    QtClock clock;
    // The printer and the modem get their real backends with the commands that
    // use them; until then they are the in-memory ones.
    ScriptedPrinter printer;
    printer.setReady(false);
    ScriptedSerialPort serialPort;
    serialPort.setPresent(false);
    QtLauncher launcher;
    QtHelp help;
    QtDesktop desktop;
    QtSystemInfo systemInfo;
    Ports ports{screen, textWindow, dialogs, menu, clock, printer, serialPort, launcher, help, desktop, systemInfo};

    LaunchOptions launch{options.arguments, QCoreApplication::applicationDirPath().toStdString(), options.home};
    Application program(ports, launch);

    // One operation at a time: while one waits in a dialog or the text window,
    // further commands and clicks are not started.
    bool running = false;
    auto once = [&running](auto&& operation) {
        if (running)
            return;
        running = true;
        operation();
        running = false;
    };
    BuildMenuBar(*window.menuBar(), MainMenu(), menu, [&](int command) { once([&] { program.command(command); }); });
    ScreenWidget& client = window.screenWidget();
    client.onLeftClick = [&](int x, int y) { once([&] { program.leftClick(x, y); }); };
    client.onRightClick = [&] { once([&] { program.rightClick(); }); };
    client.onRepaintNeeded = [&] { program.repaint(); };
    window.onClose = [&] {
        textWidget.abortInput();
        program.close();
    };
    if (options.benchStartup)
        client.onFirstPaint = [] { QCoreApplication::exit(0); };

    textWidget.show();
    program.start();
    window.show();
    window.raise();
    window.activateWindow();
    if (program.ended())
        return program.exitStatus();
    const int status = application.exec();
    textWidget.abortInput();
    return status;
}

}  // namespace tallowmere
