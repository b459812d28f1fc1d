/*
 * Turns the printer port's refusal into a message for the user and writes report lines to the
 * printer. WritePrinterLine ends each line with CR LF. When a write is refused it throws
 * CommandError carrying PrinterProblem's text, which abandons the running command part-way
 * through. PrintLine and PrintFormFeed write only while the printer switch is on.
 */
#include "view/printer_output.h"

#include <string>

#include "view/context.h"
#include "base/errors.h"

namespace tallowmere {

std::string PrinterProblem(const Context& ctx)
{
    const PrinterRefusal refusal = ctx.ports.printer.refusal();
    // The detail gets a ": " prefix only when it is present. For example, JobRefused with name
    // "office" and detail "busy" reads "The printer office refused the job: busy".
    const std::string detail = refusal.detail.empty() ? std::string() : ": " + refusal.detail;
    switch (refusal.kind) {
    case PrinterRefusal::Kind::NotReady:
        // NotReady, like any kind not listed, ends with the generic kPrinterNotReady text.
        break;
    case PrinterRefusal::Kind::NoPrinter:
        return "No printer is set up: choose a default printer in the system's printer settings";
    case PrinterRefusal::Kind::NoService:
        return "Printing is not available" + (refusal.detail.empty() ? ": the printing service (CUPS) is not running"
                                                                       : detail);
    case PrinterRefusal::Kind::JobRefused:
        return "The printer " + refusal.name + " refused the job" + detail;
    case PrinterRefusal::Kind::FileRefused:
        return "The print file " + refusal.name + " cannot be written" + detail;
    }
    return std::string(kPrinterNotReady);
}

int TestPrinter(Context& ctx)
{
    Printer& printer = ctx.ports.printer;
    // Evaluation stops at the first step that fails, so a failed open skips the write and the
    // flush. Any failure closes the output.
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
        throw CommandError(PrinterProblem(ctx));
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
