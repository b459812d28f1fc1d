#include "reports/capital_gains.h"

#include <algorithm>
#include <cmath>

#include "base/errors.h"
#include "view/shell_state.h"
#include "base/numbers.h"
#include "reports/gain_loss.h"
#include "storage/log_order.h"
#include "storage/portfolio_files.h"

namespace tallowmere {

namespace {

// Bond prices are per 100 of a 1000 nominal.
constexpr double kBondPriceFactor = 10;

// Money-market funds keep a price of 1.00 and never gain; a stock at 0.98 is
// not one.
bool isMoneyMarket(const TransactionRecord& record)
{
    return IsFundGroupSet(record.group) && RoundTo(record.price, 1) == 1.0;
}

bool sameAccount(const TransactionRecord& a, const TransactionRecord& b)
{
    return a.group == b.group && a.account == b.account;
}

// Remainders are kept to the eight decimals the log stores, so that a lot used
// up exactly comes out as exactly 0.
double stored(double quantity)
{
    const double rounded = std::round(quantity * 1e8) / 1e8;
    return rounded == 0 ? 0 : rounded;
}

std::string_view withoutLeadingAsterisk(std::string_view text)
{
    return !text.empty() && text.front() == '*' ? text.substr(1) : text;
}

void addSale(std::vector<SaleRecord>& sales, const TransactionRecord& lot, const TransactionRecord& sale,
             double soldShares)
{
    if (isMoneyMarket(lot) || isMoneyMarket(sale))
        return;
    // A quantity the sales log cannot show (below 0.0005) is absorbed silently.
    if (RoundTo(soldShares, 3) == 0)
        return;
    const double factor = sale.group == SetCode::Bonds ? kBondPriceFactor : 1;
    SaleRecord& line = sales.emplace_back();
    line.account = withoutLeadingAsterisk(sale.account);
    line.soldShares = soldShares;
    line.dateBought = WithoutOpeningMark(lot.date);
    line.basisPrice = lot.price * factor;
    line.dateSold = WithoutOpeningMark(sale.date);
    line.salePrice = sale.price * factor;
    // A sale closed against itself sells a negative quantity at no price
    // difference: -10 x 0 is -0, which sales.log and the listing would show as
    // "-0.00". Adding 0 makes it 0.
    line.gain = soldShares * (sale.price - lot.price) * factor + 0.0;
}

// One run of records of one account, from `first` to `last`.
void matchRun(std::vector<TransactionRecord>& records, std::size_t first, std::size_t last,
              std::vector<SaleRecord>& sales)
{
    // Records before `oldest` are all closed, so no scan needs to look at them
    // again: the matching stays linear in the length of the run.
    std::size_t oldest = first;
    for (std::size_t s = first; s <= last; ++s) {
        TransactionRecord& sale = records[s];
        if (sale.remaining >= 0)
            continue;
        while (oldest < s && std::abs(records[oldest].remaining) < kShareTolerance)
            ++oldest;
        for (std::size_t l = oldest; l <= s && sale.remaining < 0; ++l) {
            TransactionRecord& lot = records[l];
            if (std::abs(lot.remaining) < kShareTolerance && l != s)
                continue;
            const double open = -sale.remaining;
            if (l == s) {
                // No lot left: the sale is closed against itself, at no gain.
                addSale(sales, sale, sale, sale.remaining);
                sale.remaining = 0;
            } else if (lot.remaining > open + kShareTolerance) {
                addSale(sales, lot, sale, open);
                lot.remaining = stored(lot.remaining - open);
                sale.remaining = 0;
            } else if (lot.remaining <= open) {
                addSale(sales, lot, sale, lot.remaining);
                sale.remaining = stored(sale.remaining + lot.remaining);
                lot.remaining = 0;
            }
            // Otherwise the lot outgrows the sale by a trace and is passed over.
        }
    }
}

}  // namespace

std::vector<SaleRecord> MatchFirstInFirstOut(std::vector<TransactionRecord>& records)
{
    // Every line closes a lot or a sale, and nothing is closed twice: there
    // are never more lines than records. Room that is not used is never
    // touched, so it takes no memory.
    std::vector<SaleRecord> sales;
    sales.reserve(records.size());
    std::size_t first = 0;
    while (first < records.size()) {
        std::size_t last = first;
        while (last + 1 < records.size() && sameAccount(records[last + 1], records[first]))
            ++last;
        matchRun(records, first, last, sales);
        first = last + 1;
    }
    return sales;
}

void RemoveClosedPositions(std::vector<TransactionRecord>& records)
{
    std::erase_if(records, [](const TransactionRecord& record) { return record.remaining == 0; });
}

std::vector<std::size_t> OpenLots(std::span<const TransactionRecord> records, SetCode setCode,
                                  const std::string& description)
{
    const std::string key = AccountKey(description);
    std::vector<std::size_t> lots;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TransactionRecord& record = records[i];
        if (record.group == setCode && record.remaining > 0 && AccountKey(record.account) == key)
            lots.push_back(i);
    }
    return lots;
}

std::vector<SaleRecord> MatchChosenLot(std::vector<TransactionRecord>& records, std::size_t lot,
                                       const ClockReading& today, const std::string& fileName)
{
    const auto ageOf = [&](std::size_t i) {
        const auto age = LogDateAge(records[i].date, today);
        if (!age)
            throw DataFileError(fileName, TransactionDateLine(i), "a date mm-dd-yy");
        return *age;
    };
    TransactionRecord& chosen = records[lot];
    const int lotAge = ageOf(lot);
    const std::string key = AccountKey(chosen.account);
    std::vector<std::pair<int, std::size_t>> openSales;  // age, position
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TransactionRecord& record = records[i];
        if (i != lot && record.group == chosen.group && record.remaining < 0 && AccountKey(record.account) == key) {
            const int age = ageOf(i);
            if (age <= lotAge)
                openSales.emplace_back(age, i);
        }
    }
    // Oldest sale first; sales of one day in their order in the log.
    std::stable_sort(openSales.begin(), openSales.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<SaleRecord> sales;
    for (const auto& [age, position] : openSales) {
        if (chosen.remaining < kShareTolerance)
            break;
        TransactionRecord& sale = records[position];
        const double sold = std::min(chosen.remaining, -sale.remaining);
        addSale(sales, chosen, sale, sold);
        sale.remaining = stored(sale.remaining + sold);
        chosen.remaining = stored(chosen.remaining - sold);
    }
    return sales;
}

CategoryAverages AveragePrices(std::span<const TransactionRecord> records, SetCode setCode,
                               const std::string& description, const ClockReading& today,
                               const std::string& fileName)
{
    const std::string key = AccountKey(description);
    double underSum = 0;
    double overSum = 0;
    int underCount = 0;
    int overCount = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TransactionRecord& record = records[i];
        if (record.group != setCode || AccountKey(record.account) != key)
            continue;
        const auto age = LogDateAge(record.date, today);
        if (!age)
            throw DataFileError(fileName, TransactionDateLine(i), "a date mm-dd-yy");
        if (*age <= kLongTermDays) {
            underSum += record.price;
            ++underCount;
        } else {
            overSum += record.price;
            ++overCount;
        }
    }
    const auto mean = [](double sum, int count) { return count == 0 ? sum : sum / count; };
    return {mean(underSum + overSum, underCount + overCount), mean(underSum, underCount), mean(overSum, overCount)};
}

std::string SalesHeading1()
{
    return RightAligned("ACCOUNT", 12) + RightAligned("SHARES", 15) + RightAligned("DATE", 9)
        + RightAligned("DATE", 10) + RightAligned("COST/", 12) + RightAligned("GROSS", 8) + RightAligned("GAIN/", 10);
}

std::string SalesHeading2()
{
    return RightAligned("SOLD", 27) + RightAligned("BOUGHT", 10) + RightAligned("SOLD", 9) + RightAligned("BASE", 11)
        + RightAligned("SALE", 9) + RightAligned("LOSS", 9);
}

std::string SalesListingLine(const SaleRecord& sale, int ageBought, int ageSold)
{
    constexpr int kSalesAccountWidth = 18;
    const auto trimmed = [](const std::string& text) {
        const auto start = text.find_first_not_of(' ');
        return start == std::string::npos ? std::string() : text.substr(start);
    };
    // The dates are shown in the ten characters of their field; a long-term
    // holding puts "*" in the first, right after the number of shares:
    // "    100.00*  12-10-95".
    std::string bought = RightAligned(trimmed(sale.dateBought), 10);
    if (ageBought - ageSold > kLongTermDays)
        bought[0] = '*';
    // The account as sales.log gives it back, all 18 characters, in a field
    // of 17 that the whole name overruns: every row's columns stand alike.
    return RightAligned(sale.account, kSalesAccountWidth) + FormatFixed(sale.soldShares, 10, 2) + RightAligned(bought, 9)
        + RightAligned(RightAligned(trimmed(sale.dateSold), 10), 9)
        + FormatFixed(sale.soldShares * sale.basisPrice, 10, 2) + FormatFixed(sale.soldShares * sale.salePrice, 10, 2)
        + FormatFixed(sale.gain, 10, 2);
}

bool InSalesRange(int ageSold, int startAge, int finalAge)
{
    return finalAge <= ageSold && ageSold <= startAge;
}

std::string LotHeading()
{
    return RightAligned("No", 2) + RightAligned("Date", 14) + RightAligned("Bought shrs", 15)
        + RightAligned("Remaining shrs", 16) + RightAligned("Price", 10);
}

std::string LotLine(int number, const TransactionRecord& lot)
{
    return FormatInteger(number, 3) + "   " + RightAligned(lot.date, 10) + FormatFixed(lot.shares, 15, 2)
        + FormatFixed(lot.remaining, 14, 2) + FormatFixed(lot.price, 12, 2);
}

}  // namespace tallowmere
