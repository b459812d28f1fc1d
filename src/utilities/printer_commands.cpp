/*
 * Implements the printer commands and registers every Utilities menu command in the command table.
 * PrinterOn and PrintManual both ask the user first and go on only when TestPrinter returns 0. The
 * shell's printerSwitch records whether reports copy their lines to the printer output.
 * PrintManual opens and closes that output itself, so it restores it afterwards through
 * resumeReports whenever the switch had been on.
 */
#include "utilities/printer_commands.h"

#include <fstream>
#include <string>

#include "view/commands.h"
#include "view/context.h"
#include "base/errors.h"
#include "view/screen_text.h"
#include "utilities/utility_dispatch.h"
#include "utilities/bank_balances.h"
#include "utilities/log_cleanup.h"
#include "utilities/manual_text.h"
#include "utilities/system_analysis.h"
#include "view/printer_output.h"
#include "resources/command_numbers.h"

namespace tallowmere {

namespace {

bool printerTurnedOn(Context& ctx)
{
    return ctx.ports.dialogs.askYesNo("PRINTER", "Is printer turned on ?") == Answer::Yes;
}

void showPrinterNotReady(Context& ctx)
{
    ClearScreen(ctx);
    ShowText(ctx, PrinterProblem(ctx), 200, 100, 2);
}

// Reports expect the output open whenever the switch is on.
void resumeReports(Context& ctx, bool switchWasOn)
{
    // With the switch off there is nothing to restore, and the output stays closed.
    if (!switchWasOn)
        return;
    // A failed reopen turns the switch off rather than leaving it on over a closed output.
    if (!ctx.ports.printer.open())
        ctx.shell.printerSwitch = PrinterSwitch::Off;
}

}  // namespace

void PrinterOn(Context& ctx)
{
    // With kNoScreen, ShowContextHelp opens the help contents instead of a screen topic.
    ctx.shell.screenState = kNoScreen;
    if (!printerTurnedOn(ctx))
        return;
    if (TestPrinter(ctx) != 0) {
        showPrinterNotReady(ctx);
        return;
    }
    ctx.shell.printerSwitch = PrinterSwitch::On;
}

void PrinterOff(Context& ctx)
{
    if (ctx.shell.printerSwitch == PrinterSwitch::On)
        ctx.ports.printer.close();
    ctx.shell.printerSwitch = PrinterSwitch::Off;
}

void PrintManual(Context& ctx)
{
    if (!printerTurnedOn(ctx))
        return;
    // Read before the output is opened and closed below, so that resumeReports knows whether to
    // reopen it.
    const bool switchWasOn = ctx.shell.printerSwitch == PrinterSwitch::On;
    if (TestPrinter(ctx) != 0) {
        showPrinterNotReady(ctx);
        return;
    }
    const std::string path = ctx.home().directory() + "/manual_f.doc";
    std::ifstream manual(path, std::ios::binary);
    // When the manual cannot be read, the || stops before open() is tried. In both failures the
    // output is closed and the switch restored before the error is thrown or the printer message
    // is shown.
    if (!manual || !ctx.ports.printer.open()) {
        ctx.ports.printer.close();
        resumeReports(ctx, switchWasOn);
        if (!manual)
            throw DataFileError(path, 0, "cannot be read; the manual was not printed");
        showPrinterNotReady(ctx);
        return;
    }
    // A CommandError raised while writing a line still closes the output and restores the switch
    // before it is rethrown. Other exceptions pass through without this.
    try {
        ForEachManualLine(manual, [&ctx](std::string_view line) { WritePrinterLine(ctx, line); });
    } catch (const CommandError&) {
        ctx.ports.printer.close();
        resumeReports(ctx, switchWasOn);
        throw;
    }
    manual.close();
    ctx.ports.printer.close();
    resumeReports(ctx, switchWasOn);
}

// Each number may be added once, because CommandTable::add throws std::logic_error on a repeat.
// The three data-file commands share DispatchUtility, each with its own job.
void AddUtilityCommands(CommandTable& table)
{
    table.add(kPrinterOnCommand, PrinterOn, "utilities");
    table.add(kPrinterOffCommand, PrinterOff, "utilities");
    table.add(kPrintManualCommand, PrintManual, "utilities");
    table.add(kDeleteAllLogRecordsCommand, ReplaceLogByOpenings, "log-clean-up");
    table.add(kDeleteDividendRecordsCommand, CombineLogRecords, "log-clean-up");
    table.add(kViewDataFilesCommand, [](Context& ctx) { DispatchUtility(ctx, UtilityJob::ViewFiles); }, "view-data-files");
    table.add(kDeleteDataFilesCommand, [](Context& ctx) { DispatchUtility(ctx, UtilityJob::DeleteFiles); }, "delete-data-files");
    table.add(kArchiveDataFilesCommand, [](Context& ctx) { DispatchUtility(ctx, UtilityJob::ArchiveFiles); }, "archive-data-files");
    table.add(kSystemInformationCommand, ShowSystemAnalysis, "system-analysis");
    table.add(kCoffermillCommand, BankDataCommand, "bank-balances");
}

}  // namespace tallowmere
