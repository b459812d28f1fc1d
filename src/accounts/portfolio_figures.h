// The portfolio summary's figures read from one portfolio's files: every set
// the configuration selects (the bond set as ReadBondSet reads it, with its
// expired recent-purchase marks cleared), the bond schedule, and for the gains
// the log and the price history. The arithmetic is portfolio_summary.h; this
// reads and computes, and draws nothing.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "accounts/portfolio_summary.h"

namespace tallowmere {

class Portfolio;
struct ClockReading;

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

enum class BondValues { AsPriced, CorrectedForRemainingTime };
enum class Gains { Include, Omit };

// The figures of one portfolio, read in the three steps the summary shows its
// busy box around: the holdings, the bond schedule, the gains since January 1.
// A malformed file throws DataFileError.
class PortfolioFiguresReading {
public:
    // Reads the configuration again and the holdings of every set; nothing
    // while the portfolio holds Swiss francs and the exchange rate is not
    // known (0).
    static std::optional<PortfolioFiguresReading> read(Portfolio& portfolio, BondValues bonds, double exchangeRate);

    // The bond schedule: dividends to year's end and the average yield; the
    // Swiss holdings converted at the exchange rate and the totals formed.
    void addBondSchedule();
    // The log and the price history: the capital gains and the gains since
    // January 1 with their estimates.
    void addGains();

    const PortfolioFigures& figures() const { return m_figures; }

private:
    PortfolioFiguresReading(Portfolio& portfolio, double exchangeRate)
        : m_portfolio(&portfolio)
        , m_exchangeRate(exchangeRate)
    {
    }

    Portfolio* m_portfolio;
    double m_exchangeRate;
    PortfolioHoldings m_holdings;
    PortfolioFigures m_figures;
};

// The three steps at once.
std::optional<PortfolioFigures> ReadPortfolioFigures(Portfolio& portfolio, BondValues bonds, Gains gains,
                                                     double exchangeRate);

// What the budget keeps of today's summary of all portfolios.
struct HouseholdTotals {
    double actualGain = 0;     // the portfolios' total gains since January 1
    double annualizedPct = 0;  // of the grand totals
    double totalFunds = 0;     // grand total invested
};
HouseholdTotals TotalsOfHousehold(const std::vector<PortfolioFigures>& portfolios, const ClockReading& today);

// Days from January 1 of today's year to today, as the summary counts them.
int DaysSinceJanuary1(const ClockReading& today);

}  // namespace tallowmere
