/*
 * Tests the printer commands against a scripted back end. PrinterOn asks whether the printer is on
 * and, on yes, opens the output and sends one blank as a test. PrinterOff closes the output, and
 * PrintLine, ShowDateTime and PrintFormFeed send text only while the switch is on. PrintManual
 * copies manual_f.doc from the home. Each case builds a fresh PrinterRun, queues its message-box
 * answers and runs a command. It then reads what the printer received, the switch, the question
 * asked and the texts drawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fresh_directory.h"
#include "resources/menu_resource.h"
#include "view/commands.h"
#include "base/errors.h"
#include "view/screen_text.h"
#include "support/scripted_context.h"
#include "utilities/printer_commands.h"
#include "view/printer_output.h"

namespace tallowmere {
namespace {

using testing::FreshDirectory;
using testing::WriteFile;

// The one request every PrinterOn run must record, word for word.
const std::string kQuestion = "msgbox PRINTER: Is printer turned on ?";

// A scripted run on 5 December 1996 whose home is a fresh directory.
struct PrinterRun {
    // The home is the fresh directory, so PrintManual looks for manual_f.doc there.
    PrinterRun() { run.ctx.useHome(home.path()); }

    // Queues a message-box answer whose target is the button's text, yes or no.
    void answer(const char* target)
    {
        ScriptAnswer answer;
        answer.kind = ScriptAnswer::Kind::MessageBox;
        answer.target = target;
        run.backend.answers.push(answer);
    }

    // Only kPrinterNotReady drawn at logical 200, 100 in size class 2 counts, so the same text
    // drawn elsewhere does not pass.
    bool showsNotReady() const
    {
        for (const auto& text : run.texts()) {
            if (text.text == kPrinterNotReady && text.logicalX == 200 && text.logicalY == 100
                && text.sizeClass == 2)
                return true;
        }
        return false;
    }

    const std::string& received() const { return run.backend.printer.received(); }
    int printerSwitch() const { return run.ctx.shell.printerSwitch == PrinterSwitch::On ? 1 : 0; }
    // Any value but 1 turns the switch off, which matches printerSwitch reading On as 1 and
    // everything else as 0.
    void setPrinterSwitch(int on) { run.ctx.shell.printerSwitch = on == 1 ? PrinterSwitch::On : PrinterSwitch::Off; }

    // home is declared before run, so it is built first and the constructor can already hand its
    // path to run.
    FreshDirectory home;
    testing::ScriptedContext run;
};

struct SwitchCase {
    const char* name;
    int before;
    const char* answer;
    bool ready;
    int after;
    std::string received;
    bool message;
};

// Yes on a ready printer turns the switch on and sends the one test blank. No changes nothing and
// sends nothing, even when the switch was on. An offline printer shows the message and leaves the
// switch as it was. Each case asks exactly once and leaves screenState at kNoScreen.
TEST(PrinterOn, AsksTestsAndSetsTheSwitch)
{
    const std::vector<SwitchCase> cases{
        {"yes and ready", 0, "yes", true, 1, " ", false},
        {"no", 0, "no", true, 0, "", false},
        {"no while on", 1, "no", true, 1, "", false},
        {"yes but offline", 0, "yes", false, 0, "", true},
        {"yes but offline while on", 1, "yes", false, 1, "", true},
    };
    for (const auto& switchCase : cases) {
        SCOPED_TRACE(switchCase.name);
        PrinterRun printer;
        printer.run.ctx.shell.screenState = kFundAccountScreen;
        printer.setPrinterSwitch(switchCase.before);
        printer.run.backend.printer.setReady(switchCase.ready);
        printer.answer(switchCase.answer);
        PrinterOn(printer.run.ctx);
        EXPECT_EQ(printer.printerSwitch(), switchCase.after);
        EXPECT_EQ(printer.received(), switchCase.received);
        EXPECT_EQ(printer.showsNotReady(), switchCase.message);
        EXPECT_EQ(printer.run.ctx.shell.screenState, kNoScreen);
        EXPECT_EQ(printer.run.backend.dialogs.requests(), std::vector<std::string>{kQuestion});
    }
}

// Each refusal kind is shown at 200, 100 in its own words, together with the printer name, path or
// reason the refusal carries; the switch stays at 0 in every case.
TEST(PrinterOn, ARefusalNamesItsCause)
{
    using Kind = PrinterRefusal::Kind;
    const struct {
        PrinterRefusal refusal;
        const char* shown;
    } cases[] = {
        {{Kind::NotReady, {}, {}}, "Printer is not turned on, or needs paper"},
        {{Kind::NoPrinter, {}, "No default destination."},
         "No printer is set up: choose a default printer in the system's printer settings"},
        {{Kind::NoService, {}, {}}, "Printing is not available: the printing service (CUPS) is not running"},
        {{Kind::JobRefused, "Office", "it is stopped or takes no jobs"},
         "The printer Office refused the job: it is stopped or takes no jobs"},
        {{Kind::FileRefused, "/gone/printout.txt", "No such file or directory"},
         "The print file /gone/printout.txt cannot be written: No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        PrinterRun printer;
        printer.run.backend.printer.refuse(c.refusal);
        printer.answer("yes");
        PrinterOn(printer.run.ctx);
        EXPECT_EQ(printer.printerSwitch(), 0);
        bool shown = false;
        for (const auto& text : printer.run.texts())
            shown = shown || (text.text == c.shown && text.logicalX == 200 && text.logicalY == 100);
        EXPECT_TRUE(shown);
    }
}

// Each PrinterOn asks again and sends another test blank, so two yes answers give two blanks and
// the output is still open.
TEST(PrinterOn, TwiceReopensAndSendsOneMoreBlank)
{
    PrinterRun printer;
    printer.answer("yes");
    printer.answer("yes");
    PrinterOn(printer.run.ctx);
    PrinterOn(printer.run.ctx);
    EXPECT_EQ(printer.printerSwitch(), 1);
    EXPECT_EQ(printer.received(), "  ");
    EXPECT_TRUE(printer.run.backend.printer.isOpen());
}

// The second PrinterOff comes with the switch already off; it sends nothing and leaves the switch
// at 0.
TEST(PrinterOff, ClosesTheOutputOnlyWhenOnAndSendsNothing)
{
    PrinterRun printer;
    printer.answer("yes");
    PrinterOn(printer.run.ctx);
    PrinterOff(printer.run.ctx);
    EXPECT_EQ(printer.printerSwitch(), 0);
    EXPECT_FALSE(printer.run.backend.printer.isOpen());
    EXPECT_EQ(printer.received(), " ");
    PrinterOff(printer.run.ctx);
    EXPECT_EQ(printer.printerSwitch(), 0);
    EXPECT_EQ(printer.received(), " ");
}

// Before PrinterOn nothing goes out. Once the switch is on, each line ends in CR LF and the form
// feed is followed by CR LF too. After PrinterOff the line "after" is dropped.
TEST(PrintedLines, GoOutOnlyWhileTheSwitchIsOn)
{
    PrinterRun printer;
    PrintLine(printer.run.ctx, "not printed");
    ShowDateTime(printer.run.ctx);
    EXPECT_EQ(printer.received(), "");
    printer.answer("yes");
    PrinterOn(printer.run.ctx);
    ShowDateTime(printer.run.ctx);
    PrintLine(printer.run.ctx, "Capital gains");
    PrintFormFeed(printer.run.ctx);
    // The printer test's blank, then the date line with its nine blanks.
    EXPECT_EQ(printer.received(), " " "         Date: Dec  5, 1996\r\nCapital gains\r\n\f\r\n");
    PrinterOff(printer.run.ctx);
    PrintLine(printer.run.ctx, "after");
    EXPECT_EQ(printer.received(), " " "         Date: Dec  5, 1996\r\nCapital gains\r\n\f\r\n");
}

TEST(PrintedLines, ARefusedLineAbandonsTheCommandWithThePrinterMessage)
{
    PrinterRun printer;
    printer.setPrinterSwitch(1);
    // The switch is set on without PrinterOn, so the output was never opened. PrintLine therefore
    // throws a CommandError that carries the not-ready text.
    try {
        PrintLine(printer.run.ctx, "the output was never opened");
        ADD_FAILURE() << "no fault reported";
    } catch (const CommandError& error) {
        EXPECT_EQ(std::string(error.what()), kPrinterNotReady);
    }
}

TEST(PrintManual, CopiesTheManualLineByLine)
{
    PrinterRun printer;
    const std::string longLine(300, 'x');
    // The file mixes CR LF, a lone LF, a form feed, a 300-character line and a last line without a
    // line end. Each comes out ending in CR LF, with the long line cut to 255 characters.
    WriteFile(printer.home / "manual_f.doc", "Chapter 1\r\n\fChapter 2\r\nunix line\n" + longLine + "\r\nno line end");
    printer.run.ctx.shell.screenState = kFundAccountScreen;
    printer.answer("yes");
    PrintManual(printer.run.ctx);
    EXPECT_EQ(printer.received(),
              " Chapter 1\r\n\fChapter 2\r\nunix line\r\n" + longLine.substr(0, 255) + "\r\nno line end\r\n");
    // The switch was off before, so PrintManual closes the output again and leaves the switch off;
    // unlike PrinterOn, it keeps the screen state.
    EXPECT_FALSE(printer.run.backend.printer.isOpen());
    EXPECT_EQ(printer.printerSwitch(), 0);
    EXPECT_EQ(printer.run.ctx.shell.screenState, kFundAccountScreen) << "the screen state is kept";
}

struct ManualCase {
    const char* name;
    const char* answer;
    bool ready;
    std::string received;
    bool message;
};

TEST(PrintManual, AnswersAndPrinterStates)
{
    // No prints nothing. An offline printer shows the message and prints nothing. An empty manual
    // gets only the test blank. The switch ends off each time.
    const std::vector<ManualCase> cases{
        {"no", "no", true, "", false},
        {"offline", "yes", false, "", true},
        {"an empty manual sends only the test's blank", "yes", true, " ", false},
    };
    for (const auto& manualCase : cases) {
        SCOPED_TRACE(manualCase.name);
        PrinterRun printer;
        WriteFile(printer.home / "manual_f.doc", "");
        printer.run.backend.printer.setReady(manualCase.ready);
        printer.answer(manualCase.answer);
        PrintManual(printer.run.ctx);
        EXPECT_EQ(printer.received(), manualCase.received);
        EXPECT_EQ(printer.showsNotReady(), manualCase.message);
        EXPECT_EQ(printer.printerSwitch(), 0);
    }
}

// PrintManual still asks and sends its own blank, which gives two blanks before "Manual". Because
// the switch was on before, the output stays open for later lines.
TEST(PrintManual, ASwitchThatWasOnStaysOnWithTheOutputOpen)
{
    PrinterRun printer;
    WriteFile(printer.home / "manual_f.doc", "Manual\r\n");
    printer.answer("yes");
    printer.answer("yes");
    PrinterOn(printer.run.ctx);
    PrintManual(printer.run.ctx);
    EXPECT_EQ(printer.printerSwitch(), 1);
    EXPECT_TRUE(printer.run.backend.printer.isOpen());
    PrintLine(printer.run.ctx, "a later report");
    EXPECT_EQ(printer.received(), "  Manual\r\na later report\r\n");
}

TEST(PrintManual, AMissingManualIsReportedAndNothingIsPrinted)
{
    PrinterRun printer;
    printer.answer("yes");
    // The question is answered and the test blank sent before the missing file is noticed. The
    // DataFileError names the expected path, and the output ends closed.
    try {
        PrintManual(printer.run.ctx);
        ADD_FAILURE() << "no fault reported";
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.file(), printer.home / "manual_f.doc");
    }
    EXPECT_EQ(printer.received(), " ");
    EXPECT_FALSE(printer.run.backend.printer.isOpen());
}

// Command numbers 2431, 2432 and 355 must all be in the table. Item 355's menu text is Print
// &manual, with & marking the access key.
TEST(PrinterCommands, AreInTheTableAndReachableFromTheMenu)
{
    SubsystemStates states;
    const CommandTable table = BuildCommandTable(states);
    for (int command : {2431, 2432, 355}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(table.contains(command));
    }
    EXPECT_EQ(MenuItemText(355), "Print &manual");
    EXPECT_EQ(MenuItemText(20), "&Include with program");
    EXPECT_EQ(MenuItemText(21), "&Remove from program");
}

}  // namespace
}  // namespace tallowmere
