#include "storage/log_order.h"

#include <algorithm>
#include <numeric>

#include "base/context.h"
#include "base/dates.h"
#include "base/errors.h"
#include "storage/portfolio_files.h"

namespace tallowmere {

std::string_view WithoutOpeningMark(std::string_view date)
{
    return IsOpeningDate(date) ? date.substr(1) : date;
}

bool IsOpeningDate(std::string_view date)
{
    return !date.empty() && date.front() == '*';
}

std::optional<int> LogDateAge(std::string_view date, const ClockReading& today)
{
    return DaysBefore(WithoutOpeningMark(date), today);
}

int TransactionDateLine(std::size_t index)
{
    return static_cast<int>(4 * index + 4);
}

void OrderTransactions(std::vector<TransactionRecord>& records, const ClockReading& today,
                       const std::string& fileName)
{
    if (records.size() < 2)
        return;
    std::vector<int> ages(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto age = LogDateAge(records[i].date, today);
        if (!age)
            throw DataFileError(fileName, TransactionDateLine(i),
                                "a date mm-dd-yy for transaction " + std::to_string(i + 1));
        ages[i] = *age;
    }
    std::vector<std::size_t> order(records.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const TransactionRecord& first = records[a];
        const TransactionRecord& second = records[b];
        if (first.group != second.group)
            return first.group < second.group;
        // Byte by byte, as the companion programs compare the descriptions.
        if (const int byDescription = first.account.compare(second.account); byDescription != 0)
            return byDescription < 0;
        if (ages[a] != ages[b])
            return ages[a] > ages[b];
        // A purchase and a sale of the same day: the lot comes before the sale
        // that may be matched against it.
        return first.shares >= 0 && second.shares < 0;
    });
    std::vector<TransactionRecord> ordered;
    ordered.reserve(records.size());
    for (std::size_t index : order)
        ordered.push_back(std::move(records[index]));
    records = std::move(ordered);
}

std::vector<TransactionRecord> OrderTransactionLog(Context& ctx)
{
    std::vector<TransactionRecord> records = ReadTransactionLog(ctx);
    if (records.size() < 2)
        return records;
    OrderTransactions(records, ctx.ports.clock.now(), ctx.storage.paths.shareLog);
    WriteTransactionLog(ctx, records);
    return records;
}

}  // namespace tallowmere
