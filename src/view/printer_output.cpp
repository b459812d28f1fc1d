#include "view/printer_output.h"

#include <string>

#include "view/context.h"
#include "base/errors.h"

namespace tallowmere {

int TestPrinter(Context& ctx)
{
    Printer& printer = ctx.ports.printer;
    if (printer.open() && printer.write(" ") && printer.flush())
        return 0;
    printer.close();
    return kDeviceWriteFault;
}

void WritePrinterLine(Context& ctx, std::string_view line)
{
    std::string text(line);
    text += "\r\n";
    if (!ctx.ports.printer.write(text))
        throw CommandError(std::string(kPrinterNotReady));
}

void PrintLine(Context& ctx, std::string_view line)
{
    if (ctx.shell.printerSwitch == PrinterSwitch::On)
        WritePrinterLine(ctx, line);
}

void PrintFormFeed(Context& ctx)
{
    if (ctx.shell.printerSwitch == PrinterSwitch::On)
        WritePrinterLine(ctx, "\f");
}

}  // namespace tallowmere
