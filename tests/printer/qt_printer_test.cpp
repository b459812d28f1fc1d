/*
 * Tests the Qt printer output with gtest on the offscreen platform. Most cases build a PrinterRun
 * in a fresh directory, point the backend's TALLOWMERE_PRN at a text or PDF file (or leave it
 * empty for the system printer), queue a "yes" for the printer question, and drive commands 2431
 * and 2432, which turn the printer switch on and off, or 355, which prints the manual. The checks
 * cover the exact file bytes, the PDF page count, and the problem text shown at logical (200,
 * 100). Two cases call WritePagesAsPdf and PageCollector directly, without a run.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/fresh_directory.h"
#include "platform/qt/printed_pages.h"
#include "printer/printer_run.h"
#include "view/screen_text.h"
#include "view/printer_output.h"

namespace tallowmere {
namespace {

namespace fs = std::filesystem;
using testing::FreshDirectory;
using testing::PrinterRun;
using testing::ReadFile;
using testing::WriteFile;

// The line ShowDateTime prints for the clock PrinterRun sets, 5 December 1996 at 10:00.
const std::string kDateLine = "         Date: Dec  5, 1996\r\n";

// Returns -1 when the file does not start with "%PDF" or has no page count; `[^>]*` keeps the
// match inside one /Pages dictionary, and the first match is used.
int pdfPageCount(const std::string& path)
{
    const std::string pdf = ReadFile(path);
    if (pdf.rfind("%PDF", 0) != 0)
        return -1;
    std::smatch match;
    const std::regex pages("/Type /Pages[^>]*/Count (\\d+)");
    return std::regex_search(pdf, match, pages) ? std::stoi(match[1]) : -1;
}

// The printer's problem as the printer commands show it.
std::string shownProblem(const PrinterRun& run)
{
    // The first text item at logical (200, 100) is taken as the problem; an empty string is
    // returned if there is none.
    for (const auto& item : run.backend.screen.displayList().items()) {
        if (item.kind == DisplayItem::Kind::Text && item.text.logicalX == 200 && item.text.logicalY == 100)
            return item.text.text;
    }
    return {};
}

TEST(QtPrinterFile, TheSwitchSendsTheDateLineAndReportsToTheFile)
{
    FreshDirectory directory;
    PrinterRun run(directory / "home");
    run.backend.systemInfo.setEnvironment("TALLOWMERE_PRN", directory / "printout.txt");
    Application& program = run.start();
    run.answer("yes");
    // The queued "yes" answers the printer question that switching on asks.
    ASSERT_TRUE(program.command(2431));
    EXPECT_EQ(program.context().shell.printerSwitch, PrinterSwitch::On);
    ShowDateTime(program.context());
    PrintLine(program.context(), "A report line");
    PrintFormFeed(program.context());
    PrintLine(program.context(), "Page two");
    ASSERT_TRUE(program.command(2432));
    EXPECT_EQ(program.context().shell.printerSwitch, PrinterSwitch::Off);
    PrintLine(program.context(), "not printed: the switch is off");
    // The file starts with a single blank written at switch-on, and the line written after
    // switching off is absent.
    EXPECT_EQ(ReadFile(directory / "printout.txt"), " " + kDateLine + "A report line\r\n\f\r\nPage two\r\n");
}

TEST(QtPrinterFile, ReopeningAddsToTheFileAndANewRunStartsIt)
{
    FreshDirectory directory;
    const std::string file = directory / "printout.txt";
    {
        PrinterRun run(directory / "home");
        run.backend.systemInfo.setEnvironment("TALLOWMERE_PRN", file);
        Application& program = run.start();
        run.answer("yes");
        // Two answers are queued because the switch is turned on twice.
        run.answer("yes");
        program.command(2431);
        PrintLine(program.context(), "first");
        program.command(2431);
        PrintLine(program.context(), "second");
        // Reopening appends to the file, and each opening adds its own blank.
        EXPECT_EQ(ReadFile(file), " first\r\n second\r\n");
    }
    PrinterRun next(directory / "home");
    next.backend.systemInfo.setEnvironment("TALLOWMERE_PRN", file);
    Application& program = next.start();
    next.answer("yes");
    program.command(2431);
    // A new run with the same file starts it again, so only the new blank remains.
    EXPECT_EQ(ReadFile(file), " ");
}

TEST(QtPrinterFile, PrintManualCopiesTheSeededManual)
{
    FreshDirectory directory;
    PrinterRun run(directory / "home");
    run.backend.systemInfo.setEnvironment("TALLOWMERE_PRN", directory / "manual.txt");
    Application& program = run.start();
    run.answer("yes");
    ASSERT_TRUE(program.command(355));
    // After the blank, the manual follows byte for byte as shipped in the source tree.
    EXPECT_EQ(ReadFile(directory / "manual.txt"), " " + ReadFile(TALLOWMERE_SOURCE_DIR "/share/manual_f.doc"));
}

TEST(QtPrinterFile, AFileThatCannotBeWrittenIsNamed)
{
    FreshDirectory directory;
    // Both the text and the PDF form are tried in a folder that does not exist.
    for (const char* name : {"missing folder/printout.txt", "missing folder/printout.pdf"}) {
        SCOPED_TRACE(name);
        PrinterRun run(directory / "home");
        run.backend.systemInfo.setEnvironment("TALLOWMERE_PRN", directory / name);
        Application& program = run.start();
        run.answer("yes");
        program.command(2431);
        EXPECT_EQ(program.context().shell.printerSwitch, PrinterSwitch::Off);
        EXPECT_TRUE(shownProblem(run).starts_with("The print file " + std::string(directory / name) + " cannot be written: "))
            << shownProblem(run);
    }
}

TEST(QtPrinterPdf, EachFormFeedEndsAPageAndTheFileFollowsThePrinting)
{
    FreshDirectory directory;
    const std::string pdf = directory / "printout.pdf";
    PrinterRun run(directory / "home");
    run.backend.systemInfo.setEnvironment("TALLOWMERE_PRN", pdf);
    Application& program = run.start();
    run.answer("yes");
    program.command(2431);
    PrintLine(program.context(), "Page one");
    PrintFormFeed(program.context());
    // The first page must already be in the file at its form feed, before the printer is closed.
    EXPECT_EQ(pdfPageCount(pdf), 1) << "the page went out at its form feed";
    PrintLine(program.context(), std::string(200, 'w'));
    PrintFormFeed(program.context());
    PrintLine(program.context(), "Page three");
    program.command(2432);
    EXPECT_EQ(pdfPageCount(pdf), 3) << "the rest went out at the close";
    // No ".tmp" file is left beside the PDF once it is closed.
    EXPECT_FALSE(fs::exists(pdf + ".tmp"));
}

TEST(QtPrinterPdf, ALongPageRunsOnToTheNextSheet)
{
    FreshDirectory directory;
    const std::string pdf = directory / "long.pdf";
    std::string page;
    for (int line = 1; line <= 150; ++line)
        page += "line " + std::to_string(line) + "\r\n";
    ASSERT_TRUE(WritePagesAsPdf({page}, QString::fromStdString(pdf), QPageSize(QPageSize::A4), "Tallowmere"));
    // 150 lines on one page must run onto at least a second A4 sheet.
    EXPECT_GE(pdfPageCount(pdf), 2);
}

TEST(QtPrinterPdf, NothingButTheTestBlankWritesNoFile)
{
    FreshDirectory directory;
    const std::string pdf = directory / "printout.pdf";
    PrinterRun run(directory / "home");
    run.backend.systemInfo.setEnvironment("TALLOWMERE_PRN", pdf);
    Application& program = run.start();
    run.answer("yes");
    program.command(2431);
    program.command(2432);
    // When only the blank was written, no file is created.
    EXPECT_FALSE(fs::exists(pdf));
}

TEST(QtPrinterCups, WithoutAPrintServerPrintingIsNotAvailable)
{
    FreshDirectory directory;
    // libcups reads these from the process environment.
    setenv("CUPS_SERVER", (directory / "no-server.sock").c_str(), 1);
    // Without LPDEST and PRINTER, the environment names no destination.
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    PrinterRun run(directory / "home");
    run.backend.systemInfo.setEnvironment("TALLOWMERE_PRN", "");
    Application& program = run.start();
    run.answer("yes");
    program.command(2431);
    EXPECT_EQ(program.context().shell.printerSwitch, PrinterSwitch::Off);
    EXPECT_EQ(shownProblem(run), "Printing is not available: the printing service (CUPS) is not running");
    EXPECT_FALSE(run.printer.isOpen());
    // The EXPECTs above do not abort, so this line always runs and later tests do not inherit the
    // dead server.
    unsetenv("CUPS_SERVER");
}

struct CollectCase {
    const char* name;
    std::vector<std::string> writes;
    std::vector<std::string> pages;  // completed pages, then the page being filled
};

TEST(PageCollector, CutsPagesAtFormFeedsAndDropsTheLineEndAfterThem)
{
    const std::vector<CollectCase> cases{
        {"no form feed", {"a\r\nb\r\n"}, {"a\r\nb\r\n"}},
        {"form feed and line end", {"a\r\n\f\r\nb\r\n"}, {"a\r\n", "b\r\n"}},
        {"the line end in a later write", {"a\r\n\f", "\r", "\n", "b"}, {"a\r\n", "b"}},
        {"a form feed inside a line", {"end\fstart\r\n"}, {"end", "start\r\n"}},
        {"only the first line end goes", {"\f\r\n\r\nb"}, {"", "\r\nb"}},
    };
    for (const auto& collectCase : cases) {
        SCOPED_TRACE(collectCase.name);
        PageCollector collector;
        std::vector<std::string> pages;
        for (const auto& text : collectCase.writes) {
            for (auto& page : collector.add(text))
                pages.push_back(page);
        }
        // `takeCurrent` adds the page still being filled, even when it is empty.
        pages.push_back(collector.takeCurrent());
        EXPECT_EQ(pages, collectCase.pages);
    }
    // Pages of only spaces and line ends count as blank, as does an empty page; a dot makes a page
    // non-blank.
    EXPECT_TRUE(IsBlankPage(" \r\n  \r\n"));
    EXPECT_TRUE(IsBlankPage(""));
    EXPECT_FALSE(IsBlankPage(" .\r\n"));
}

}  // namespace
}  // namespace tallowmere

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless one is already chosen, so the tests run without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The QGuiApplication must exist before any test uses Qt's printing or fonts.
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
