/*
 * Values one portfolio's holdings for the summary and derives its gains since January 1. The
 * Add*Set functions fold each account set into a PortfolioHoldings, keeping franc amounts apart
 * until ConvertSwissHoldings turns them into dollars. TotalInvested and CategoryPercentages then
 * read the category amounts. ValuesSinceJanuary1 prices the non-money-market funds gathered by
 * AddFundSet on January 1, using a name index over the log and the price history. ComputeGains,
 * AnnualizedPercent and EnoughDataForEstimates turn the dollar figures into the year's gains and
 * estimates.
 */
#include "accounts/portfolio_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include "accounts/valuation.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "platform/clock.h"
#include "storage/log_order.h"

namespace tallowmere {

namespace {

// History prices further than this from January 1 say nothing about it.
constexpr int kJanuaryPriceHorizon = 500;

struct DateDigits {
    int month = 0;
    int day = 0;
    int year = 0;  // four digits
};

// -1 marks any non-digit, so readDate can reject the field.
int digit(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// "mm-dd-yy" read directly: the history holds a million lines, and only its
// digits matter here.
std::optional<DateDigits> readDate(std::string_view date)
{
    // Only positions 0-1, 3-4 and 6-7 are read; the separators at 2 and 5 are not checked. A blank
    // first month digit is allowed, so " 3-15-24" reads as month 3, day 15, year 2024. Two-digit
    // years below 50 fall in the 2000s and the rest in the 1900s, so "98" gives 1998.
    if (date.size() < 8)
        return std::nullopt;
    const int m1 = digit(date[0]), m2 = digit(date[1]);
    const int d1 = digit(date[3]), d2 = digit(date[4]);
    const int y1 = digit(date[6]), y2 = digit(date[7]);
    if (m2 < 0 || d1 < 0 || d2 < 0 || y1 < 0 || y2 < 0 || (m1 < 0 && date[0] != ' '))
        return std::nullopt;
    const int yy = y1 * 10 + y2;
    return DateDigits{std::max(m1, 0) * 10 + m2, d1 * 10 + d2, yy < 50 ? 2000 + yy : 1900 + yy};
}

std::string withoutAsterisks(std::string_view text)
{
    std::string key;
    key.reserve(text.size());
    for (char c : text) {
        if (c != '*')
            key.push_back(c);
    }
    return key;
}

// The holdings by description (asterisks ignored, as the screens and the log
// write them), so that each log record and history entry costs one lookup.
class HoldingIndex {
public:
    // Several holdings may share a description, so each name keeps all their indices and forEach
    // filters them by set code. The index points into funds, which must outlive it.
    explicit HoldingIndex(std::span<const FundHolding> funds)
        : m_funds(funds)
    {
        for (std::size_t i = 0; i < funds.size(); ++i)
            m_byName[withoutAsterisks(funds[i].description)].push_back(i);
    }

    template <typename Visit>
    void forEach(const std::string& description, SetCode setCode, Visit&& visit) const
    {
        // A description without an asterisk is looked up as it stands, with no stripped copy
        // built; this matters over the long log and history.
        const auto found = description.find('*') == std::string::npos ? m_byName.find(description)
                                                                      : m_byName.find(withoutAsterisks(description));
        if (found == m_byName.end())
            return;
        for (std::size_t i : found->second) {
            if (m_funds[i].setCode == setCode)
                visit(i);
        }
    }

private:
    std::span<const FundHolding> m_funds;
    std::unordered_map<std::string, std::vector<std::size_t>> m_byName;
};

// Two digits with a leading zero, so 2005 gives "05", for the "01-01-yy" date that DaysBefore
// reads.
std::string twoDigitYear(int year)
{
    const int yy = year % 100;
    return (yy < 10 ? "0" : "") + std::to_string(yy);
}

}  // namespace

// Any yield above 0 makes an income fund. The price is compared exactly with 1.00, so 0.999 or
// 1.001 gives a bond fund. A zero or negative yield always gives a stock fund.
SummaryCategory FundCategory(double yield, double price)
{
    if (yield > 0)
        return price == 1.00 ? kMoneyMarketFunds : kBondFunds;
    return kStockFunds;
}

double ElapsedShareOfTerm(int purchaseAge, int maturityAge)
{
    // Ages count days back from today, so a maturity still ahead is negative. Bought 100 days ago
    // and maturing in 300 days gives a term of 100 - (-300) = 400 and a share of 0.25. Past
    // maturity the share would exceed 1 and is clamped to 1.
    const int term = purchaseAge - maturityAge;
    if (term == 0)
        return 0;
    return std::clamp(static_cast<double>(purchaseAge) / term, 0.0, 1.0);
}

double SummaryBondValue(const Account& bond, bool correctForRemainingTime, std::optional<int> purchaseAge,
                        std::optional<int> maturityAge)
{
    // Quantity rounded to cents, times 10 nominal units. For example, quantity 5 at price 104
    // gives 50 x 104 = 5200. With a quarter of the term gone, 50 x 4 x 0.25 = 50 is taken off,
    // leaving 5150. A price below 100 is raised toward nominal the same way.
    const double nominalUnits = RoundTo(bond.quantity, 2) * 10;
    double value = nominalUnits * bond.price;
    if (correctForRemainingTime && purchaseAge && maturityAge)
        value -= nominalUnits * (bond.price - 100) * ElapsedShareOfTerm(*purchaseAge, *maturityAge);
    return value;
}

void AddFundSet(PortfolioHoldings& holdings, const AccountSet& set)
{
    for (const Account& account : set.accounts) {
        const double value = ShareValue(account);
        if (account.iraFlag != 0)
            holdings.ira += value;
        const SummaryCategory category = FundCategory(account.rate, account.price);
        holdings.amounts[category] += value;
        // Money-market funds add a year of interest (quantity x rate / 100) and are not listed in
        // funds, so they take no part in the January values.
        if (category == kMoneyMarketFunds)
            holdings.moneyMarketIncome += account.quantity * account.rate / 100;
        else
            holdings.funds.push_back({set.code, account.description, account.quantity, value});
    }
}

void AddStockSet(PortfolioHoldings& holdings, const AccountSet& set)
{
    for (const Account& account : set.accounts) {
        const double value = ShareValue(account);
        holdings.amounts[kCorporateShares] += value;
        if (account.iraFlag != 0)
            holdings.ira += value;
    }
}

void AddBondSet(PortfolioHoldings& holdings, const AccountSet& set, bool correctForRemainingTime,
                const ClockReading& today)
{
    for (const Account& bond : set.accounts) {
        // line5 is passed as the purchase date and line6 as the maturity date. If either cannot be
        // read, the result is nullopt and the bond keeps its priced value.
        const double value = SummaryBondValue(bond, correctForRemainingTime,
                                              DaysBefore(NormalizeDate(bond.line5), today),
                                              DaysBefore(NormalizeDate(bond.line6), today));
        // Yearly coupons on the same rounded nominal units: 50 units at rate 4 give 200.
        const double coupons = RoundTo(bond.quantity, 2) * 10 * bond.rate;
        // Swiss bonds stay in francs in their own fields; they join the dollar income and IRA sums
        // only in ConvertSwissHoldings.
        if (IsSwissBond(bond)) {
            holdings.swissHeld = true;
            holdings.amounts[kSwissInvestments] += value;
            holdings.swissCoupons += coupons;
            if (bond.iraFlag != 0)
                holdings.swissIra += value;
        } else {
            holdings.amounts[kDirectBonds] += value;
            holdings.bondIncome += coupons;
            if (bond.iraFlag != 0)
                holdings.ira += value;
        }
    }
}

void AddBankSet(PortfolioHoldings& holdings, const AccountSet& set, const ClockReading& today)
{
    for (const Account& account : set.accounts) {
        // Asterisks are dropped before the text is cut to 8 characters. A date DaysBefore cannot
        // read counts as 0 days for BankValue.
        std::string deposited = withoutAsterisks(account.date).substr(0, 8);
        const double value = BankValue(account.quantity, account.rate, DaysBefore(deposited, today).value_or(0));
        const double interest = account.quantity * account.rate / 100;
        if (IsSwissBankAccount(account)) {
            holdings.swissHeld = true;
            holdings.amounts[kSwissInvestments] += value;
            holdings.swissDepositIncome += interest;
            if (account.iraFlag != 0)
                holdings.swissIra += value;
        } else {
            holdings.amounts[kBankAccounts] += value;
            // Interest on dollar deposits joins moneyMarketIncome, so ComputeGains prorates it
            // like money-market income.
            holdings.moneyMarketIncome += interest;
            if (account.iraFlag != 0)
                holdings.ira += value;
        }
    }
}

void ConvertSwissHoldings(PortfolioHoldings& holdings, double exchangeRate)
{
    // Without francs, or without a positive rate (a NaN rate also fails this test), nothing
    // changes and the franc amounts stay unconverted.
    if (!holdings.swissHeld || !(exchangeRate > 0))
        return;
    holdings.amounts[kSwissInvestments] /= exchangeRate;
    holdings.bondIncome += holdings.swissCoupons / exchangeRate;
    holdings.moneyMarketIncome += holdings.swissDepositIncome / exchangeRate;
    holdings.ira += holdings.swissIra / exchangeRate;
    // The franc income fields are emptied once moved, so they are not added to the dollar figures
    // again.
    holdings.swissCoupons = 0;
    holdings.swissDepositIncome = 0;
    holdings.swissIra = 0;
}

double TotalInvested(const std::array<double, kSummaryCategoryCount>& amounts)
{
    double total = 0;
    for (double amount : amounts)
        total += amount;
    return total;
}

std::array<double, kSummaryCategoryCount> CategoryPercentages(const std::array<double, kSummaryCategoryCount>& amounts)
{
    std::array<double, kSummaryCategoryCount> percentages{};
    const double total = TotalInvested(amounts);
    // Rounding to cents first treats a total like 0.004 as nothing, giving all zeros instead of
    // huge percentages.
    if (RoundTo(total, 2) == 0)
        return percentages;
    for (int i = 0; i < kSummaryCategoryCount; ++i)
        percentages[static_cast<std::size_t>(i)] = amounts[static_cast<std::size_t>(i)] / total * 100;
    return percentages;
}

JanuaryValues ValuesSinceJanuary1(std::span<const FundHolding> funds, std::span<const TransactionRecord> log,
                                  std::span<const PriceHistoryEntry> history, const ClockReading& today)
{
    JanuaryValues values;
    if (funds.empty())
        return values;
    const HoldingIndex index(funds);
    // The age of January 1 of today's year. A log record counts as bought since then only when its
    // age is smaller, so a record dated January 1 itself is not subtracted.
    const int january1Age = DaysBefore("01-01-" + twoDigitYear(today.year), today).value_or(0);

    std::vector<double> dividendShares(funds.size(), 0.0);
    for (const TransactionRecord& record : log) {
        // Cash records are skipped. The other records' shares, when dated after January 1, are
        // taken off the shares held then.
        if (record.cashFlag != 0)
            continue;
        index.forEach(record.account, record.group, [&](std::size_t i) {
            const std::optional<int> age = LogDateAge(record.date, today);
            if (age && *age < january1Age)
                dividendShares[i] += record.shares;
        });
    }

    struct Nearest {
        int distance = kJanuaryPriceHorizon;
        double price = 0;
        bool found = false;
    };
    std::vector<Nearest> nearest(funds.size());
    for (const PriceHistoryEntry& entry : history) {
        index.forEach(entry.description, entry.setCode, [&](std::size_t i) {
            const std::optional<DateDigits> date = readDate(entry.date);
            if (!date)
                return;
            // Rough days from January 1 of today's year, with 365-day years and 30-day months.
            // December 31 of last year gives |-365 + 330 + 30| = 5, and January 15 of this year
            // gives 14. The strict comparison keeps the first of equally near entries, and the
            // start value of 500 rejects anything 500 or more away.
            const int distance =
                std::abs((date->year - today.year) * 365 + (date->month - 1) * 30 + (date->day - 1));
            if (distance < nearest[i].distance) {
                nearest[i] = {distance, entry.price, true};
            }
        });
    }

    // Funds without a nearby price are left out of both sums, so their value today is not counted
    // as gain.
    for (std::size_t i = 0; i < funds.size(); ++i) {
        if (!nearest[i].found)
            continue;
        // Shares held on January 1 are today's shares less those added since, valued at the
        // nearest price.
        values.onJanuary1 += (funds[i].shares - dividendShares[i]) * nearest[i].price;
        values.today += funds[i].value;
    }
    return values;
}

double AnnualizedPercent(double gains, double invested, int days)
{
    // For example, gains of 500 on 10000 over 73 days give a growth of 1.05. Raised to 365/73 = 5,
    // that is 1.2763, or 27.63%. A growth of 0 or less returns -100 instead of taking a fractional
    // power of a non-positive number.
    if (days == 0 || RoundTo(invested, 2) == 0)
        return 0;
    const double growth = 1 + gains / invested;
    if (growth <= 0)
        return -100;
    return (std::pow(growth, 365.0 / days) - 1) * 100;
}

GainFigures ComputeGains(const GainInputs& in)
{
    GainFigures figures;
    const int days = in.daysSinceJanuary1;
    // Money-market income is yearly, so only the elapsed share counts: 3650 a year over 73 days
    // earns 730.
    const double earned = days != 0 ? in.moneyMarketIncome * days / 365 : 0;
    // The coupons still due this year are taken off the year's coupons, leaving those counted as
    // earned so far.
    figures.totalGains = (in.bondIncome - in.dividendsToYearEnd) + in.capitalGains + earned;
    figures.totalGainsPct = RoundTo(in.totalInvested, 2) != 0 ? figures.totalGains / in.totalInvested * 100 : 0;
    figures.annualizedPct = AnnualizedPercent(figures.totalGains, in.totalInvested, days);
    if (days != 0) {
        // Capital gains so far are scaled to a whole year, so 1000 over 73 days becomes 5000.
        // Without days, both estimates stay 0.
        const double yearlyCapitalGains = in.capitalGains * 365 / days;
        figures.estimatedAnnualIncome = yearlyCapitalGains + in.bondIncome + in.moneyMarketIncome;
        // The remaining part of the year's capital gains and money-market income, plus the coupons
        // still due.
        figures.estimatedRemainingIncome =
            (yearlyCapitalGains + in.moneyMarketIncome) * (365 - days) / 365 + in.dividendsToYearEnd;
    }
    return figures;
}

bool EnoughDataForEstimates(int referenceAge, int daysSinceJanuary1)
{
    // Both must exceed 65 strictly: 66 days passes and 65 does not.
    return referenceAge > kShortestEstimatePeriod && daysSinceJanuary1 > kShortestEstimatePeriod;
}

}  // namespace tallowmere
