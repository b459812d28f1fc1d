/*
 * Drives the bond yield calculator through scripted dialogs and keys, with the date fixed at 15
 * March 1996, and checks what it writes to the text window, the printer, the menu and the shared
 * reports state. Each test queues dialog 800's answers first, then one dialog 900 per bond, and
 * the command takes them in that order. bondFields builds one bond's answers and can mark it as
 * the last. runUntilMoreCalculations stops a run at the closing question so the listing can still
 * be read, and line reads one text-window line without its trailing blanks.
 */
#include <gtest/gtest.h>

#include "reports/bond_yield_command.h"
#include "reports/bond_yield_listing.h"
#include "reports/calculator_answers.h"
#include "base/errors.h"

namespace tallowmere {
namespace {

using testing::answerDialog;
using testing::answerKey;
using testing::cancelDialog;
using testing::ScriptedContext;
using testing::textAt;

using Fields = std::map<std::string, std::string>;

// Today is 15 March 1996 in every test: a bond maturing in March 2001 has ten
// half-years to run.
ScriptedContext calculatorRun()
{
    return ScriptedContext(1996, 3, 15);
}

Fields bondFields(std::string name, std::string rate, std::string price, std::string month, std::string year,
                  bool terminate = false)
{
    // Keys 910 to 914 take name, coupon rate, price, maturity month and two-digit year; 915 set to
    // 1 marks the last bond, after which the command lists what it has.
    Fields fields{{"910", name}, {"911", rate}, {"912", price}, {"913", month}, {"914", year}};
    if (terminate)
        fields["915"] = "1";
    return fields;
}

// The 8 % bond at 100 over ten half-years, with 5 % on savings.
const std::string kTreasuryLine = "           TREAS   8.000  3/2001 100.00  8.400  8.000  7.544   4.3   4.13";

// Runs the calculator up to "More calculations ?", which no key answers, so the
// listing is still in the text window when the test looks.
void runUntilMoreCalculations(ScriptedContext& run)
{
    // Any run that finished normally fails this check.
    EXPECT_THROW(bondYieldCommand(run.ctx, run.states.reports), ScriptProtocolError);
}

std::string line(const ScriptedContext& run, int number)
{
    std::string text = run.backend.textWindow.buffer().lineText(number);
    // Drops trailing blanks; on an all-blank line find_last_not_of gives npos, npos + 1 wraps to
    // 0, and the whole line is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

TEST(BondYieldCommand, ListsBondsInTheTextWindowAndPrintsThemWhenAsked)
{
    ScriptedContext run = calculatorRun();
    // Key 813 carries the savings rate, 5 as in BondListingHeader(5); 814 set to 1 asks for
    // printing.
    answerDialog(run.backend, 800, {{"813", "5"}, {"814", "1"}});
    answerDialog(run.backend, 900, bondFields("TREAS", "8", "100", "3", "01"));
    // Three months to run: one half-year, too short.
    answerDialog(run.backend, 900, bondFields("SHORT", "6", "99", "6", "96", true));
    runUntilMoreCalculations(run);

    const std::vector<std::string> header = BondListingHeader(5);
    EXPECT_EQ(line(run, 1), header[0]);
    EXPECT_EQ(line(run, 2), header[1]);
    EXPECT_EQ(line(run, 3), "");
    EXPECT_EQ(line(run, 4), kTreasuryLine);
    EXPECT_EQ(line(run, 5), "");
    EXPECT_EQ(line(run, 6), "Bond no.  2 has time to maturity < 1 year. Calculation cancelled");
    EXPECT_EQ(line(run, 7), std::string(19, ' ') + "Press  <ENTER>  to continue");
    EXPECT_EQ(line(run, 8), "");
    EXPECT_EQ(line(run, 9), "");
    EXPECT_EQ(line(run, 10), "More calculations ?   Y/[N]");

    // The cancellation is for the screen only; the printout ends with a form feed.
    EXPECT_EQ(run.backend.printer.received(),
              header[0] + "\r\n" + header[1] + "\r\n\r\n" + kTreasuryLine + "\r\n\f\r\n");
    // The printer is still open when the command is stopped at the question.
    EXPECT_TRUE(run.backend.printer.isOpen());
    EXPECT_EQ(run.ctx.shell.screenState, kBondYieldScreen);
}

TEST(BondYieldCommand, PrintsNothingWithoutPrintingDesired)
{
    ScriptedContext run = calculatorRun();
    answerDialog(run.backend, 800, {{"813", "5"}});
    answerDialog(run.backend, 900, bondFields("TREAS", "8", "100", "3", "01", true));
    runUntilMoreCalculations(run);
    EXPECT_EQ(line(run, 4), kTreasuryLine);
    EXPECT_EQ(run.backend.printer.received(), "");
    EXPECT_FALSE(run.backend.printer.isOpen());
}

TEST(BondYieldCommand, PrinterThatCannotTakeOutputAbandonsTheCommand)
{
    ScriptedContext run = calculatorRun();
    // No bond dialog is queued, so the error must come before any bond is asked for.
    run.backend.printer.setReady(false);
    answerDialog(run.backend, 800, {{"813", "5"}, {"814", "1"}});
    try {
        bondYieldCommand(run.ctx, run.states.reports);
        FAIL() << "the command went on without its printer";
    } catch (const CommandError& error) {
        EXPECT_STREQ(error.what(), "Printer is not turned on, or needs paper");
    }
}

TEST(BondYieldCommand, MoreCalculationsKeepsTheSettingsAndNoEndsIt)
{
    ScriptedContext run = calculatorRun();
    answerDialog(run.backend, 800, {{"813", "5"}, {"814", "1"}});
    answerDialog(run.backend, 900, bondFields("TREAS", "8", "100", "3", "01", true));
    answerKey(run.backend, 'y');
    answerDialog(run.backend, 900, bondFields("SECOND", "8", "100", "3", "01", true));
    answerKey(run.backend, 'n');
    bondYieldCommand(run.ctx, run.states.reports);

    const std::vector<std::string> header = BondListingHeader(5);
    // Each round prints its own header, its one bond and a form feed, so the printer gets the two
    // blocks back to back.
    const std::string first = header[0] + "\r\n" + header[1] + "\r\n\r\n" + kTreasuryLine + "\r\n\f\r\n";
    const std::string second = header[0] + "\r\n" + header[1] + "\r\n\r\n"
        + "          SECOND   8.000  3/2001 100.00  8.400  8.000  7.544   4.3   4.13\r\n\f\r\n";
    EXPECT_EQ(run.backend.printer.received(), first + second);
    // Both windows are left clear.
    EXPECT_EQ(run.backend.textWindow.buffer().lastUsedLine(), 0);
    EXPECT_TRUE(run.texts().empty());
    // Dialog 800 is asked once for both rounds, so "y" returns straight to the bond dialog with
    // the earlier answers.
    EXPECT_EQ(testing::requestCount(run.backend, "dialog 800"), 1);
}

TEST(BondYieldCommand, IterationChoiceOutlivesTheCommand)
{
    ScriptedContext run = calculatorRun();
    // 810 set to 0 and 811 set to 1 leave the reports state in HighPrecision even though the bond
    // dialog is cancelled.
    answerDialog(run.backend, 800, {{"810", "0"}, {"811", "1"}, {"813", "5"}});
    cancelDialog(run.backend, 900);
    bondYieldCommand(run.ctx, run.states.reports);
    EXPECT_EQ(run.states.reports.iterationMode, IterationMode::HighPrecision);

    // The dialog opens with high precision marked: left alone, it stays.
    answerDialog(run.backend, 800, {{"813", "5"}});
    answerDialog(run.backend, 900, bondFields("TREAS", "8", "100", "3", "01", true));
    runUntilMoreCalculations(run);
    // Only the first yield column changes, 8.340 instead of 8.400; the rest match kTreasuryLine.
    EXPECT_EQ(line(run, 4), "           TREAS   8.000  3/2001 100.00  8.340  8.000  7.544   4.3   4.13");
}

TEST(BondYieldCommand, EliminatedIterationShowsZeroAndTheOtherColumns)
{
    ScriptedContext run = calculatorRun();
    answerDialog(run.backend, 800, {{"810", "0"}, {"812", "1"}, {"813", "5"}});
    answerDialog(run.backend, 900, bondFields("TREAS", "8", "100", "3", "01", true));
    runUntilMoreCalculations(run);
    // With 812 set, the first yield column reads 0.000 and the rest match kTreasuryLine.
    EXPECT_EQ(line(run, 4), "           TREAS   8.000  3/2001 100.00  0.000  8.000  7.544   4.3   4.13");
}

TEST(BondYieldCommand, SavingsRateOfZeroAsksAgain)
{
    ScriptedContext run = calculatorRun();
    answerDialog(run.backend, 800, {{"813", "0"}});
    cancelDialog(run.backend, 800);
    bondYieldCommand(run.ctx, run.states.reports);
    // The zero is refused and dialog 800 is asked again, then cancelled; the message stays at
    // position 100, 60.
    EXPECT_EQ(testing::requestCount(run.backend, "dialog 800"), 2);
    const auto message = textAt(run, 100, 60);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->text, "Interest rate not given");
    EXPECT_EQ(message->sizeClass, 2);
}

TEST(BondYieldCommand, CouponRateOfZeroStartsTheTableAgain)
{
    ScriptedContext run = calculatorRun();
    answerDialog(run.backend, 800, {{"813", "5"}});
    answerDialog(run.backend, 900, bondFields("FIRST", "6", "90", "3", "06"));
    answerDialog(run.backend, 900, bondFields("ZERO", "0", "90", "3", "06"));
    answerDialog(run.backend, 900, bondFields("TREAS", "8", "100", "3", "01", true));
    runUntilMoreCalculations(run);
    // The text buffer counts two bells in this run.
    EXPECT_EQ(run.backend.textWindow.buffer().bells(), 2);
    const auto message = textAt(run, 100, 60);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->text, "Interest rate not given");
    // The first bond was dropped: the table holds the last one alone.
    EXPECT_EQ(line(run, 4), kTreasuryLine);
    EXPECT_EQ(line(run, 5), "");
}

TEST(BondYieldCommand, RefusedEntriesEndTheCommandWithTheNumberMessage)
{
    struct Case {
        const char* what;
        const char* savings;
        Fields bond;
    };
    // Every case ends with the same message; the savings case needs no bond dialog.
    const Case kCases[] = {
        {"savings not a number", "five", {}},
        {"rate not a number", "5", bondFields("B", "abc", "100", "3", "01")},
        {"price not a number", "5", bondFields("B", "8", "1,5", "3", "01")},
        {"month not a number", "5", bondFields("B", "8", "100", "x", "01")},
        {"year not a number", "5", bondFields("B", "8", "100", "3", "9 8")},
        {"price 0", "5", bondFields("B", "8", "0", "3", "01")},
        {"negative price", "5", bondFields("B", "8", "-5", "3", "01")},
        {"month 0", "5", bondFields("B", "8", "100", "0", "01")},
        {"month 13", "5", bondFields("B", "8", "100", "13", "01")},
        {"month not whole", "5", bondFields("B", "8", "100", "6.5", "01")},
        {"year not whole", "5", bondFields("B", "8", "100", "3", "7.5")},
        {"four-digit year, 3898", "5", bondFields("B", "8", "100", "3", "1998")},
        {"priced below half its coupon", "5", bondFields("B", "30", "10", "3", "06")},
        {"savings of -250 %", "-250", bondFields("B", "8", "100", "3", "01")},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // A fresh run per case keeps one case's answers and text out of the next.
        ScriptedContext run = calculatorRun();
        answerDialog(run.backend, 800, {{"813", c.savings}});
        if (!c.bond.empty())
            answerDialog(run.backend, 900, c.bond);
        bondYieldCommand(run.ctx, run.states.reports);
        // This message is at position 50, 30, unlike the zero-rate message at 100, 60.
        const auto message = textAt(run, 50, 30);
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(message->text, "Invalid number was entered. Re-enter the sequence.");
        EXPECT_TRUE(run.backend.answers.empty());
        // No listing was written; the beeps leave only their line ends.
        EXPECT_EQ(run.backend.textWindow.buffer().lastUsedLine(), 0);
    }
}

TEST(BondYieldCommand, HundredthBondEndsTheInput)
{
    ScriptedContext run = calculatorRun();
    answerDialog(run.backend, 800, {{"813", "5"}});
    // No bond is marked last, so the hundredth ends the input by count alone.
    for (int bond = 1; bond <= 100; ++bond)
        answerDialog(run.backend, 900, bondFields("B" + std::to_string(bond), "8", "100", "3", "01"));
    runUntilMoreCalculations(run);
    EXPECT_EQ(testing::requestCount(run.backend, "dialog 900"), 100);
    EXPECT_EQ(line(run, 103), "            B100   8.000  3/2001 100.00  8.400  8.000  7.544   4.3   4.13");
    EXPECT_EQ(line(run, 104), "");
    EXPECT_EQ(line(run, 106), "More calculations ?   Y/[N]");
}

TEST(BondYieldCommand, TakesTheScreenAndGreysTheAccountCommands)
{
    ScriptedContext run = calculatorRun();
    answerDialog(run.backend, 800, {{"813", "5"}});
    cancelDialog(run.backend, 900);
    bondYieldCommand(run.ctx, run.states.reports);
    EXPECT_EQ(run.ctx.shell.screenState, kBondYieldScreen);
    // These six commands are disabled while 233 stays enabled.
    for (int command : {231, 232, 241, 242, 244, 245}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(run.backend.menu.isEnabled(command));
    }
    EXPECT_TRUE(run.backend.menu.isEnabled(233));
    // Cancel in the bond dialog leaves the main window clear.
    EXPECT_TRUE(run.texts().empty());
}

TEST(BondYieldCommand, CancelInTheSettingsEndsAtOnce)
{
    ScriptedContext run = calculatorRun();
    cancelDialog(run.backend, 800);
    bondYieldCommand(run.ctx, run.states.reports);
    // Only the first dialog was requested, and the printer never opened.
    EXPECT_EQ(run.backend.dialogs.requests(), std::vector<std::string>{"dialog 800"});
    EXPECT_FALSE(run.backend.printer.isOpen());
}

}  // namespace
}  // namespace tallowmere
