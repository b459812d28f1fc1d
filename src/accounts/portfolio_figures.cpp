/*
 * Gathers a portfolio's figures in stages that must run in order. read collects the holdings of
 * each selected non-brokerage fund group and of the stock, bond and bank sets whose files are both
 * present. addBondSchedule converts Swiss holdings and fills the amounts, total, percentages, IRA
 * share and calendar income. addGains then uses the total, bond income and dividends filled before
 * it to add gains since January 1. ReadPortfolioFigures runs the stages in that order, and
 * TotalsOfHousehold adds up several portfolios.
 */
#include "accounts/portfolio_figures.h"

#include <string>

#include "accounts/bond_calendar.h"
#include "accounts/bond_set.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "storage/account_files.h"
#include "storage/data_home.h"
#include "storage/file_access.h"
#include "storage/portfolio.h"
#include "storage/price_history.h"
#include "storage/transaction_log.h"

namespace tallowmere {

namespace {

// Keeps the last two digits with a leading zero: 2005 gives "05", 1996 gives "96".
std::string twoDigitYear(int year)
{
    const int yy = year % 100;
    return (yy < 10 ? "0" : "") + std::to_string(yy);
}

// A set counts only when both its account file and its holdings file exist; with either missing it
// is skipped.
bool setPresent(const Portfolio& portfolio, SetCode setCode)
{
    const AccountSetPaths files = portfolio.setPaths(setCode);
    return !FileMissing(portfolio.home(), files.accountFile) && !FileMissing(portfolio.home(), files.holdingsFile);
}

// Without funds or a price history there is nothing to value, and the result is the empty
// JanuaryValues. A missing share log only leaves the log empty.
JanuaryValues januaryValues(const Portfolio& portfolio, const PortfolioHoldings& holdings, const ClockReading& today)
{
    const PortfolioPaths& paths = portfolio.paths();
    if (holdings.funds.empty() || FileMissing(portfolio.home(), paths.historyDat))
        return {};
    const std::vector<PriceHistoryEntry> history = ReadPriceHistory(portfolio);
    std::vector<TransactionRecord> log;
    if (!FileMissing(portfolio.home(), paths.shareLog))
        log = ReadTransactionLog(portfolio);
    return ValuesSinceJanuary1(holdings.funds, log, history, today);
}

}  // namespace

int DaysSinceJanuary1(const ClockReading& today)
{
    // A date that cannot be read gives 0 days.
    return DaysBefore("01-01-" + twoDigitYear(today.year), today).value_or(0);
}

std::optional<PortfolioFiguresReading> PortfolioFiguresReading::read(Portfolio& portfolio, BondValues bonds,
                                                                     double exchangeRate)
{
    DataHome& home = portfolio.home();
    // The configuration is loaded here; addGains later reads its reference date.
    LoadConfiguration(home);
    const ClockReading today = home.now();
    PortfolioFiguresReading reading(portfolio, exchangeRate);
    PortfolioHoldings& holdings = reading.m_holdings;
    for (const SelectedGroup& group : home.selectedGroups()) {
        if (IsBrokerageGroup(group.number))
            continue;
        if (setPresent(portfolio, FundGroupSet(group.number)))
            AddFundSet(holdings, ReadAccountSet(portfolio, FundGroupSet(group.number)));
    }
    if (setPresent(portfolio, SetCode::Stocks))
        AddStockSet(holdings, ReadAccountSet(portfolio, SetCode::Stocks));
    if (setPresent(portfolio, SetCode::Bonds))
        AddBondSet(holdings, ReadBondSet(portfolio), bonds == BondValues::CorrectedForRemainingTime, today);
    if (setPresent(portfolio, SetCode::Banks))
        AddBankSet(holdings, ReadAccountSet(portfolio, SetCode::Banks), today);
    // Swiss holdings need a positive exchange rate; zero, a negative rate or NaN gives no reading
    // at all.
    if (holdings.swissHeld && !(exchangeRate > 0))
        return std::nullopt;
    return reading;
}

void PortfolioFiguresReading::addBondSchedule()
{
    const BondSchedule schedule = ReadBondSchedule(*m_portfolio);
    const BondCalendarTotals calendar = ComputeCalendarTotals(schedule.bonds, schedule.rows, true, m_exchangeRate);
    PortfolioHoldings& holdings = m_holdings;
    // Swiss amounts are converted before they are copied into the figures, so the total and
    // percentages count them converted.
    ConvertSwissHoldings(holdings, m_exchangeRate);
    PortfolioFigures& figures = m_figures;
    figures.amounts = holdings.amounts;
    figures.total = TotalInvested(holdings.amounts);
    figures.percentages = CategoryPercentages(holdings.amounts);
    figures.ira = holdings.ira;
    figures.swissHeld = holdings.swissHeld;
    figures.bondIncome = holdings.bondIncome;
    figures.dividendsToYearEnd = calendar.dividendsToYearEnd;
    figures.averageYield = calendar.averageYield;
}

void PortfolioFiguresReading::addGains()
{
    const DataHome& home = m_portfolio->home();
    const ClockReading today = home.now();
    PortfolioFigures& figures = m_figures;
    const JanuaryValues january = januaryValues(*m_portfolio, m_holdings, today);
    // Capital gains are shown only when the January value rounds to nonzero, so the division below
    // never divides by zero: 10000 on January 1 and 10500 today give 500, that is 5 percent.
    if (RoundTo(january.onJanuary1, 1) != 0) {
        figures.capitalGainsShown = true;
        figures.capitalGains = january.today - january.onJanuary1;
        figures.capitalGainsPct = figures.capitalGains / january.onJanuary1 * 100;
    }
    const int days = DaysSinceJanuary1(today);
    // A reference date that cannot be read counts as age 0.
    const int referenceAge = DaysBefore(home.configuration().referenceDate, today).value_or(0);
    figures.gains = ComputeGains({figures.total, figures.bondIncome, figures.dividendsToYearEnd, figures.capitalGains,
                                  m_holdings.moneyMarketIncome, days});
    figures.enoughData = EnoughDataForEstimates(referenceAge, days);
}

std::optional<PortfolioFigures> ReadPortfolioFigures(Portfolio& portfolio, BondValues bonds, Gains gains,
                                                     double exchangeRate)
{
    auto reading = PortfolioFiguresReading::read(portfolio, bonds, exchangeRate);
    if (!reading)
        return std::nullopt;
    reading->addBondSchedule();
    if (gains == Gains::Include)
        reading->addGains();
    return reading->figures();
}

HouseholdTotals TotalsOfHousehold(const std::vector<PortfolioFigures>& portfolios, const ClockReading& today)
{
    HouseholdTotals totals;
    for (const PortfolioFigures& figures : portfolios) {
        totals.totalFunds += figures.total;
        totals.actualGain += figures.gains.totalGains;
    }
    const int days = DaysSinceJanuary1(today);
    // On January 1, or when the date cannot be read, days is below 1 and the percentage is 0
    // rather than annualized over no days.
    totals.annualizedPct = days < 1 ? 0 : AnnualizedPercent(totals.actualGain, totals.totalFunds, days);
    return totals;
}

}  // namespace tallowmere
