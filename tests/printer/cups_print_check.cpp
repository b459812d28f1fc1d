// Prints through the system's default printer as a user does: a manual of two
// pages with "Print manual", then a report while the printer switch is on.
// cups_pdf_test.sh runs it against a CUPS server of its own and looks for the
// marker text in the PDFs the queue writes. Exits 0 when every command found
// the printer ready. With --no-printer it turns the printer on while the server
// has no default printer and exits 0 when the program says so.
#include <QGuiApplication>

#include <fstream>
#include <iostream>
#include <string>

#include "printer/printer_run.h"
#include "view/screen_text.h"
#include "view/printer_output.h"

namespace {

// The printer's problem as the printer commands show it, empty when none.
std::string shownProblem(const tallowmere::testing::PrinterRun& run)
{
    for (const auto& item : run.backend.screen.displayList().items()) {
        if (item.kind == tallowmere::DisplayItem::Kind::Text && item.text.logicalX == 200 && item.text.logicalY == 100)
            return item.text.text;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    // --no-printer HOME: the server runs but has no default printer yet, and
    // turning the printer on must say so.
    const bool noPrinter = argc == 3 && std::string(argv[1]) == "--no-printer";
    if (argc != 3) {
        std::cerr << "usage: cups_print_check HOME MARKER | cups_print_check --no-printer HOME\n";
        return 2;
    }
    const std::string home = noPrinter ? argv[2] : argv[1];
    const std::string marker = noPrinter ? std::string() : argv[2];
    tallowmere::testing::PrinterRun run(home);
    run.backend.systemInfo.setEnvironment("TALLOWMERE_PRN", "");
    tallowmere::Application& program = run.start();
    if (program.ended()) {
        std::cerr << "cups_print_check: " << program.context().shell.startupProblem << "\n";
        return 1;
    }
    if (noPrinter) {
        run.answer("yes");
        program.command(2431);
        const std::string problem = shownProblem(run);
        std::cout << "without a default printer: " << problem << "\n";
        return problem == "No printer is set up: choose a default printer in the system's printer settings" ? 0 : 1;
    }
    std::ofstream(home + "/manual_f.doc", std::ios::binary)
        << "Manual page one " << marker << "\r\n\f\r\nManual page two " << marker << "\r\n";

    run.answer("yes");
    program.command(355);
    if (!shownProblem(run).empty()) {
        std::cerr << "cups_print_check: Print manual found no printer ready: " << shownProblem(run) << "\n";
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
