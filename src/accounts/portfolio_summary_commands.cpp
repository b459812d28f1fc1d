#include "accounts/portfolio_summary_commands.h"

#include "base/text.h"
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "accounts/bond_calendar.h"
#include "accounts/other_screens.h"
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

// One portfolio's figures as the screens and the budget use them, in dollars.
struct PortfolioFigures {
    std::array<double, kSummaryCategoryCount> amounts{};
    std::array<double, kSummaryCategoryCount> percentages{};
    double total = 0;
    double ira = 0;
    bool swissHeld = false;
    double bondIncome = 0;
    double dividendsToYearEnd = 0;
    double averageYield = 0;
    bool capitalGainsShown = false;
    double capitalGains = 0;
    double capitalGainsPct = 0;
    GainFigures gains;
    bool enoughData = false;
};

struct CategoryRow {
    SummaryCategory category;
    const char* label;
    int y;
    const char* printed;
};

constexpr CategoryRow kCategoryRows[] = {
    {kMoneyMarketFunds, "Money Market Funds", 130, " Money Market Funds    :  "},
    {kBondFunds, "Bond funds", 160, " Bond Funds            :  "},
    {kStockFunds, "Stock market funds", 190, " Stock Market Funds    :  "},
    {kDirectBonds, "Bonds", 250, " Bonds                 :  "},
    {kCorporateShares, "Corporate shares", 280, " Corporate shares      :  "},
    {kBankAccounts, "Bank accounts", 310, " Bank accounts         :  "},
    {kSwissInvestments, "Swiss investments", 340, "Swiss investments      :  "},
};

// The report mode is the bond screen's cue to read without drawing; it must
// never outlive the summary, whatever ends it.
class ReportModeScope {
public:
    ReportModeScope(Context& ctx, int mode)
        : m_ctx(ctx)
    {
        m_ctx.accounts.reportMode = mode;
    }
    ~ReportModeScope() { m_ctx.accounts.reportMode = 0; }
    ReportModeScope(const ReportModeScope&) = delete;
    ReportModeScope& operator=(const ReportModeScope&) = delete;

private:
    Context& m_ctx;
};

std::string twoDigitYear(int year)
{
    const int yy = year % 100;
    return (yy < 10 ? "0" : "") + std::to_string(yy);
}

int daysSinceJanuary1(const ClockReading& today)
{
    return DaysBefore("01-01-" + twoDigitYear(today.year), today).value_or(0);
}

bool setPresent(Context& ctx, int setCode)
{
    const AccountSetPaths files = ctx.portfolio().setPaths(setCode);
    return !FileMissing(ctx.home(), files.accountFile) && !FileMissing(ctx.home(), files.holdingsFile);
}

JanuaryValues januaryValues(Context& ctx, const PortfolioHoldings& holdings, const ClockReading& today)
{
    const PortfolioPaths& paths = ctx.portfolio().paths();
    if (holdings.funds.empty() || FileMissing(ctx.home(), paths.historyDat))
        return {};
    const std::vector<PriceHistoryEntry> history = ReadPriceHistory(ctx.portfolio());
    std::vector<TransactionRecord> log;
    if (!FileMissing(ctx.home(), paths.shareLog))
        log = ReadTransactionLog(ctx.portfolio());
    return ValuesSinceJanuary1(holdings.funds, log, history, today);
}

// The open portfolio's figures, or nothing while francs are held and the
// exchange rate is not known. `withGains`: also the gains since January 1,
// which read the log and the price history.
std::optional<PortfolioFigures> gatherOpenPortfolio(Context& ctx, bool correction, bool withGains, bool quiet)
{
    RequireOpenPortfolio(ctx);
    const ClockReading today = ctx.ports.clock.now();
    PortfolioHoldings holdings;
    for (const SelectedGroup& group : ctx.home().selectedGroups()) {
        if (group.number == kFidelityBrokerageGroup || group.number == kVanguardBrokerageGroup)
            continue;
        if (setPresent(ctx, group.number))
            AddFundSet(holdings, ReadAccountSet(ctx.portfolio(), group.number));
    }
    if (setPresent(ctx, kStockSet))
        AddStockSet(holdings, ReadAccountSet(ctx.portfolio(), kStockSet));
    if (setPresent(ctx, kBondSet)) {
        // The bond screen, silent in the report mode, clears the expired
        // recent-purchase marks and leaves the set it read.
        ShowBonds(ctx);
        AddBondSet(holdings, ctx.accounts.set, correction, today);
    }
    if (setPresent(ctx, kBankSet))
        AddBankSet(holdings, ReadAccountSet(ctx.portfolio(), kBankSet), today);
    if (holdings.swissHeld && !(ctx.accounts.exchangeRate > 0))
        return std::nullopt;

    PortfolioFigures figures;
    if (!quiet)
        ShowBusy(ctx, "working", true);
    const BondCalendarTotals calendar = RunBondCalendarSilently(ctx);
    if (!quiet)
        ShowBusy(ctx, "working", false);
    ConvertSwissHoldings(holdings, ctx.accounts.exchangeRate);
    figures.amounts = holdings.amounts;
    figures.total = TotalInvested(holdings.amounts);
    figures.percentages = CategoryPercentages(holdings.amounts);
    figures.ira = holdings.ira;
    figures.swissHeld = holdings.swissHeld;
    figures.bondIncome = holdings.bondIncome;
    figures.dividendsToYearEnd = calendar.dividendsToYearEnd;
    figures.averageYield = calendar.averageYield;
    if (!withGains)
        return figures;

    if (!quiet)
        ShowBusy(ctx, "working", true);
    const JanuaryValues january = januaryValues(ctx, holdings, today);
    if (!quiet)
        ShowBusy(ctx, "working", false);
    if (RoundTo(january.onJanuary1, 1) != 0) {
        figures.capitalGainsShown = true;
        figures.capitalGains = january.today - january.onJanuary1;
        figures.capitalGainsPct = figures.capitalGains / january.onJanuary1 * 100;
    }
    const int days = daysSinceJanuary1(today);
    const int referenceAge = DaysBefore(ctx.home().configuration().referenceDate, today).value_or(0);
    figures.gains = ComputeGains({figures.total, figures.bondIncome, figures.dividendsToYearEnd, figures.capitalGains,
                                  holdings.moneyMarketIncome, days});
    figures.enoughData = EnoughDataForEstimates(referenceAge, days);
    return figures;
}

void openPortfolio(Context& ctx, int number)
{
    OpenPortfolioFiles(ctx, number);
}

// Every portfolio of the run in turn; an all-portfolio run ends with
// portfolio 1 open, however it ends. Nothing when the exchange rate is needed.
std::optional<std::vector<PortfolioFigures>> gatherRun(Context& ctx, SummaryKind kind, bool correction)
{
    LoadConfiguration(ctx.home());
    std::vector<PortfolioFigures> all;
    if (kind == SummaryKind::ThisPortfolio) {
        auto figures = gatherOpenPortfolio(ctx, correction, true, false);
        if (!figures)
            return std::nullopt;
        all.push_back(*figures);
        return all;
    }
    try {
        for (int portfolio = 1; portfolio <= 3; ++portfolio) {
            openPortfolio(ctx, portfolio);
            auto figures =
                gatherOpenPortfolio(ctx, correction, kind == SummaryKind::Budget, kind == SummaryKind::Budget);
            if (!figures) {
                openPortfolio(ctx, 1);
                return std::nullopt;
            }
            all.push_back(*figures);
        }
    } catch (...) {
        openPortfolio(ctx, 1);
        throw;
    }
    openPortfolio(ctx, 1);
    return all;
}

std::string percentText(double percent)
{
    return "(" + FormatFixed(RoundTo(percent, 2), 5, 2) + "%)";
}

void drawCategoryLabels(Context& ctx, bool swissShown)
{
    ShowText(ctx, "Current investments in Mutual Funds are :", 50, 100, 2);
    ShowText(ctx, "Other - direct investments - are : ", 50, 220, 2);
    for (const CategoryRow& row : kCategoryRows) {
        if (row.category != kSwissInvestments || swissShown)
            ShowText(ctx, row.label, 20, row.y, 2);
    }
    ShowText(ctx, "TOTAL funds invested", 20, 380, 2);
}

void drawCategoryAmounts(Context& ctx, const PortfolioFigures& figures, int column, bool swissShown)
{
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
        PrintLine(ctx, std::string(row.printed) + RightAligned(TrimmedLeft(MoneyText(ctx, f.amounts[row.category])), 12)
                           + "   (" + FormatFixed(RoundTo(f.percentages[row.category], 2), 5, 2) + "%)");
    };
    PrintLine(ctx, "                Current investments in Mutual Funds are :");
    for (int i = 0; i < 3; ++i)
        categoryLine(kCategoryRows[i]);
    PrintLine(ctx, "                Other - direct - investments are : ");
    for (int i = 3; i < 7; ++i) {
        if (kCategoryRows[i].category != kSwissInvestments || f.swissHeld)
            categoryLine(kCategoryRows[i]);
    }
    PrintLine(ctx, " ");
    PrintLine(ctx, " TOTAL funds invested  :  " + RightAligned(TrimmedLeft(MoneyText(ctx, f.total)), 12));
    PrintLine(ctx, "");
    PrintLine(ctx, "                             ************");
    PrintLine(ctx, "");
    PrintLine(ctx, "                 Dividend income from bonds :");
    PrintLine(ctx, " Annual income = " + FormatFixed(f.bondIncome, 10, 2) + "       " + " Dividends to year's end = "
                       + FormatFixed(f.dividendsToYearEnd, 10, 2));
    PrintLine(ctx, "");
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
    const TodayTexts today = TodayText(ctx.ports.clock.now(), MonthStyle::Name);
    PrintLine(ctx, "DATE: " + today.month + "-" + today.day + "-" + today.year);
}

void drawAllPortfolios(Context& ctx, const std::vector<PortfolioFigures>& all)
{
    bool swissShown = false;
    std::array<double, kSummaryCategoryCount> grand{};
    for (const PortfolioFigures& figures : all) {
        swissShown = swissShown || figures.swissHeld;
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
    const std::array<double, kSummaryCategoryCount> percentages = CategoryPercentages(grand);
    for (const CategoryRow& row : kCategoryRows) {
        if (row.category != kSwissInvestments || swissShown)
            ShowText(ctx, percentText(percentages[row.category]), 880, row.y, 2);
    }
}

bool askBondCorrection(Context& ctx)
{
    return ctx.ports.dialogs.askYesNo("BOND SUMMARY", "Correct bond values for the REMAINING time to maturity ?")
        == Answer::Yes;
}

void runSummary(Context& ctx, SummaryKind kind, bool correction)
{
    RequireOpenPortfolio(ctx);
    ReportModeScope mode(ctx, kSummaryReportMode);
    for (int command : {kAccountsScreenCommand, kGainLossScreenCommand, kSortAccountsCommand,
                        kCancelLastTransactionCommand, kNewAccountCommand, kDeleteAccountCommand})
        EnableCommand(ctx, command, false);
    ctx.shell.screenState = kNoScreen;
    ClearScreen(ctx);
    ctx.shell.lastScreenMark = kReportScreenMark;
    const auto all = gatherRun(ctx, kind, correction);
    if (!all) {
        AskExchangeRateOnClick(ctx, [kind, correction](Context& again) { runSummary(again, kind, correction); });
        return;
    }
    if (kind == SummaryKind::ThisPortfolio) {
        const PortfolioFigures& figures = all->front();
        if (RoundTo(figures.total, 2) == 0) {
            ClearScreen(ctx);
            ShowText(ctx, "No investments recorded", 200, 180, 2);
            return;
        }
        drawOnePortfolio(ctx, figures);
        ShowDateTime(ctx);
        printOnePortfolio(ctx, figures);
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
    explicit ExchangeRateClick(std::function<void(Context&)> resume)
        : ListScreen(kNoPick, 0, 0, kWholeWindowPitch, 2, {})
        , m_resume(std::move(resume))
    {
    }

    void pick(Context& ctx, const ListPick&) override
    {
        const std::function<void(Context&)> resume = m_resume;
        std::string typed;
        if (ctx.ports.dialogs.inputBox("SWISS ACCOUNTS", "Exchange rate SFr/$", typed, 81) == DialogResult::Cancel) {
            ClearScreen(ctx);
            return;
        }
        double rate = 0;
        const std::string text = std::string(TrimmedLeft(typed));
        if (text.empty() || ParseNumber(text, rate) != 0 || !std::isfinite(rate) || !(rate > 0)) {
            ClearScreen(ctx);
            ShowTextIn(ctx, kRed, "Invalid (0.00) entry. Try again", 50, 100, 2);
            SetListScreen(ctx, std::make_shared<ExchangeRateClick>(resume));
            return;
        }
        ctx.accounts.exchangeRate = rate;
        ClearScreen(ctx);
        resume(ctx);
    }

private:
    std::function<void(Context&)> m_resume;
};

}  // namespace

void AskExchangeRateOnClick(Context& ctx, std::function<void(Context&)> resume)
{
    ctx.accounts.reportMode = 0;
    ShowText(ctx, "Click the mouse anywhere", 300, 300, 2);
    SetListScreen(ctx, std::make_shared<ExchangeRateClick>(std::move(resume)));
}

void SummaryThisPortfolio(Context& ctx)
{
    RequireOpenPortfolio(ctx);
    const bool correction = askBondCorrection(ctx);
    runSummary(ctx, SummaryKind::ThisPortfolio, correction);
}

void SummaryAllPortfolios(Context& ctx)
{
    RequireOpenPortfolio(ctx);
    const bool correction = askBondCorrection(ctx);
    runSummary(ctx, SummaryKind::AllPortfolios, correction);
}

std::optional<HouseholdTotals> SummaryForBudget(Context& ctx, bool correctForRemainingTime,
                                                std::function<void(Context&)> resume)
{
    RequireOpenPortfolio(ctx);
    std::optional<std::vector<PortfolioFigures>> all;
    {
        ReportModeScope mode(ctx, kBudgetReportMode);
        all = gatherRun(ctx, SummaryKind::Budget, correctForRemainingTime);
    }
    if (!all) {
        AskExchangeRateOnClick(ctx, std::move(resume));
        return std::nullopt;
    }
    HouseholdTotals totals;
    for (const PortfolioFigures& figures : *all) {
        totals.totalFunds += figures.total;
        totals.actualGain += figures.gains.totalGains;
    }
    const int days = daysSinceJanuary1(ctx.ports.clock.now());
    totals.annualizedPct = days < 1 ? 0 : AnnualizedPercent(totals.actualGain, totals.totalFunds, days);
    return totals;
}

}  // namespace tallowmere
