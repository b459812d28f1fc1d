// The set of platform services one run of the program uses. The context holds it
// by reference; a backend (Qt or scripted) owns the objects.
#pragma once

#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/launcher.h"
#include "platform/menu.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "platform/serial_port.h"
#include "platform/system_info.h"
#include "platform/text_window.h"

namespace tallowmere {

struct Ports {
    Screen& screen;
    TextWindow& textWindow;
    Dialogs& dialogs;
    Menu& menu;
    Clock& clock;
    Printer& printer;
    SerialPort& serialPort;
    Launcher& launcher;
    Help& help;
    Desktop& desktop;
    SystemInfo& systemInfo;
};

}  // namespace tallowmere
