// The portfolio summary's arithmetic: every holding of a portfolio valued and
// put into one of seven categories, the IRA part, the bond and money-market
// income, the value of the funds on January 1 and the gains and estimates
// since then. Plain functions over account sets, log records and price
// history; portfolio_summary_commands.h reads the files and draws the results.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "storage/account_set.h"
#include "storage/price_history.h"
#include "storage/transaction_log.h"

namespace tallowmere {

struct ClockReading;

enum SummaryCategory : int {
    kMoneyMarketFunds = 0,
    kBondFunds,
    kStockFunds,
    kDirectBonds,
    kCorporateShares,
    kBankAccounts,
    kSwissInvestments,
    kSummaryCategoryCount
};

// A fund priced exactly 1.00 that pays a yield is a money-market fund; any
// other fund paying a yield is a bond fund (also one priced below 1.00, so
// that no holding drops out of every total); a fund without yield is a stock
// fund.
SummaryCategory FundCategory(double yield, double price);

// How much of a bond's term from purchase to maturity has passed: the purchase
// age over the days from purchase to maturity, kept within [0, 1] so that a
// bond past maturity counts at its nominal value and no further. 0 when the
// two dates are the same day.
double ElapsedShareOfTerm(int purchaseAge, int maturityAge);

// A bond's value for the summary: bonds rounded to 2 decimals x 10 x price;
// with the correction for the remaining time, moved on a straight line from
// that value toward the nominal value (price 100) as the term passes. Without
// readable dates the correction leaves the value alone.
double SummaryBondValue(const Account& bond, bool correctForRemainingTime, std::optional<int> purchaseAge,
                        std::optional<int> maturityAge);

// A fund holding that is not a money-market fund, for its value on January 1.
struct FundHolding {
    SetCode setCode{};
    std::string description;
    double shares = 0;
    double value = 0;  // today: shares x price
};

// What one portfolio holds, gathered set by set. Swiss-franc amounts stay in
// francs until ConvertSwissHoldings.
struct PortfolioHoldings {
    std::array<double, kSummaryCategoryCount> amounts{};
    double ira = 0;
    double swissIra = 0;            // francs
    double bondIncome = 0;          // yearly dollar coupons
    double swissCoupons = 0;        // yearly franc coupons
    double moneyMarketIncome = 0;   // yearly interest in dollars
    double swissDepositIncome = 0;  // yearly interest of Swiss deposits, francs
    bool swissHeld = false;         // some bond or bank account is in francs
    std::vector<FundHolding> funds;
};

// Adds one set. Fund groups 16 and 18 are brokerage accounts, not fund sets:
// the caller leaves them out. Ages are taken for `today`.
void AddFundSet(PortfolioHoldings& holdings, const AccountSet& set);
void AddStockSet(PortfolioHoldings& holdings, const AccountSet& set);
void AddBondSet(PortfolioHoldings& holdings, const AccountSet& set, bool correctForRemainingTime,
                const ClockReading& today);
void AddBankSet(PortfolioHoldings& holdings, const AccountSet& set, const ClockReading& today);

// Divides the franc amounts by the exchange rate (francs per dollar) and adds
// them to the dollar figures. Needs a positive rate whenever francs are held.
void ConvertSwissHoldings(PortfolioHoldings& holdings, double exchangeRate);

double TotalInvested(const std::array<double, kSummaryCategoryCount>& amounts);

// Each category's percentage of the total; all 0 when the total rounds to 0.
std::array<double, kSummaryCategoryCount> CategoryPercentages(const std::array<double, kSummaryCategoryCount>& amounts);

// The funds' value on January 1 of today's year: the shares held today less
// those bought since January 1 by reinvested dividends, at the price of the
// history entry nearest to January 1 (within 500 days). A holding without
// such a price is left out of both figures, so it makes no gain of its whole
// value. One pass over the log and one over the history.
struct JanuaryValues {
    double onJanuary1 = 0;
    double today = 0;  // the same holdings' value today
};
JanuaryValues ValuesSinceJanuary1(std::span<const FundHolding> funds, std::span<const TransactionRecord> log,
                                  std::span<const PriceHistoryEntry> history, const ClockReading& today);

// The gains since January 1 and the year's estimates.
struct GainInputs {
    double totalInvested = 0;
    double bondIncome = 0;
    double dividendsToYearEnd = 0;
    double capitalGains = 0;
    double moneyMarketIncome = 0;
    int daysSinceJanuary1 = 0;
};
struct GainFigures {
    double totalGains = 0;
    double totalGainsPct = 0;
    double annualizedPct = 0;
    double estimatedAnnualIncome = 0;
    double estimatedRemainingIncome = 0;
};
GainFigures ComputeGains(const GainInputs& inputs);

// ((1 + gains / invested) ^ (365 / days) - 1) x 100; 0 without days or
// without anything invested, -100 when the gains take everything.
double AnnualizedPercent(double gains, double invested, int days);

// The annualized percent and the estimates need more than 65 days of the year
// and a reference date more than 65 days back.
inline constexpr int kShortestEstimatePeriod = 65;
bool EnoughDataForEstimates(int referenceAge, int daysSinceJanuary1);

}  // namespace tallowmere
