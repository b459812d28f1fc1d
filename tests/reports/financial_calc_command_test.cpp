/*
 * Drives the financial calculator command end to end through a ScriptedContext whose backend
 * replays queued answers. Dialog 280 picks the kind. The values then come from dialog 320 (kinds 1
 * and 2, four fields), dialog 330 (kinds 3 to 5, three fields) or an input box (kind 6). Each test
 * queues its answers before calling financialCalcCommand or askInputs, then checks the requests
 * made, the texts drawn at fixed positions, the screen state and the stored calcChoice. askInputs
 * repeats the last chosen kind, and offers dialog 280 when nothing has been chosen yet. Refused
 * inputs draw a message instead of an answer, and results no number can hold throw CommandError.
 */
#include <gtest/gtest.h>

#include "reports/calculator_answers.h"
#include "reports/financial_calc_command.h"
#include "base/errors.h"

namespace tallowmere {
namespace {

using testing::answerDialog;
using testing::answerInput;
using testing::cancelDialog;
using testing::cancelInput;
using testing::ScriptedContext;
using testing::textAt;

using Fields = std::map<std::string, std::string>;

// Gives the text drawn at (x, y), or the marker "<nothing>" when nothing is there, so a test can
// assert that a position stayed empty with a plain string comparison.
std::string shownAt(const ScriptedContext& run, int x, int y)
{
    const auto item = textAt(run, x, y);
    return item ? item->text : std::string("<nothing>");
}

// Builds the answer to dialog 280 that ticks the field of one kind: field ids step by two from
// 110, so kind 1 sets "110", kind 3 sets "114" and kind 6 sets "120", each to "1".
Fields choose(int kind)
{
    return {{std::to_string(110 + 2 * (kind - 1)), "1"}};
}

// One row per kind that is asked through a dialog: the dialog expected after the choice, the
// values typed into it, and the two question lines, two result lines and answer line expected on
// screen.
struct FlowCase {
    int kind;
    const char* dialog;
    // Keyed by dialog field id; kinds 1 and 2 fill four fields, kinds 3 to 5 fill three.
    Fields typed;
    const char* question1;
    const char* question2;
    const char* line1;
    const char* line2;
    const char* answer;
};

// The answers are the known values of the calculation tests: 1819.40 and 804.62
// from the examples, FV(5%/12, 120, -100) = 15528.23, PV(0.5%, 240, -1000) =
// 139580.77, (2^(1/10) - 1) * 100 = 7.18.
const FlowCase kFlowCases[] = {
    {1, "dialog 320", {{"111", "1000"}, {"112", "6"}, {"113", "10"}, {"114", "12"}},
     "Amount (P) invested at an interest (i) per annum, compounded (n) times", "per year, and held for (x) years",
     "For the investment of $1000 at an annual interest rate of 6%", "compounded for 10 years, 12 times per year",
     "FUTURE VALUE is  =      $1,819.40"},
    {2, "dialog 320", {{"111", "100.00"}, {"112", "5.0"}, {"113", "10"}, {"114", "12"}},
     "Investing a payment (P), at an interest (i) per annum, (n) times", "per year, for (x) years",
     "For the periodic payment of $100.00 invested at an annual interest rate of 5.0%",
     "compounded for 10 years, 12 times per year", "FUTURE VALUE is  =     $15,528.23"},
    {3, "dialog 330", {{"111", "100000"}, {"112", "9"}, {"113", "30"}},
     "Repaying a loan in monthly payments, at (i) interest rate per annum,", "over (x) years - e.g. a mortgage",
     "For a loan of $100000 at an annual interest rate of 9%", "to be repaid monthly in 30 years ",
     "MONTHLY PAYMENT is  =       $804.62"},
    {4, "dialog 330", {{"111", "1000"}, {"112", "6"}, {"113", "20"}},
     "Present value of monthly annuity payments (P), at an interest (i)", "per year, and paid for (x) years",
     "For annuity payments of $1000 at an annual interest rate of 6%", "to be paid monthly for 20 years ",
     "PRESENT VALUE is  =    $139,580.77"},
    {5, "dialog 330", {{"111", "1000"}, {"112", "2000"}, {"113", "10"}},
     "Compound growth rate of initial investment (P) that grows to (R)", "specified future value in (x) years",
     "For an initial investment of $1000 grown to $2000", "in 10 years ", "COMPOUND GROWTH RATE is  =   7.18%"},
};

TEST(FinancialCalcCommand, DrawsQuestionInputsAsTypedAndAnswer)
{
    for (const auto& c : kFlowCases) {
        SCOPED_TRACE(c.kind);
        // A fresh context per case, so requests, drawn texts and calcChoice never carry over from
        // one kind to the next.
        ScriptedContext run;
        answerDialog(run.backend, 280, choose(c.kind));
        // The dialog number is read back out of the expected request: skipping the seven
        // characters of "dialog " turns "dialog 320" into 320.
        answerDialog(run.backend, std::atoi(c.dialog + 7), c.typed);
        financialCalcCommand(run.ctx, run.states.reports);
        // Exactly two requests: the choice and the input dialog of that kind, and nothing more.
        EXPECT_EQ(run.backend.dialogs.requests(), (std::vector<std::string>{"dialog 280", c.dialog}));
        EXPECT_EQ(shownAt(run, 10, 10), c.question1);
        EXPECT_EQ(shownAt(run, 10, 40), c.question2);
        // The result lines repeat the inputs as typed, so "100.00" and "5.0" in kind 2 appear
        // unchanged rather than reformatted.
        EXPECT_EQ(shownAt(run, 50, 100), c.line1);
        EXPECT_EQ(shownAt(run, 50, 130), c.line2);
        EXPECT_EQ(shownAt(run, 200, 200), c.answer);
        // Two question lines, two result lines and the answer make five texts, all drawn in size
        // class 2.
        EXPECT_EQ(run.texts().size(), 5u);
        for (const auto& item : run.texts())
            EXPECT_EQ(item.sizeClass, 2);
        EXPECT_EQ(run.ctx.shell.screenState, kFinancialCalculationScreen);
        // A finished calculation stores its kind plus 10, so kind 3 leaves 13.
        EXPECT_EQ(run.states.reports.calcChoice, c.kind + 10);
    }
}

TEST(FinancialCalcCommand, LifeExpectancyAsksForTheAgeInTheInputBox)
{
    struct Case {
        const char* age;
        const char* answer;
    };
    // The examples of the fitted curve, and age 80 worked by hand (9.78).
    const Case kCases[] = {{"65", "Your current life expectancy is =  19.9 years"},
                           {"70", "Your current life expectancy is =  16.1 years"},
                           {"80", "Your current life expectancy is =   9.8 years"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.age);
        ScriptedContext run;
        answerDialog(run.backend, 280, choose(6));
        // Kind 6 takes the age from a single input box instead of a numbered dialog, which shows
        // in the second request.
        answerInput(run.backend, c.age);
        financialCalcCommand(run.ctx, run.states.reports);
        EXPECT_EQ(run.backend.dialogs.requests(),
                  (std::vector<std::string>{"dialog 280", "input LIFE EXPECTANCY: Enter present age"}));
        EXPECT_EQ(shownAt(run, 10, 10), "\"Single Life Expectancy\" from IRA tables published in 1991");
        EXPECT_EQ(shownAt(run, 200, 200), c.answer);
        // Only the heading and the answer are drawn; this kind has no second question line and no
        // result lines.
        EXPECT_EQ(run.texts().size(), 2u);
    }
}

TEST(FinancialCalcCommand, RepeatAsksTheLastKindAgain)
{
    ScriptedContext run;
    answerDialog(run.backend, 280, choose(3));
    answerDialog(run.backend, 330, {{"111", "100000"}, {"112", "9"}, {"113", "30"}});
    financialCalcCommand(run.ctx, run.states.reports);
    // Another screen in between: the repeat takes the window back.
    run.ctx.shell.screenState = kNoScreen;
    // Only dialog 330 is queued: askInputs goes straight to the inputs of the stored kind, 3 here,
    // without showing dialog 280 again.
    answerDialog(run.backend, 330, {{"111", "200000"}, {"112", "6"}, {"113", "30"}});
    askInputs(run.ctx, run.states.reports);
    EXPECT_EQ(run.backend.dialogs.requests(), (std::vector<std::string>{"dialog 280", "dialog 330", "dialog 330"}));
    // PMT(0.5%, 360, -200000) = 1199.10.
    EXPECT_EQ(shownAt(run, 200, 200), "MONTHLY PAYMENT is  =     $1,199.10");
    // The repeat set the calculator screen state again after it had been cleared to kNoScreen.
    EXPECT_EQ(run.ctx.shell.screenState, kFinancialCalculationScreen);
}

TEST(FinancialCalcCommand, RepeatAfterCancelledInputsAsksTheSameKind)
{
    ScriptedContext run;
    answerDialog(run.backend, 280, choose(6));
    // Cancelling the age input leaves calcChoice at the plain kind 6, not 16, and that is still
    // enough for askInputs to ask the same kind again.
    cancelInput(run.backend);
    financialCalcCommand(run.ctx, run.states.reports);
    EXPECT_EQ(run.states.reports.calcChoice, 6);
    answerInput(run.backend, "65");
    askInputs(run.ctx, run.states.reports);
    EXPECT_EQ(shownAt(run, 200, 200), "Your current life expectancy is =  19.9 years");
}

TEST(FinancialCalcCommand, RepeatBeforeAnyChoiceOffersTheChoice)
{
    ScriptedContext run;
    // With calcChoice still 0 there is no kind to repeat, so askInputs falls back to the choice
    // dialog; cancelling it ends the command with no further request.
    cancelDialog(run.backend, 280);
    askInputs(run.ctx, run.states.reports);
    EXPECT_EQ(run.backend.dialogs.requests(), std::vector<std::string>{"dialog 280"});
}

TEST(FinancialCalcCommand, OkWithoutAChoiceKeepsThePreviousOne)
{
    ScriptedContext run;
    // Nothing chosen yet: nothing to ask.
    answerDialog(run.backend, 280);
    financialCalcCommand(run.ctx, run.states.reports);
    EXPECT_EQ(run.backend.dialogs.requests(), std::vector<std::string>{"dialog 280"});
    // An OK with no field ticked leaves calcChoice at 0 and asks for no inputs.
    EXPECT_EQ(run.states.reports.calcChoice, 0);

    answerDialog(run.backend, 280, choose(5));
    // Choosing kind 5 and then cancelling its dialog still keeps kind 5 as the current choice, as
    // the next run shows.
    cancelDialog(run.backend, 330);
    financialCalcCommand(run.ctx, run.states.reports);
    // This OK ticks nothing, so kind 5 from the previous run is kept and its dialog 330 follows.
    answerDialog(run.backend, 280);
    answerDialog(run.backend, 330, {{"111", "1000"}, {"112", "2000"}, {"113", "10"}});
    financialCalcCommand(run.ctx, run.states.reports);
    EXPECT_EQ(shownAt(run, 200, 200), "COMPOUND GROWTH RATE is  =   7.18%");
}

TEST(FinancialCalcCommand, CancelEndsWithTheWindowClear)
{
    ScriptedContext run;
    // Cancelling the very first dialog draws nothing, yet the screen state still switches to the
    // calculator, and calcChoice stays 0.
    cancelDialog(run.backend, 280);
    financialCalcCommand(run.ctx, run.states.reports);
    EXPECT_TRUE(run.texts().empty());
    EXPECT_EQ(run.ctx.shell.screenState, kFinancialCalculationScreen);
    EXPECT_EQ(run.states.reports.calcChoice, 0);
}

TEST(FinancialCalcCommand, UnusableInputsAreRefusedWithAMessage)
{
    struct Case {
        int kind;
        Fields typed;
        const char* message;
    };
    // Each case fails in one way: a word where a number is needed, a fraction where a whole count
    // is needed, an empty field, or a zero that the formula would divide by.
    const Case kCases[] = {
        {1, {{"111", "1000"}, {"112", "six"}, {"113", "10"}, {"114", "12"}},
         "Invalid number was entered. Re-enter the sequence."},
        {1, {{"111", "1000"}, {"112", "6"}, {"113", "10"}, {"114", "12.5"}},
         "Invalid number was entered. Re-enter the sequence."},
        {1, {{"111", "1000"}, {"112", "6"}, {"113", "10"}, {"114", "0"}}, "Number of periods per year not given"},
        {2, {{"111", "100"}, {"112", "0"}, {"113", "10"}, {"114", "12"}}, "Interest rate not given"},
        {3, {{"111", "100000"}, {"112", "0.0"}, {"113", "30"}}, "Interest rate not given"},
        {3, {{"111", "100000"}, {"112", "9"}, {"113", "0"}}, "Number of years not given"},
        {4, {{"111", "1000"}, {"112", "0"}, {"113", "20"}}, "Interest rate not given"},
        {5, {{"111", "0"}, {"112", "2000"}, {"113", "10"}}, "Initial investment not given"},
        {5, {{"111", "1000"}, {"112", "2000"}, {"113", "0"}}, "Number of years not given"},
        {5, {{"111", ""}, {"112", "2000"}, {"113", "10"}}, "Invalid number was entered. Re-enter the sequence."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.message);
        ScriptedContext run;
        answerDialog(run.backend, 280, choose(c.kind));
        // Kinds 1 and 2 use the four-field dialog 320; kinds 3 to 5 use the three-field dialog
        // 330.
        answerDialog(run.backend, c.kind <= 2 ? 320 : 330, c.typed);
        financialCalcCommand(run.ctx, run.states.reports);
        // The refusal message sits at (50, 30), and the answer position (200, 200) stays empty.
        EXPECT_EQ(shownAt(run, 50, 30), c.message);
        EXPECT_EQ(shownAt(run, 200, 200), "<nothing>");
        // Each refusal rings the text window's bell twice.
        EXPECT_EQ(run.backend.textWindow.buffer().bells(), 2);
    }
}

TEST(FinancialCalcCommand, AgeOfZeroIsRefused)
{
    ScriptedContext run;
    answerDialog(run.backend, 280, choose(6));
    // An age of 0 gets its own refusal message, like the zero inputs of the dialog kinds, instead
    // of being computed.
    answerInput(run.backend, "0");
    financialCalcCommand(run.ctx, run.states.reports);
    EXPECT_EQ(shownAt(run, 50, 30), "Age not given");
    EXPECT_EQ(shownAt(run, 200, 200), "<nothing>");
}

TEST(FinancialCalcCommand, ResultsBeyondAnyNumberAbandonTheCommand)
{
    struct Case {
        int kind;
        Fields typed;
    };
    const Case kCases[] = {
        // Doubling in a billionth of a year overflows the growth rate.
        {5, {{"111", "1"}, {"112", "2"}, {"113", "1e-9"}}},
        // A future value below zero has no rate of growth.
        {5, {{"111", "1000"}, {"112", "-5"}, {"113", "10"}}},
        // 1e300 grows past any amount.
        {1, {{"111", "1e300"}, {"112", "50"}, {"113", "100"}, {"114", "12"}}},
    };
    for (const auto& c : kCases) {
        // The trace joins the first three typed fields; every case fills "111" to "113", so at()
        // never throws here.
        SCOPED_TRACE(c.typed.at("111") + " " + c.typed.at("112") + " " + c.typed.at("113"));
        ScriptedContext run;
        answerDialog(run.backend, 280, choose(c.kind));
        answerDialog(run.backend, c.kind <= 2 ? 320 : 330, c.typed);
        // These inputs pass the zero checks, so the failure comes from the calculation itself and
        // leaves the command as CommandError before any answer is drawn.
        EXPECT_THROW(financialCalcCommand(run.ctx, run.states.reports), CommandError);
        EXPECT_EQ(shownAt(run, 200, 200), "<nothing>");
    }
}

}  // namespace
}  // namespace tallowmere
