// The Qt windows and every Qt port of one run, built together so that the
// program and the widget tests wire them the same way.
#pragma once

#include "platform/ports.h"
#include "platform/qt/dialog_builder.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_help.h"
#include "platform/qt/lazy_printer.h"
#include "platform/qt/qt_serial_port.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/text_window_widget.h"

namespace tallowmere {

class QtBackend {
public:
    QtBackend();
    QtBackend(const QtBackend&) = delete;
    QtBackend& operator=(const QtBackend&) = delete;

    Ports ports();

    TextWindowWidget textWidget;
    MainWindow window;
    QtScreen screen;
    QtTextWindow textWindow;
    QtDialogs dialogs;
    QtMenu menu;
    QtClock clock;
    // Before the printer, which reads TALLOWMERE_PRN through it.
    QtSystemInfo systemInfo;
    LazyPrinter printer;
    QtSerialPort serialPort;
    QtLauncher launcher;
    QtHelp help;
    QtDesktop desktop;
};

}  // namespace tallowmere
