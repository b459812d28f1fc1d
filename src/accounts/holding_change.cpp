/*
 * Stores one typed value of one account and writes the files it touches. WriteValueChange refuses
 * a row outside the set or a value outside the range of its kind before anything changes. It then
 * stores a yield or a current-day price, stamps the set's last update, shares price and yield
 * across the same fund, logs a quantity change, and rewrites the holdings file last, so that file
 * holds every change made before it. WriteSplit leaves the split to SplitAccountAt and rewrites
 * only the holdings file.
 */
#include "accounts/holding_change.h"

#include <vector>

#include "accounts/account_maintenance.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/value_ranges.h"
#include "storage/account_files.h"
#include "storage/portfolio_files.h"
#include "storage/price_history.h"
#include "storage/transaction_log.h"

namespace tallowmere {

namespace {

// The new price and yield go to every account of the same fund; a new price
// also enters the price history for each, unless it is a money-market price
// of 1.00. A price of an earlier day only enters the history.
void ShareWithSameFund(Portfolio& portfolio, AccountSet& set, const ValueChange& change)
{
    // The row is 1-based; WriteValueChange has already checked it against the count.
    const Account& picked = set.accounts[static_cast<size_t>(change.row - 1)];
    const std::string fund = picked.detail;
    // For a yield or quantity change the picked account's own price is shared. The rate read here
    // already holds a new yield, because WriteValueChange stores it before calling.
    const double price = change.column == ValueColumn::Price ? change.value : picked.price;
    const double rate = picked.rate;
    // With an earlier day the accounts keep their price and rate; only the history entries below
    // are written.
    const bool current = change.priceDay == PriceDay::Current;
    const int count = static_cast<int>(set.accounts.size());
    std::vector<PriceHistoryEntry> history;
    // The picked account matches its own fund too, so it also gets an entry: three accounts with
    // the same detail give three entries for one new price.
    for (int i = 1; i <= count; ++i) {
        Account& account = set.accounts[static_cast<size_t>(i - 1)];
        if (account.detail != fund)
            continue;
        if (current) {
            account.price = price;
            account.rate = rate;
        }
        if (change.column == ValueColumn::Price && RoundTo(price, 1) != 1.0)
            history.push_back({set.code, price, account.description, change.date});
    }
    // All entries go in one append, which is also reached when the list is empty.
    AppendPriceHistory(portfolio, history);
}

// The difference is the new quantity minus the old, taken before the old one is overwritten: 100
// shares typed as 112.5 log 12.5. Only a grown quantity in a change marked reinvestment counts as
// one. The cash flag is 0 only for such a reinvestment in a fund-group set. The record's price is
// the optional record price, else the holding's.
void LogQuantityChange(Portfolio& portfolio, AccountSet& set, const ValueChange& change)
{
    Account& account = set.accounts[static_cast<size_t>(change.row - 1)];
    const double difference = change.value - account.quantity;
    const bool reinvestment = change.reinvestment && difference > 0;
    const int cashFlag = reinvestment && IsFundGroupSet(set.code) ? 0 : 1;
    account.quantity = change.value;
    const double price = change.recordPrice.value_or(account.price);
    AppendTransaction(portfolio, {set.code, account.description, change.date, difference, price, cashFlag, difference},
                      TransactionLayout::QuantityChange);
    WriteLastTransactionNote(portfolio, {true, reinvestment, difference, change.row, set.code});
}

}  // namespace

// Every refusal throws before the set is touched, so a refused value leaves both the set and the
// files as they were.
void WriteValueChange(Portfolio& portfolio, AccountSet& set, const ValueChange& change)
{
    if (change.row < 1 || change.row > static_cast<int>(set.accounts.size()))
        throw CommandError("There is no account " + std::to_string(change.row) + " in the set.");
    Account& account = set.accounts[static_cast<size_t>(change.row - 1)];
    // Whatever way a value comes in (a click, the plots form, an imported
    // statement), it is stored only within the range of its kind.
    const ValueKind kind = change.column == ValueColumn::Quantity ? ValueKind::Quantity
        : change.column == ValueColumn::Price                     ? ValueKind::Price
        : set.code == SetCode::Banks                              ? ValueKind::BankRate
                                                                  : ValueKind::Yield;
    // The message names the account by its description and gives the kind and value that were
    // refused.
    const auto refuse = [&](ValueKind refused, double value) {
        throw CommandError(account.description + ": nothing was stored; " + OutOfRangeText(refused, value) + ".");
    };
    if (!InValueRange(kind, change.value))
        refuse(kind, change.value);
    // A record price is checked as a price whatever column changed, so a quantity with a bad trade
    // price is refused whole.
    if (change.recordPrice && !InValueRange(ValueKind::Price, *change.recordPrice))
        refuse(ValueKind::Price, *change.recordPrice);
    // A quantity is not stored here: LogQuantityChange stores it after reading the old one.
    if (change.column == ValueColumn::Yield)
        account.rate = change.value;
    else if (change.column == ValueColumn::Price && change.priceDay == PriceDay::Current)
        account.price = change.value;
    // The last update changes with every stored value, an earlier-day price included.
    set.lastUpdate = change.lastUpdate;
    if (IsFundGroupSet(set.code) && change.sameFund == SameFund::Share)
        ShareWithSameFund(portfolio, set, change);
    if (change.column == ValueColumn::Quantity)
        LogQuantityChange(portfolio, set, change);
    // The set is written through the caller's open update, after the price history and log records
    // above.
    WriteHoldingsFile(portfolio.home(), set, HoldingWidths::Typed);
}

void WriteSplit(Portfolio& portfolio, AccountSet& set, int row, double ratio)
{
    // The split has changed the set in memory before the holdings file is rewritten from it.
    SplitAccountAt(set, row, ratio);
    WriteHoldingsFile(portfolio.home(), set, HoldingWidths::Typed);
}

}  // namespace tallowmere
