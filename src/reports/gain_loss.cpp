/*
 * Builds the gain/loss summary of the current fund group or stock market set, drawn on the main
 * window and printed. ShowGainLossSummary reads the transaction log, the price history and the
 * account set. It groups the log records and the history entries by account description with the
 * asterisks removed. For each account it passes the age of the start date, the current price, the
 * start price and the records to ComputeHoldingGain, which returns the invested cash, the
 * dividends and the day-weighted value and cost. The rows go into a GainLossScreen, where a click
 * on a date rewrites the holdings file and rebuilds the whole summary.
 */
#include "reports/gain_loss.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "accounts/bond_calendar.h"
#include "accounts/screen_parts.h"
#include "view/commands.h"
#include "view/context.h"
#include "view/entry.h"
#include "base/dates.h"
#include "base/errors.h"
#include "view/list_screen.h"
#include "base/numbers.h"
#include "view/printer_output.h"
#include "view/screen_text.h"
#include "base/utf8_text.h"
#include "resources/command_numbers.h"
#include "storage/account_files.h"
#include "storage/data_file_reader.h"
#include "storage/file_access.h"
#include "storage/log_order.h"
#include "storage/portfolio_files.h"

namespace tallowmere {

namespace {

// The left edge of the start-date column, shared by the click area and the red redraw.
constexpr int kDateColumnX = 320;

// Removes every asterisk, so that a description gives the same key with or without them and a date
// can be parsed.
std::string withoutAsterisks(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '*'), text.end());
    return text;
}

ListCell cell(std::string shown, std::string printed)
{
    return ListCell{std::move(shown), std::move(printed), kBlack};
}

// The rows of the summary; a click on a start date takes a new one and draws
// the summary again from the rewritten holdings.
class GainLossScreen : public ListScreen {
public:
    GainLossScreen(bool stockMarket, AccountSet set)
        : ListScreen(stockMarket ? kPickGainLossDateNarrow : kPickGainLossDate, 0, stockMarket ? 90 : 120,
                     stockMarket ? 30 : 40, 1, columnsFor(stockMarket))
        , m_set(std::move(set))
    {
    }

    void pick(Context& ctx, const ListPick& where) override
    {
        // Rows count from 1, so row 1 is the first account; a click off the rows or outside the
        // picked column does nothing.
        if (!where.onRow || where.column != 1 || where.row < 1 || where.row > rowCount())
            return;
        Account& account = m_set.accounts[static_cast<std::size_t>(where.row - 1)];
        ShowTextIn(ctx, kRed, account.date, kDateColumnX, rowY(where.row), sizeClass());
        // The box starts with the date as it stands; Cancel shows it as before.
        std::string typed = account.date;
        if (ctx.ports.dialogs.inputBox("ENTER NEW DATA", "Enter new value", typed, 81) == DialogResult::Cancel) {
            ShowTextIn(ctx, kBlack, account.date, kDateColumnX, rowY(where.row), sizeClass());
            return;
        }
        // The typed date is normalized before its age is taken; if EnteredDateAge refuses it, the
        // holdings stay as they were.
        const std::string date = NormalizeDate(typed);
        const auto age = EnteredDateAge(ctx, date);
        if (!age)
            return;
        // Gains are measured up to today; a start ahead of it has nothing to measure.
        if (*age < 0)
            throw CommandError("A start date cannot lie after today.  Re-start the procedure");
        // The set is saved before the redraw, because ShowGainLossSummary reads the set back from
        // the portfolio and does not use m_set.
        account.date = date;
        WriteHoldingsFile(ctx.home(), m_set);
        ShowGainLossSummary(ctx);
    }

    std::string helpOutsideRows() const override { return "display"; }

private:
    static std::vector<ListColumn> columnsFor(bool stockMarket)
    {
        // No, fund (printed only on the stock market), description, start date
        // (the one column a click picks, up to the cash column), cash, dividend,
        // profit, % change, annualized %.
        return {{stockMarket ? 1 : 2, 0},
                {stockMarket ? -1 : 40, 0},
                {90, 0},
                {kDateColumnX, 440 - kDateColumnX},
                {440, 0},
                {550, 0},
                {670, 0},
                {790, 0},
                {880, 0}};
    }

    // The set as it was read, so that a pick can change one date and write the whole set back.
    AccountSet m_set;
};

}  // namespace

// Takes the price of the entry nearest the start at or before it: the smallest age not below
// startAge and below kStartPriceHorizon. With startAge 30 and entries aged 25, 31 and 40, the
// price of the 31-day entry is taken; with no entry old enough, the result is empty. On equal ages
// the first entry is kept.
std::optional<double> StartPrice(std::span<const AgedPrice> history, int startAge)
{
    std::optional<double> price;
    int best = kStartPriceHorizon;
    for (const AgedPrice& entry : history) {
        if (entry.age >= startAge && entry.age < best) {
            best = entry.age;
            price = entry.price;
        }
    }
    return price;
}

// A start age of 0 or less counts only the remaining shares at the opening price, and returns
// before any percentage or weighted sum is computed.
HoldingGain ComputeHoldingGain(int startAge, double currentPrice, std::optional<double> startPrice,
                               std::span<const AgedTransaction> records)
{
    HoldingGain gain;
    // For a record bought at or before the start, the start price from history replaces the
    // record's own price whenever history supplies one.
    const auto openingPrice = [&](const TransactionRecord& record) { return startPrice.value_or(record.price); };
    if (startAge <= 0) {
        for (const AgedTransaction& aged : records)
            gain.cash += aged.record->remaining * openingPrice(*aged.record);
        return gain;
    }
    double shareDays = 0;
    double costDays = 0;
    for (const AgedTransaction& aged : records) {
        const TransactionRecord& record = *aged.record;
        // Each share counts for the days it was held within the period. In a 30-day period, a
        // record bought 10 days ago adds 10 times its remaining shares, and one older than the
        // period adds 30 times.
        shareDays += std::min(aged.age, startAge) * record.remaining;
        if (aged.age < startAge) {
            // Inside the period, records with a cash flag are money invested, weighted by their
            // own days. The other records are reinvested dividends: they count as shares times
            // price and add no cost.
            if (record.cashFlag != 0) {
                gain.cash += record.remaining * record.price;
                costDays += aged.age * RoundTo(record.remaining, 3) * record.price;
            } else {
                gain.dividend += record.shares * record.price;
            }
        } else {
            // A record from before the start counts as bought on the start day at the opening
            // price.
            const double price = openingPrice(record);
            gain.cash += record.remaining * price;
            costDays += startAge * RoundTo(record.remaining, 3) * price;
        }
    }
    shareDays = RoundTo(shareDays, 3);
    // Compares the share-days at today's price with the cost-days. For example, 3000 share-days at
    // a price of 11 against 30000 cost-days gives 10%.
    if (costDays > 0)
        gain.pctChange = (shareDays * currentPrice / costDays - 1) * 100;
    if (startAge >= kShortestAnnualizedPeriod) {
        // The change spread evenly over the days held, compounded over a year.
        const double dailyFactor = 1 + gain.pctChange * 3.65 / startAge / 365;
        // A 10% change over 365 days gives a daily factor of 1 + 10 * 3.65 / 365 / 365 = 1.000274,
        // which compounds to about 10.52% a year. A factor of 0 or less leaves the annualized
        // figure unset.
        if (dailyFactor > 0)
            gain.annualPct = (std::exp(365 * std::log(dailyFactor)) - 1) * 100;
    }
    // Returned so that the summary can weight its average change by the size and the time of each
    // holding.
    gain.weightedValue = shareDays * currentPrice;
    gain.weightedCost = costDays;
    return gain;
}

double AverageChange(double weightedValue, double weightedCost)
{
    // The total percentage change, computed from the summed weighted sums; 0 when there is no
    // cost.
    return weightedCost != 0 ? (weightedValue / weightedCost - 1) * 100 : 0;
}

std::string AccountKey(const std::string& description)
{
    return withoutAsterisks(description);
}

// Keeps only the records of the given set, and abandons with the record's line in the log on a bad
// date. The groups point into records, so records must outlive them.
std::unordered_map<std::string, std::vector<AgedTransaction>> GroupRecordsByAccount(
    std::span<const TransactionRecord> records, SetCode setCode, const ClockReading& today,
    const std::string& fileName)
{
    std::unordered_map<std::string, std::vector<AgedTransaction>> groups;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TransactionRecord& record = records[i];
        if (record.group != setCode)
            continue;
        const auto age = LogDateAge(record.date, today);
        if (!age)
            throw DataFileError(fileName, TransactionDateLine(i), "a date mm-dd-yy");
        groups[AccountKey(record.account)].push_back({&record, *age});
    }
    return groups;
}

std::unordered_map<std::string, std::vector<AgedPrice>> GroupHistoryByAccount(
    std::span<const PriceHistoryEntry> entries, SetCode setCode, const ClockReading& today,
    const std::string& fileName)
{
    std::unordered_map<std::string, std::vector<AgedPrice>> groups;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PriceHistoryEntry& entry = entries[i];
        if (entry.setCode != setCode)
            continue;
        const auto age = DaysBefore(entry.date, today);
        if (!age) {
            // The reserved line, then three lines per entry; the date is the third.
            throw DataFileError(fileName, static_cast<int>(1 + 3 * i + 3), "a date mm-dd-yy");
        }
        groups[AccountKey(entry.description)].push_back({entry.price, *age});
    }
    return groups;
}

std::vector<std::string> CapacityWarningLines()
{
    return {"Storage space for " + std::to_string(kMaxTransactions) + " records in TRANSACTION LOG exceeded, you",
            "must use \"Delete Transaction's log data\" to clear the space, or system error will occur",
            "  *** Press  <ENTER> ***"};
}

void ShowGainLossSummary(Context& ctx)
{
    // The previous list screen is dropped first, so that clicks cannot reach old rows even when
    // this returns early.
    SetListScreen(ctx, nullptr);
    if (!ctx.shell.currentSet)
        return;
    const SetCode code = *ctx.shell.currentSet;
    if (code == SetCode::Bonds) {
        // The bond set's counterpart is the maturity calendar, not this summary.
        ShowBondCalendar(ctx);
        return;
    }
    if (!IsFundGroupSet(code) && code != SetCode::Stocks)
        return;
    RequireOpenPortfolio(ctx);
    const bool stockMarket = code == SetCode::Stocks;

    // No screen state is set while drawing; kGainLossScreen is set only at the end, so an early
    // return leaves kNoScreen.
    ctx.shell.screenState = kNoScreen;
    ClearScreen(ctx);
    if (!stockMarket)
        ctx.shell.accountMenu = AccountMenu::FundGroupReport;
    ctx.shell.lastScreenMark = kReportScreenMark;
    ShowPortfolioTitle(ctx, "D  E  M  O");
    const std::string groupName =
        stockMarket ? std::string("Stock Market") : ctx.home().groupName(GroupNumber(code));
    ShowText(ctx, "GAIN/LOSS SUMMARY : " + groupName, 80, 30, 2);
    PrintLine(ctx, "          GAIN/LOSS SUMMARY : " + groupName);
    PrintLine(ctx, "                                       I N V E S T E D ");
    PrintLine(ctx, "NO         DESCRIPTION       DATE      CASH    DIVIDEND    PROFIT  % CHG  ANN.%");
    PrintLine(ctx, " ");
    ShowText(ctx, "I n v e s t e d", 460, 60, 2);
    constexpr std::pair<const char*, int> kHeadings[] = {{"No", 1},    {"Fund", 40},    {"Description", 120},
                                                         {"Date", 320}, {"Cash", 470},  {"Dividend", 560},
                                                         {"Profit", 700}, {"% chg", 800}, {"Ann.%", 900}};
    for (const auto& [heading, x] : kHeadings) {
        if (!(stockMarket && x == 40))
            ShowText(ctx, heading, x, 90, 2);
    }

    const std::string& logPath = ctx.portfolio().paths().shareLog;
    // A missing share log counts as no records, which leaves every holding with no invested cash.
    const std::vector<TransactionRecord> records =
        FileMissing(ctx.home(), logPath) ? std::vector<TransactionRecord>{} : ReadTransactionLog(ctx.portfolio());
    if (static_cast<int>(records.size()) > kTransactionWarningCount) {
        TextWindow& window = ctx.ports.textWindow;
        window.gotoXY(1, 1);
        for (const std::string& line : CapacityWarningLines()) {
            window.write(line);
            window.lineEnd();
        }
        window.readKey();
    }
    const std::vector<PriceHistoryEntry> history = ReadPriceHistory(ctx.portfolio());

    AccountSet set = ReadAccountSet(ctx.portfolio(), code);
    // Any unreadable holding date refuses the whole summary before anything is computed.
    if (!set.unreadableDates.empty()) {
        RefuseDate(ctx);
        return;
    }
    const ClockReading today = ctx.ports.clock.now();
    const auto recordsByAccount = GroupRecordsByAccount(records, code, today, logPath);
    const auto historyByAccount = GroupHistoryByAccount(history, code, today, ctx.portfolio().paths().historyDat);

    auto screen = std::make_shared<GainLossScreen>(stockMarket, set);
    double totalCash = 0;
    double totalValue = 0;
    double weightedValue = 0;
    double weightedCost = 0;
    for (const Account& account : set.accounts) {
        const std::string startDate = withoutAsterisks(account.date);
        // An unreadable start date ends the summary before any row is drawn or any screen is
        // installed.
        const auto age = EnteredDateAge(ctx, startDate);
        if (!age)
            return;
        const int startAge = *age;
        const std::string key = AccountKey(account.description);
        const auto holdingRecords = recordsByAccount.find(key);
        const auto holdingHistory = historyByAccount.find(key);
        // With no history for the account the start price stays empty, so each record's own price
        // is used.
        const std::optional<double> startPrice = holdingHistory == historyByAccount.end()
            ? std::nullopt
            : StartPrice(holdingHistory->second, startAge);
        const HoldingGain gain = holdingRecords == recordsByAccount.end()
            ? ComputeHoldingGain(startAge, account.price, startPrice, {})
            : ComputeHoldingGain(startAge, account.price, startPrice, holdingRecords->second);
        // Profit is today's value less the invested cash, so shares from dividends count only
        // here. For example, 100 units at 12 against 1000 invested gives 200.
        const double value = account.quantity * account.price;
        const double profit = value - gain.cash;
        totalCash += gain.cash;
        totalValue += value;
        weightedValue += gain.weightedValue;
        weightedCost += gain.weightedCost;
        screen->addRow({cell(account.letter, RightAligned(account.letter, 3)),
                        cell(account.detail, RightAligned(account.detail, 4)),
                        cell(account.description, PadLeftToCharacters(account.description, 18)),
                        cell(startDate, RightAligned(startDate, 10)),
                        cell(FormatFixed(gain.cash, 8, 2), FormatFixed(gain.cash, 11, 2)),
                        cell(FormatFixed(gain.dividend, stockMarket ? 7 : 8, 2), FormatFixed(gain.dividend, 9, 2)),
                        cell(FormatFixed(profit, 8, 2), FormatFixed(profit, 10, 2)),
                        cell(FormatFixed(gain.pctChange, 7, 2), FormatFixed(gain.pctChange, 7, 2)),
                        cell(FormatFixed(gain.annualPct, 8, 2), FormatFixed(gain.annualPct, 7, 2))});
    }
    // Rows are drawn and printed together, then a form feed ends the printed page; the totals are
    // only drawn, never printed.
    screen->drawRows(ctx);
    for (const std::string& line : screen->printedRows())
        PrintLine(ctx, line);
    PrintFormFeed(ctx);

    const char* totalLabel = ctx.shell.largeScreen ? "TOTAL GAIN       =  " : "TOTAL GAIN    =  ";
    ShowText(ctx, totalLabel + MoneyText(ctx, totalValue - totalCash), 600, 5, 2);
    ShowText(ctx, "AVE. % CHANGE = " + FormatFixed(AverageChange(weightedValue, weightedCost), 6, 2) + "%", 600, 35, 2);
    // The screen is installed last, so clicks reach the rows only once the whole summary is drawn.
    SetListScreen(ctx, std::move(screen));
    ctx.shell.screenState = kGainLossScreen;
}

}  // namespace tallowmere
