// Prints through the system's default printer as a user does: a manual of two
// pages with "Print manual", then a report while the printer switch is on.
// cups_pdf_test.sh runs it against a CUPS server of its own and looks for the
// marker text in the PDFs the queue writes. Exits 0 when every command found
// the printer ready.
#include <QGuiApplication>

#include <fstream>
#include <iostream>
#include <string>

#include "printer/printer_run.h"
#include "view/screen_text.h"
#include "view/printer_output.h"

namespace {

bool showsNotReady(const tallowmere::testing::PrinterRun& run)
{
    for (const auto& item : run.backend.screen.displayList().items()) {
        if (item.kind == tallowmere::DisplayItem::Kind::Text && item.text.text == tallowmere::kPrinterNotReady)
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: cups_print_check HOME MARKER\n";
        return 2;
    }
    const std::string home = argv[1];
    const std::string marker = argv[2];
    tallowmere::testing::PrinterRun run(home);
    run.backend.systemInfo.setEnvironment("TALLOWMERE_PRN", "");
    tallowmere::Application& program = run.start();
    if (program.ended()) {
        std::cerr << "cups_print_check: " << program.context().shell.startupProblem << "\n";
        return 1;
    }
    std::ofstream(home + "/manual_f.doc", std::ios::binary)
        << "Manual page one " << marker << "\r\n\f\r\nManual page two " << marker << "\r\n";

    run.answer("yes");
    program.command(355);
    if (showsNotReady(run)) {
        std::cerr << "cups_print_check: Print manual found no printer ready\n";
        return 1;
    }
    run.answer("yes");
    program.command(2431);
    tallowmere::Context& ctx = program.context();
    if (ctx.shell.printerSwitch != tallowmere::PrinterSwitch::On) {
        std::cerr << "cups_print_check: the printer switch did not go on\n";
        return 1;
    }
    tallowmere::ShowDateTime(ctx);
    tallowmere::PrintLine(ctx, "Report of " + marker);
    tallowmere::PrintLine(ctx, "  Fund        Shares     Price");
    program.command(2432);
    std::cout << "printed the manual (2 pages) and a report for " << marker << "\n";
    return 0;
}
