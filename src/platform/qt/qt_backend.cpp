#include "platform/qt/qt_backend.h"

#include <QCoreApplication>

namespace tallowmere {

namespace {
// Beside funds in a build, in ../lib/tallowmere when installed.
std::string PrinterModuleFolders()
{
    const QString programs = QCoreApplication::applicationDirPath();
    return (programs + ":" + programs + "/../lib/tallowmere").toStdString();
}
}  // namespace

QtBackend::QtBackend()
    : screen(window, window.screenWidget())
    , textWindow(textWidget)
    , dialogs(&window)
    , printer(systemInfo, PrinterModuleFolders())
{
    serialPort.setPresent(false);
}

Ports QtBackend::ports()
{
    return Ports{screen, textWindow, dialogs, menu, clock, printer, serialPort, launcher, help, desktop, systemInfo};
}

}  // namespace tallowmere
