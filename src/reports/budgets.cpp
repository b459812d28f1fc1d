#include "reports/budgets.h"

#include "base/text.h"
#include <cmath>
#include <optional>

#include "view/context.h"
#include "base/numbers.h"
#include "base/value_ranges.h"
#include "view/screen_codes.h"
#include "view/screen_text.h"
#include "view/timing.h"
#include "storage/file_access.h"
#include "storage/portfolio_files.h"
#include "accounts/portfolio_summary_commands.h"

namespace tallowmere {

namespace {

// Amounts of this size or more cannot be a household's budget; they are
// refused like any other mistyped figure.

// Pads `line` with blanks up to the 1-based `column`, where the next field
// starts; a longer line gets one blank, so fields never run together.
void padTo(std::string& line, std::size_t column)
{
    if (line.size() + 1 < column)
        line.append(column - 1 - line.size(), ' ');
    else
        line.push_back(' ');
}

std::string rowText(const BudgetYear& year, const std::string& currencySymbol)
{
    std::string line = RightAligned(year.startDate, 8);
    padTo(line, 12);
    line += RightAligned(FormatMoney(year.budgetedGain, currencySymbol), 11);
    padTo(line, 26);
    line += RightAligned(FormatMoney(year.actualGain, currencySymbol), 11);
    padTo(line, 40);
    line += FormatFixed(year.annualizedPct, 6, 2);
    padTo(line, 52);
    line += RightAligned(FormatMoney(year.totalFunds, currencySymbol), 12);
    return line;
}

void writeLine(TextWindow& window, int column, const std::string& text)
{
    window.gotoXY(column, window.whereY());
    window.write(text);
    window.lineEnd();
}

// The budget typed for the new year: nothing for an empty line (no record is
// opened); a figure that is no number is asked again.
std::optional<double> askBudget(Context& ctx, int currentYear)
{
    TextWindow& window = ctx.ports.textWindow;
    for (;;) {
        window.lineEnd();
        window.gotoXY(4, window.whereY());
        window.write("Enter budgeted gain ($) for year " + std::to_string(currentYear)
                     + ", or press  <ENTER> for exit :   ");
        window.write("?");
        const std::string typed = std::string(Trimmed(window.readLine()));
        if (typed.empty())
            return std::nullopt;
        const auto number = CheckNumber(typed);
        if (number && InValueRange(ValueKind::Amount, *number))
            return *number;
        Beep(ctx);
        window.gotoXY(4, window.whereY());
        // The question that follows asks again; the line stays within the
        // window's 80 columns.
        if (number)
            window.write("\"" + typed + "\": " + OutOfRangeText(ValueKind::Amount, *number));
        else
            window.write("\"" + typed + "\" is no amount: type it again as a number, such as 5000");
        window.lineEnd();
    }
}

}  // namespace

bool OpensNewBudgetYear(const std::vector<BudgetYear>& years, int currentYear)
{
    return years.empty() || currentYear > BudgetRecordYear(years.back());
}

std::vector<BudgetYear> RefreshedBudgetYears(std::vector<BudgetYear> years, const HouseholdTotals& live)
{
    if (!years.empty()) {
        BudgetYear& current = years.back();
        current.actualGain = live.actualGain;
        current.annualizedPct = live.annualizedPct;
        current.totalFunds = live.totalFunds;
    }
    return years;
}

std::vector<std::string> BudgetTableLines(const std::vector<BudgetYear>& years, int currentYear,
                                          const HouseholdTotals& live, const std::string& currencySymbol)
{
    std::vector<std::string> lines;
    if (years.empty())
        return lines;
    lines = {"                            All values on Dec.31, or transient",
             "Starting     Budgeted      Actual     Annualized    Total funds",
             "  date        income        gain        % gain", ""};
    const std::vector<BudgetYear> shown =
        OpensNewBudgetYear(years, currentYear) ? years : RefreshedBudgetYears(years, live);
    for (const BudgetYear& year : shown)
        lines.push_back(rowText(year, currencySymbol));
    return lines;
}

bool ShowBudgets(Context& ctx, const HouseholdTotals& live)
{
    RequireOpenPortfolio(ctx);
    const std::string& path = ctx.portfolio().paths().budgetDat;
    const bool missing = FileMissing(ctx.home(), path);
    // Read whole before anything is shown or written: a damaged file is
    // reported and stays as it is.
    std::vector<BudgetYear> years;
    if (!missing) {
        const std::string text = LoadDataFile(ctx.home(), path);
        years = ParseBudgetFile(path, text);
    }
    const int currentYear = ctx.ports.clock.now().year;

    ClearScreen(ctx);
    TextWindow& window = ctx.ports.textWindow;
    window.bringToTop();
    window.clear();
    window.gotoXY(30, 1);
    window.write("ANNUAL  BUDGETS");
    window.lineEnd();
    writeLine(window, 20, "Data summarized from all portfolios");
    const std::vector<std::string> table =
        BudgetTableLines(years, currentYear, live, ctx.home().configuration().currencySymbol);
    if (!table.empty())
        window.lineEnd();
    for (const std::string& line : table)
        writeLine(window, 1, line);

    if (!OpensNewBudgetYear(years, currentYear)) {
        RewriteDataFile(ctx.home(), path, FormatBudgetFile(RefreshedBudgetYears(years, live)));
        for (int i = 0; i < 3; ++i)
            writeLine(window, 1, " ");
        window.gotoXY(25, window.whereY());
        window.write("Press  <ENTER>  to continue");
        window.readLine();
        return true;
    }
    const std::optional<double> budget = askBudget(ctx, currentYear);
    if (budget) {
        years.push_back({BudgetStartDate(currentYear), *budget, live.actualGain, live.annualizedPct, live.totalFunds});
        RewriteDataFile(ctx.home(), path, FormatBudgetFile(years));
    } else if (missing) {
        RewriteDataFile(ctx.home(), path, FormatBudgetFile(years));
    }
    return false;
}

namespace {

// The summary of all portfolios without drawing, then the table. Francs held
// and no exchange rate yet: the click that gives the rate comes back here.
void runBudget(Context& ctx, bool correctForRemainingTime)
{
    const auto totals = SummaryForBudget(ctx, correctForRemainingTime, [correctForRemainingTime](Context& again) {
        runBudget(again, correctForRemainingTime);
    });
    if (!totals)
        return;
    const bool waited = ShowBudgets(ctx, *totals);
    EndTextWindowJob(ctx, waited, false);
}

}  // namespace

void BudgetCommand(Context& ctx)
{
    RequireOpenPortfolio(ctx);
    ctx.shell.screenState = kBudgetScreen;
    const bool correction =
        ctx.ports.dialogs.askYesNo("BOND SUMMARY", "Correct bond values for the REMAINING time to maturity ?")
        == Answer::Yes;
    runBudget(ctx, correction);
}

}  // namespace tallowmere
