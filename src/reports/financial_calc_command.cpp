/*
 * Runs the financial calculator on the main window. financialCalcCommand takes the question from a
 * radio dialog. askInputs draws the question and collects its fields as typed text. showResult
 * converts those texts, refuses inputs that would divide by zero and draws the answer.
 * reports.calcChoice carries the state between commands: 0 before any choice, the question number
 * while its inputs are pending, and that number plus 10 once they are entered, which lets command
 * 320 repeat the last question.
 */
#include "reports/financial_calc_command.h"

#include <cmath>
#include <optional>

#include "view/entry.h"
#include "reports/financial_calc.h"
#include "resources/reports_dialog_numbers.h"
#include "view/context.h"
#include "base/errors.h"
#include "view/help_commands.h"
#include "view/screen_text.h"

namespace tallowmere {

namespace {

// Once the inputs are complete the choice is kept 10 higher.
constexpr int kInputsComplete = 10;
// The input box accepts one character less than this.
constexpr int kInputBoxLength = 21;

// The question last chosen, whether or not its inputs were completed; 0 for none.
int chosenKind(const ReportsState& reports)
{
    // For example, both 13 and 3 give 3, the loan repayment question.
    const int choice = reports.calcChoice;
    return choice > kInputsComplete ? choice - kInputsComplete : choice;
}

std::optional<TypedInputs> askTyped(Context& ctx, FinancialQuestion question, const QuestionText& text)
{
    TypedInputs typed;
    // The life expectancy asks for the age alone, through a plain input box instead of the field
    // dialog.
    if (question == FinancialQuestion::LifeExpectancy) {
        if (ctx.ports.dialogs.inputBox("LIFE EXPECTANCY", "Enter present age", typed.amount, kInputBoxLength)
            == DialogResult::Cancel)
            return std::nullopt;
        return typed;
    }
    const int count = InputCount(question);
    TransferRecord transfer;
    // Each field's label and edit box sit at consecutive transfer indexes counted from the first
    // one, and every edit box starts empty.
    for (int field = 0; field < count; ++field) {
        transfer[kFirstInputLabel + field] = text.labels[static_cast<size_t>(field)];
        transfer[kFirstInputEdit + field] = "";
    }
    const int dialog = count == 4 ? kFourInputsDialog : kThreeInputsDialog;
    if (ctx.ports.dialogs.run(dialog, transfer, [&ctx] { ShowContextHelp(ctx); }) == DialogResult::Cancel)
        return std::nullopt;
    // Fields map by position: the amount, then the rate (the future value for the growth rate),
    // then the years. The periods per year are read only in the four-field dialog; otherwise they
    // stay an empty text.
    typed.amount = transfer[kFirstInputEdit];
    typed.rate = transfer[kFirstInputEdit + 1];
    typed.years = transfer[kFirstInputEdit + 2];
    if (count == 4)
        typed.periodsPerYear = transfer[kFirstInputEdit + 3];
    return typed;
}

// The typed texts as numbers, in field order; empty after a refusal.
std::optional<FinancialInputs> readInputs(Context& ctx, FinancialQuestion question, const TypedInputs& typed)
{
    FinancialInputs inputs;
    // Fields are read in dialog order, and the first refusal ends the reading.
    const std::optional<double> amount = EnteredNumber(ctx, typed.amount);
    if (!amount)
        return std::nullopt;
    inputs.amount = *amount;
    if (question == FinancialQuestion::LifeExpectancy)
        return inputs;
    const std::optional<double> rate = EnteredNumber(ctx, typed.rate);
    if (!rate)
        return std::nullopt;
    inputs.rate = *rate;
    const std::optional<double> years = EnteredNumber(ctx, typed.years);
    if (!years)
        return std::nullopt;
    inputs.years = *years;
    if (InputCount(question) == 4) {
        // The period count must be whole, because it becomes the int used as the compounding
        // count.
        const std::optional<double> periods = EnteredWholeNumber(ctx, typed.periodsPerYear);
        if (!periods)
            return std::nullopt;
        inputs.periodsPerYear = static_cast<int>(*periods);
    }
    return inputs;
}

}  // namespace

void financialCalcCommand(Context& ctx, ReportsState& reports)
{
    ctx.shell.screenState = kFinancialCalculationScreen;
    ClearScreen(ctx);
    TransferRecord transfer;
    // All radios start unmarked, so a question is taken only if the user marks one.
    for (int kind = 1; kind <= kFinancialQuestionCount; ++kind)
        transfer[kFirstFinancialChoiceRadio + (kind - 1) * kFinancialChoiceRadioStep] = "0";
    if (ctx.ports.dialogs.run(kFinancialChoiceDialog, transfer, [&ctx] { ShowContextHelp(ctx); })
        == DialogResult::Cancel)
        return;
    for (int kind = 1; kind <= kFinancialQuestionCount; ++kind) {
        // The first marked radio is taken; the radios lie kFinancialChoiceRadioStep indexes apart.
        if (transfer[kFirstFinancialChoiceRadio + (kind - 1) * kFinancialChoiceRadioStep] == "1") {
            reports.calcChoice = kind;
            break;
        }
    }
    // OK with nothing marked keeps the previous question; before any there is none.
    if (chosenKind(reports) == 0)
        return;
    askInputs(ctx, reports);
}

void askInputs(Context& ctx, ReportsState& reports)
{
    const int kind = chosenKind(reports);
    // Command 320 before any choice falls back to the choice dialog, which then calls back here.
    if (kind == 0) {
        financialCalcCommand(ctx, reports);
        return;
    }
    // The completed mark is dropped, so cancelling the input dialog leaves the question chosen but
    // pending.
    reports.calcChoice = kind;
    // Also when repeated from the menu: the window shows nothing but the calculator.
    ctx.shell.screenState = kFinancialCalculationScreen;
    const auto question = static_cast<FinancialQuestion>(kind);
    const QuestionText text = QuestionFor(question);
    ClearScreen(ctx);
    ShowText(ctx, text.first, 10, 10, 2);
    if (!text.second.empty())
        ShowText(ctx, text.second, 10, 40, 2);
    const std::optional<TypedInputs> typed = askTyped(ctx, question, text);
    if (!typed)
        return;
    // The choice is marked complete once the dialog returns OK, even if the typed values are then
    // refused.
    reports.calcChoice = kind + kInputsComplete;
    showResult(ctx, reports, *typed);
}

void showResult(Context& ctx, ReportsState& reports, const TypedInputs& typed)
{
    const auto question = static_cast<FinancialQuestion>(chosenKind(reports));
    std::optional<FinancialInputs> inputs = readInputs(ctx, question, typed);
    if (!inputs)
        return;
    // These two questions are monthly by definition, so the period count is set to 12 whatever
    // value it held.
    if (question == FinancialQuestion::LoanRepayment || question == FinancialQuestion::AnnuityPresentValue)
        inputs->periodsPerYear = 12;
    if (const std::optional<std::string> problem = FinancialInputProblem(question, *inputs)) {
        RefuseEntry(ctx, *problem);
        return;
    }
    const double answer = FinancialAnswer(question, *inputs);
    // A non-finite answer, for example from an overflowing power, abandons the command with its
    // message.
    if (!std::isfinite(answer))
        throw CommandError("The values entered give no result. Re-start the procedure.");
    const ResultText result = ResultFor(question, typed, answer, ctx.home().configuration().currencySymbol);
    // The two lines that repeat the inputs are drawn only when present; the life expectancy shows
    // the answer alone.
    if (!result.first.empty()) {
        ShowText(ctx, result.first, 50, 100, 2);
        ShowText(ctx, result.second, 50, 130, 2);
    }
    ShowText(ctx, result.answer, 200, 200, 2);
}

}  // namespace tallowmere
