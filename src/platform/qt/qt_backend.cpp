/*
 * Builds every Qt port, passing each the windows or widgets it drives, and gives the program one
 * Ports value made from them all.
 */
#include "platform/qt/qt_backend.h"

namespace tallowmere {

QtBackend::QtBackend()
    : screen(window, menu)
    , textWindow(textWidget)
    , dialogs(&window)
    , printer(systemInfo, DefaultPrinterModuleFolders())
    , serialPort(&window)
{
}

Ports QtBackend::ports()
{
    return Ports{screen, textWindow, dialogs, menu, clock, printer, serialPort, launcher, help, desktop, systemInfo};
}

}  // namespace tallowmere
