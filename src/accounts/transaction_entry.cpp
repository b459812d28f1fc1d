#include "accounts/transaction_entry.h"

#include <cmath>

#include "accounts/holding_change.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "base/value_ranges.h"
#include "storage/account_files.h"
#include "storage/price_history.h"
#include "storage/update_journal.h"

namespace tallowmere {

namespace {

EntryCheck refused(const char* message)
{
    EntryCheck check;
    check.message = message;
    return check;
}

// True when the history already holds a price of the account dated after
// `date`: the holding's price is newer than the trade's.
bool laterPriceKnown(const std::vector<PriceHistoryEntry>& history, SetCode setCode, const std::string& description,
                     int age, const ClockReading& today)
{
    for (const auto& entry : history) {
        if (entry.setCode != setCode || entry.description != description)
            continue;
        const auto entryAge = DaysBefore(entry.date, today);
        if (entryAge && *entryAge < age)
            return true;
    }
    return false;
}

}  // namespace

EntryCheck CheckTransactionEntry(const TransactionEntry& entry, const Account& account, const ClockReading& today)
{
    CheckedTransaction checked;
    if (entry.date.empty()) {
        const TodayTexts digits = TodayText(today, MonthStyle::Digits);
        checked.date = digits.month + "-" + digits.day + "-" + digits.year;
    } else {
        checked.date = NormalizeDate(entry.date);
    }
    const auto age = DaysBefore(checked.date, today);
    if (!age)
        return refused(kBadDateMessage);
    if (*age < 0)
        return refused(kFutureDateMessage);

    // Read as the main program reads a typed value, within the range of its kind.
    const auto shares = CheckValue(entry.shares, ValueKind::Quantity);
    const auto price = CheckValue(entry.price, ValueKind::Price);
    if (!shares || !price)
        return refused(kBadNumberMessage);
    if (*shares <= 0)
        return refused(kNoSharesMessage);
    checked.shares = entry.kind == TransactionKind::Sale ? -*shares : *shares;
    checked.price = *price;
    // A few millionths of a share are left to rounding in the stored holding.
    if (entry.kind == TransactionKind::Sale && *shares > account.quantity + 1e-6)
        return refused(kOversoldMessage);
    if (!InValueRange(ValueKind::Quantity, account.quantity + checked.shares))
        return refused(kBadNumberMessage);

    EntryCheck check;
    check.accepted = true;
    check.transaction = checked;
    return check;
}

RecordOutcome RecordTransaction(Portfolio& portfolio, const TransactionEntry& entry)
{
    // The set and the price history are read inside the update, under the
    // home's writer lock: the change builds on the files as they are, whatever
    // funds (or another program) wrote since the form was filled. A refused
    // entry leaves the update without commit, and nothing is written.
    StorageUpdate update(portfolio.home());
    AccountSet set = ReadAccountSet(portfolio, entry.setCode);
    const int count = static_cast<int>(set.accounts.size());
    int position = entry.position;
    const auto describes = [&](int at) {
        return entry.description.empty() || set.accounts[static_cast<size_t>(at - 1)].description == entry.description;
    };
    if (position < 1 || position > count || !describes(position)) {
        position = 0;
        for (int at = 1; at <= count && !entry.description.empty(); ++at) {
            if (describes(at)) {
                position = at;
                break;
            }
        }
    }
    if (position == 0)
        return {false, "The account is no longer in its set."};
    const Account& account = set.accounts[static_cast<size_t>(position - 1)];
    const ClockReading today = portfolio.home().now();
    const EntryCheck check = CheckTransactionEntry(entry, account, today);
    if (!check.accepted)
        return {false, check.message};
    const CheckedTransaction& trade = check.transaction;
    const int age = DaysBefore(trade.date, today).value_or(0);
    const bool earlier = laterPriceKnown(ReadPriceHistory(portfolio), set.code, account.description, age, today);

    const TodayTexts named = TodayText(portfolio.home().now(), MonthStyle::Name);
    ValueChange price;
    price.row = position;
    price.column = ValueColumn::Price;
    price.value = trade.price;
    price.date = trade.date;
    price.lastUpdate = named.month + "-" + named.day + "-" + named.year;
    price.priceDay = earlier ? PriceDay::Earlier : PriceDay::Current;

    ValueChange quantity = price;
    quantity.column = ValueColumn::Quantity;
    quantity.value = account.quantity + trade.shares;
    quantity.reinvestment = entry.kind == TransactionKind::Reinvestment;
    quantity.priceDay = PriceDay::Current;
    quantity.recordPrice = trade.price;

    // As on the account screen: the price clicked first, then the quantity,
    // but all files change together or none does.
    WriteValueChange(portfolio, set, price);
    WriteValueChange(portfolio, set, quantity);
    update.commit();
    return {true, {}};
}

std::vector<TransactionRecord> RecentTransactions(const std::vector<TransactionRecord>& records, SetCode setCode,
                                                  const std::string& description, std::size_t count)
{
    std::vector<TransactionRecord> recent;
    for (auto it = records.rbegin(); it != records.rend() && recent.size() < count; ++it) {
        if (it->group == setCode && it->account == description)
            recent.push_back(*it);
    }
    return recent;
}

}  // namespace tallowmere
