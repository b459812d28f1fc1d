// The entry point of the printer module: funds loads the module when the
// printer output is first opened and makes its printer here.
#include "platform/qt/printer_module.h"
#include "platform/qt/qt_printer.h"

extern "C" __attribute__((visibility("default"))) tallowmere::Printer*
tallowmere_create_printer(const tallowmere::SystemInfo* systemInfo)
{
    return new tallowmere::QtPrinter(*systemInfo);
}
