/*
 * Runs the portfolio summary in three forms: one portfolio, drawn and printed; all three
 * portfolios side by side; and the budget's household totals, which are returned and not drawn.
 * runSummary and SummaryForBudget gather figures through gatherRun, which reads each portfolio
 * with PortfolioFiguresReading. When francs are held and no exchange rate is known, the whole run
 * yields nothing. AskExchangeRateOnClick then installs a click screen that asks for the rate,
 * stores it in ctx.shell.exchangeRate and calls the run again. Runs over all portfolios reopen
 * portfolio 1 afterwards, and screenState is set only once a screen has been drawn.
 */
#include "accounts/portfolio_summary_commands.h"

#include "base/text.h"
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "accounts/portfolio_figures.h"
#include "accounts/portfolio_summary.h"
#include "accounts/screen_parts.h"
#include "view/commands.h"
#include "view/context.h"
#include "base/dates.h"
#include "view/list_screen.h"
#include "base/numbers.h"
#include "view/printer_output.h"
#include "view/screen_codes.h"
#include "view/screen_text.h"
#include "config/configuration_file.h"
#include "config/derived_values.h"
#include "resources/command_numbers.h"
#include "storage/account_files.h"
#include "storage/file_access.h"
#include "storage/portfolio_files.h"
#include "storage/price_history.h"
#include "storage/transaction_log.h"

namespace tallowmere {

namespace {

enum class SummaryKind { ThisPortfolio, AllPortfolios, Budget };

struct CategoryRow {
    SummaryCategory category;
    const char* label;
    int y;
    const char* printed;
};

// The order matters: printOnePortfolio prints entries 0-2 under the funds heading and 3-6 under
// the direct heading. y is the screen row shared by labels, amounts and percentages; printed is
// the printout's padded label.
constexpr CategoryRow kCategoryRows[] = {
    {kMoneyMarketFunds, "Money Market Funds", 130, " Money Market Funds    :  "},
    {kBondFunds, "Bond funds", 160, " Bond Funds            :  "},
    {kStockFunds, "Stock market funds", 190, " Stock Market Funds    :  "},
    {kDirectBonds, "Bonds", 250, " Bonds                 :  "},
    {kCorporateShares, "Corporate shares", 280, " Corporate shares      :  "},
    {kBankAccounts, "Bank accounts", 310, " Bank accounts         :  "},
    {kSwissInvestments, "Swiss investments", 340, "Swiss investments      :  "},
};

// One portfolio's figures with the busy box shown while the bond schedule and
// the log are read (not for the budget, which shows nothing). Nothing when
// francs are held and the exchange rate is needed.
std::optional<PortfolioFigures> gatherPortfolio(Context& ctx, Portfolio& portfolio, SummaryKind kind,
                                                BondValues bonds, Gains gains)
{
    auto reading = PortfolioFiguresReading::read(portfolio, bonds, ctx.shell.exchangeRate);
    if (!reading)
        return std::nullopt;
    // The budget draws nothing, so it gets no busy box.
    const bool busyBox = kind != SummaryKind::Budget;
    // Each step runs one member of the reading, with the busy box shown only while it runs. The
    // bond schedule always runs, because the totals are formed there; the gains run only when
    // asked for.
    const auto step = [&](void (PortfolioFiguresReading::*add)()) {
        if (busyBox)
            ShowBusy(ctx, "working", true);
        ((*reading).*add)();
        if (busyBox)
            ShowBusy(ctx, "working", false);
    };
    step(&PortfolioFiguresReading::addBondSchedule);
    if (gains == Gains::Include)
        step(&PortfolioFiguresReading::addGains);
    return reading->figures();
}

// The figures of each portfolio of the run, read as engine objects side by side
// (each portfolio's folder prepared first); the portfolio the window works on
// is not touched. Nothing when francs are held and the exchange rate is needed.
std::optional<std::vector<PortfolioFigures>> gatherRun(Context& ctx, SummaryKind kind, BondValues bonds)
{
    std::vector<PortfolioFigures> all;
    if (kind == SummaryKind::ThisPortfolio) {
        auto figures = gatherPortfolio(ctx, ctx.portfolio(), kind, bonds, Gains::Include);
        if (!figures)
            return std::nullopt;
        all.push_back(*figures);
        return all;
    }
    // Portfolios 1 to 3 each get their own Portfolio, with its files prepared. The first one that
    // needs an exchange rate ends the run and discards the figures already gathered. The
    // all-portfolios screen shows no gains, so only the budget reads them.
    for (int number = 1; number <= 3; ++number) {
        Portfolio portfolio(ctx.home(), number);
        PreparePortfolioFiles(portfolio);
        auto figures = gatherPortfolio(ctx, portfolio, kind, bonds,
                                       kind == SummaryKind::Budget ? Gains::Include : Gains::Omit);
        if (!figures)
            return std::nullopt;
        all.push_back(*figures);
    }
    return all;
}

std::string percentText(double percent)
{
    // Rounded to cents before formatting in a width of 5, so 33.3333 shows as (33.33%).
    return "(" + FormatFixed(RoundTo(percent, 2), 5, 2) + "%)";
}

void drawCategoryLabels(Context& ctx, bool swissShown)
{
    ShowText(ctx, "Current investments in Mutual Funds are :", 50, 100, 2);
    ShowText(ctx, "Other - direct investments - are : ", 50, 220, 2);
    for (const CategoryRow& row : kCategoryRows) {
        // The Swiss row is drawn only when a shown portfolio holds francs; otherwise its slot
        // stays blank.
        if (row.category != kSwissInvestments || swissShown)
            ShowText(ctx, row.label, 20, row.y, 2);
    }
    ShowText(ctx, "TOTAL funds invested", 20, 380, 2);
}

void drawCategoryAmounts(Context& ctx, const PortfolioFigures& figures, int column, bool swissShown)
{
    // Column 1 starts at x 280. The all-portfolios screen uses columns 1 to 3 (280, 480, 680),
    // under its #1 to #3 headings.
    const int x = 80 + 200 * column;
    for (const CategoryRow& row : kCategoryRows) {
        if (row.category != kSwissInvestments || swissShown)
            ShowText(ctx, ":   " + MoneyText(ctx, figures.amounts[row.category]), x, row.y, 2);
    }
    ShowText(ctx, ":   " + MoneyText(ctx, figures.total), x, 380, 2);
}

struct GainLabels {
    const char* capital;
    const char* total;
    const char* annualized;
    const char* estimated;
    const char* remaining;
    int amountX;
    int percentX;
};

// The two sets differ only in padding and in where the amount and the percent are placed.
GainLabels gainLabels(bool largeScreen)
{
    if (largeScreen)
        return {"Capital gains since Jan.1 in Bond & Stock Funds  =  ",
                "Total gains since Jan.1 on all investments             = ",
                "Annualized percent gain on all investments           = ",
                "Estimated TOTAL annual income                           = ",
                "Estimated remaining income to year's end             = ",
                590,
                740};
    return {"Capital gains since Jan.1 in Bond & Stock Funds = ",
            "Total gains since Jan.1 on all investments      = ",
            "Annualized percent gain on all investments      = ",
            "Estimated TOTAL annual income                   = ",
            "Estimated remaining income to year's end        = ",
            720,
            870};
}

void drawOnePortfolio(Context& ctx, const PortfolioFigures& f)
{
    ShowPortfolioTitle(ctx, "D  E  M  O");
    drawCategoryLabels(ctx, f.swissHeld);
    drawCategoryAmounts(ctx, f, 1, f.swissHeld);
    for (const CategoryRow& row : kCategoryRows) {
        if (row.category != kSwissInvestments || f.swissHeld)
            ShowText(ctx, percentText(f.percentages[row.category]), 480, row.y, 2);
    }
    ShowText(ctx, "(IRA funds invested :" + MoneyText(ctx, f.ira) + ")", 550, 380, 2);

    ShowText(ctx, "************", 250, 420, 2);
    ShowText(ctx, "Dividend income from bonds:", 250, 450, 2);
    ShowText(ctx, "Annual income =  " + MoneyText(ctx, f.bondIncome), 20, 480, 2);
    ShowText(ctx, "(" + FormatFixed(f.averageYield, 6, 2) + "%)", 340, 480, 2);
    ShowText(ctx, "Dividends to year's end =   " + MoneyText(ctx, f.dividendsToYearEnd), 500, 480, 2);
    ShowText(ctx, "************", 250, 510, 2);

    const GainLabels labels = gainLabels(ctx.shell.largeScreen);
    // The capital gains line appears only when the figures mark it as shown; the total gains line
    // is always drawn.
    if (f.capitalGainsShown) {
        ShowText(ctx, labels.capital, 20, 540, 2);
        ShowText(ctx, MoneyText(ctx, f.capitalGains), labels.amountX, 540, 2);
        ShowText(ctx, percentText(f.capitalGainsPct), labels.percentX, 540, 2);
    }
    ShowText(ctx, labels.total, 20, 570, 2);
    ShowText(ctx, MoneyText(ctx, f.gains.totalGains), labels.amountX, 570, 2);
    ShowText(ctx, percentText(f.gains.totalGainsPct), labels.percentX, 570, 2);
    ShowText(ctx, labels.annualized, 20, 610, 2);
    ShowText(ctx, labels.estimated, 20, 640, 2);
    ShowText(ctx, labels.remaining, 20, 670, 2);
    // Without enough data the labels still show, and each of the three values reads "Insufficient
    // data".
    if (f.enoughData) {
        ShowText(ctx, FormatFixed(RoundTo(f.gains.annualizedPct, 2), 5, 2) + "%", labels.amountX, 610, 2);
        ShowText(ctx, MoneyText(ctx, f.gains.estimatedAnnualIncome), labels.amountX, 640, 2);
        ShowText(ctx, MoneyText(ctx, f.gains.estimatedRemainingIncome), labels.amountX, 670, 2);
    } else {
        for (int y : {610, 640, 670})
            ShowText(ctx, "Insufficient data", labels.amountX, y, 2);
    }
}

void printOnePortfolio(Context& ctx, const PortfolioFigures& f)
{
    const auto categoryLine = [&](const CategoryRow& row) {
        // The money text as drawn, in a field of 12 that it overruns, so the
        // printed amounts line up with the screen's.
        PrintLine(ctx, std::string(row.printed) + RightAligned(MoneyText(ctx, f.amounts[row.category]), 12)
                           + "   (" + FormatFixed(RoundTo(f.percentages[row.category], 2), 5, 2) + "%)");
    };
    PrintLine(ctx, "                Current investments in Mutual Funds are :");
    // Entries 0-2 are the fund categories and are always printed. Entries 3-6 are the direct ones,
    // and the Swiss row among them is printed only when francs are held.
    for (int i = 0; i < 3; ++i)
        categoryLine(kCategoryRows[i]);
    PrintLine(ctx, "                Other - direct - investments are : ");
    for (int i = 3; i < 7; ++i) {
        if (kCategoryRows[i].category != kSwissInvestments || f.swissHeld)
            categoryLine(kCategoryRows[i]);
    }
    PrintLine(ctx, " ");
    PrintLine(ctx, " TOTAL funds invested  :  " + RightAligned(MoneyText(ctx, f.total), 12));
    PrintLine(ctx, "");
    PrintLine(ctx, "                             ************");
    PrintLine(ctx, "");
    PrintLine(ctx, "                 Dividend income from bonds :");
    PrintLine(ctx, " Annual income = " + FormatFixed(f.bondIncome, 10, 2) + "       " + " Dividends to year's end = "
                       + FormatFixed(f.dividendsToYearEnd, 10, 2));
    PrintLine(ctx, "");
    // The printout always uses the small-screen labels, whatever the screen size.
    const GainLabels labels = gainLabels(false);
    if (f.capitalGainsShown)
        PrintLine(ctx, labels.capital + FormatFixed(f.capitalGains, 8, 2) + "   ("
                           + FormatFixed(RoundTo(f.capitalGainsPct, 2), 5, 2) + "%)");
    PrintLine(ctx, labels.total + FormatFixed(f.gains.totalGains, 11, 2) + "   ("
                       + FormatFixed(RoundTo(f.gains.totalGainsPct, 2), 5, 2) + "%)");
    const std::string insufficient = "Insufficient data";
    PrintLine(ctx, labels.annualized
                       + (f.enoughData ? FormatFixed(RoundTo(f.gains.annualizedPct, 2), 5, 2) + "%" : insufficient));
    PrintLine(ctx, "");
    PrintLine(ctx, "Estimated TOTAL annual income                           = "
                       + (f.enoughData ? FormatFixed(f.gains.estimatedAnnualIncome, 11, 2) : insufficient));
    PrintLine(ctx, "Estimated remaining income to year's end                = "
                       + (f.enoughData ? FormatFixed(f.gains.estimatedRemainingIncome, 11, 2) : insufficient));
    PrintLine(ctx, "");
    PrintLine(ctx, "");
    // The printout ends with today's date, with the month written as a name.
    const TodayTexts today = TodayText(ctx.ports.clock.now(), MonthStyle::Name);
    PrintLine(ctx, "DATE: " + today.month + "-" + today.day + "-" + today.year);
}

void drawAllPortfolios(Context& ctx, const std::vector<PortfolioFigures>& all)
{
    bool swissShown = false;
    std::array<double, kSummaryCategoryCount> grand{};
    for (const PortfolioFigures& figures : all) {
        // The Swiss row is shown if any portfolio holds francs, even one whose total is left out
        // of the grand sums.
        swissShown = swissShown || figures.swissHeld;
        // A portfolio whose total rounds to 0 adds nothing to the grand sums, though its column is
        // still drawn.
        if (RoundTo(figures.total, 2) == 0)
            continue;
        for (int i = 0; i < kSummaryCategoryCount; ++i)
            grand[static_cast<std::size_t>(i)] += figures.amounts[static_cast<std::size_t>(i)];
    }
    ShowTextIn(ctx, kRed, "PORTFOLIO :", 120, 70, 2);
    ShowTextIn(ctx, kRed, "#1", 360, 70, 2);
    ShowTextIn(ctx, kRed, "#2", 560, 70, 2);
    ShowTextIn(ctx, kRed, "#3", 760, 70, 2);
    drawCategoryLabels(ctx, swissShown);
    for (std::size_t p = 0; p < all.size(); ++p)
        drawCategoryAmounts(ctx, all[p], static_cast<int>(p) + 1, swissShown);
    ShowDateTime(ctx);
    ShowText(ctx, "GRAND TOTAL funds invested", 100, 450, 2);
    ShowText(ctx, ":   " + MoneyText(ctx, TotalInvested(grand)), 460, 450, 2);
    // The percentages are of the grand totals and go in a fourth column at x 880.
    const std::array<double, kSummaryCategoryCount> percentages = CategoryPercentages(grand);
    for (const CategoryRow& row : kCategoryRows) {
        if (row.category != kSwissInvestments || swissShown)
            ShowText(ctx, percentText(percentages[row.category]), 880, row.y, 2);
    }
}

BondValues askBondCorrection(Context& ctx)
{
    // Any answer other than Yes keeps the bonds at their priced values.
    return ctx.ports.dialogs.askYesNo("BOND SUMMARY", "Correct bond values for the REMAINING time to maturity ?")
            == Answer::Yes
        ? BondValues::CorrectedForRemainingTime
        : BondValues::AsPriced;
}

// A run over all portfolios leaves portfolio 1 the one the window works on,
// as the summary always has; the figures were read beside the window's.
void endOnPortfolio1(Context& ctx, SummaryKind kind)
{
    // Called whether or not the run succeeded, so portfolio 1 is open again even while the
    // exchange rate is awaited.
    if (kind != SummaryKind::ThisPortfolio)
        OpenPortfolioFiles(ctx, 1);
}

void runSummary(Context& ctx, SummaryKind kind, BondValues bonds)
{
    // Menu and screen state are reset before reading, so a run that stops for the exchange rate or
    // finds nothing leaves no summary state behind.
    RequireOpenPortfolio(ctx);
    ctx.shell.accountMenu = AccountMenu::None;
    ctx.shell.screenState = kNoScreen;
    ClearScreen(ctx);
    ctx.shell.lastScreenMark = kReportScreenMark;
    const auto all = gatherRun(ctx, kind, bonds);
    endOnPortfolio1(ctx, kind);
    if (!all) {
        // The retry keeps the kind and the bond choice, so the bond question is not asked a second
        // time.
        AskExchangeRateOnClick(ctx, [kind, bonds](Context& again) { runSummary(again, kind, bonds); });
        return;
    }
    if (kind == SummaryKind::ThisPortfolio) {
        const PortfolioFigures& figures = all->front();
        // A total that rounds to 0 gets a notice instead of the summary, nothing is printed, and
        // screenState stays kNoScreen.
        if (RoundTo(figures.total, 2) == 0) {
            ClearScreen(ctx);
            ShowText(ctx, "No investments recorded", 200, 180, 2);
            return;
        }
        drawOnePortfolio(ctx, figures);
        // The date line is printed below the copy, as it is drawn after it.
        printOnePortfolio(ctx, figures);
        ShowDateTime(ctx);
        PrintFormFeed(ctx);
        ctx.shell.screenState = kSummaryScreen;
    } else {
        drawAllPortfolios(ctx, *all);
        ctx.shell.screenState = kAllPortfoliosScreen;
    }
}

// The whole window is one band: any click in it is a pick of "row 0".
constexpr double kWholeWindowPitch = 4 * kLogicalHeight;

class ExchangeRateClick : public ListScreen {
public:
    // A single band covers the whole window, so any click reaches pick.
    explicit ExchangeRateClick(std::function<void(Context&)> resume)
        : ListScreen(kNoPick, 0, 0, kWholeWindowPitch, 2, {})
        , m_resume(std::move(resume))
    {
    }

    void pick(Context& ctx, const ListPick&) override
    {
        // The callback is copied out of the member first, so it stays usable after SetListScreen
        // below puts a new screen in this one's place.
        const std::function<void(Context&)> resume = m_resume;
        std::string typed;
        // Cancel clears the screen and drops the summary; resume is not called.
        if (ctx.ports.dialogs.inputBox("SWISS ACCOUNTS", "Exchange rate SFr/$", typed, 81) == DialogResult::Cancel) {
            ClearScreen(ctx);
            return;
        }
        double rate = 0;
        const std::string text = std::string(TrimmedLeft(typed));
        // Empty text, a parse failure, an infinite or NaN value, and 0 or below are all refused. A
        // new click screen with the same callback lets the user try again.
        if (text.empty() || ParseNumber(text, rate) != 0 || !std::isfinite(rate) || !(rate > 0)) {
            ClearScreen(ctx);
            ShowTextIn(ctx, kRed, "Invalid (0.00) entry. Try again", 50, 100, 2);
            SetListScreen(ctx, std::make_shared<ExchangeRateClick>(resume));
            return;
        }
        // Later readings take the rate from ctx.shell, so the resumed run finds it.
        ctx.shell.exchangeRate = rate;
        ClearScreen(ctx);
        resume(ctx);
    }

private:
    std::function<void(Context&)> m_resume;
};

}  // namespace

void AskExchangeRateOnClick(Context& ctx, std::function<void(Context&)> resume)
{
    // The rate is asked for only after the next click, through ExchangeRateClick.
    ShowText(ctx, "Click the mouse anywhere", 300, 300, 2);
    SetListScreen(ctx, std::make_shared<ExchangeRateClick>(std::move(resume)));
}

void SummaryThisPortfolio(Context& ctx)
{
    RequireOpenPortfolio(ctx);
    runSummary(ctx, SummaryKind::ThisPortfolio, askBondCorrection(ctx));
}

void SummaryAllPortfolios(Context& ctx)
{
    RequireOpenPortfolio(ctx);
    runSummary(ctx, SummaryKind::AllPortfolios, askBondCorrection(ctx));
}

std::optional<HouseholdTotals> SummaryForBudget(Context& ctx, bool correctForRemainingTime,
                                                std::function<void(Context&)> resume)
{
    RequireOpenPortfolio(ctx);
    // Nothing is drawn and no busy box is shown. The caller gets nothing while the rate is
    // awaited, and the resume it passed runs once a valid rate is entered.
    const BondValues bonds = correctForRemainingTime ? BondValues::CorrectedForRemainingTime : BondValues::AsPriced;
    const auto all = gatherRun(ctx, SummaryKind::Budget, bonds);
    endOnPortfolio1(ctx, SummaryKind::Budget);
    if (!all) {
        AskExchangeRateOnClick(ctx, std::move(resume));
        return std::nullopt;
    }
    // The household totals are formed for the current clock reading.
    return TotalsOfHousehold(*all, ctx.ports.clock.now());
}

}  // namespace tallowmere
