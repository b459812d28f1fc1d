#include "storage/log_order.h"

#include <cstdint>
#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>
#include <numeric>
#include <utility>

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

namespace {

// A stable counting sort of `order` by keys in 0..keyCount-1: linear in the
// records, whatever their number.
std::vector<std::uint32_t> countingSort(const std::vector<std::uint32_t>& order, const std::vector<std::uint32_t>& keys,
                                        std::size_t keyCount)
{
    std::vector<std::uint32_t> starts(keyCount + 1, 0);
    for (std::uint32_t index : order)
        ++starts[keys[index] + 1];
    for (std::size_t k = 1; k <= keyCount; ++k)
        starts[k] += starts[k - 1];
    std::vector<std::uint32_t> sorted(order.size());
    for (std::uint32_t index : order)
        sorted[starts[keys[index]]++] = index;
    return sorted;
}

}  // namespace

void OrderTransactions(std::vector<TransactionRecord>& records, const ClockReading& today,
                       const std::string& fileName)
{
    if (records.size() < 2)
        return;
    // Within an account: oldest first, a purchase before a sale of the same
    // day. Ages are kept in 16 bits, so they index a table directly.
    constexpr int kAgeSpan = 1 << 16;
    std::vector<std::uint32_t> dayKeys(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto age = LogDateAge(records[i].date, today);
        if (!age)
            throw DataFileError(fileName, TransactionDateLine(i),
                                "a date mm-dd-yy for transaction " + std::to_string(i + 1));
        const auto newerFirst = static_cast<std::uint32_t>(kAgeSpan / 2 - 1 - *age);
        dayKeys[i] = 2 * newerFirst + (records[i].shares < 0 ? 1 : 0);
    }
    // The accounts, few however long the log, ranked by set code and then by
    // description byte by byte, as the companion programs compare them. Each
    // record finds its account by hash; only the few accounts are sorted.
    struct AccountKey {
        SetCode group;
        std::string_view account;
        bool operator==(const AccountKey&) const = default;
    };
    struct AccountHash {
        std::size_t operator()(const AccountKey& key) const
        {
            return std::hash<std::string_view>()(key.account)
                ^ (static_cast<std::size_t>(CodeNumber(key.group)) * 0x9e3779b97f4a7c15ULL);
        }
    };
    std::unordered_map<AccountKey, std::uint32_t, AccountHash> ids;
    std::vector<AccountKey> accounts;
    std::vector<std::uint32_t> accountKeys(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const AccountKey key{records[i].group, records[i].account};
        const auto [found, added] = ids.try_emplace(key, static_cast<std::uint32_t>(accounts.size()));
        if (added)
            accounts.push_back(key);
        accountKeys[i] = found->second;
    }
    std::vector<std::uint32_t> byRank(accounts.size());
    std::iota(byRank.begin(), byRank.end(), std::uint32_t{0});
    std::sort(byRank.begin(), byRank.end(), [&accounts](std::uint32_t a, std::uint32_t b) {
        return std::pair(accounts[a].group, accounts[a].account) < std::pair(accounts[b].group, accounts[b].account);
    });
    std::vector<std::uint32_t> rankOf(accounts.size());
    for (std::uint32_t rank = 0; rank < byRank.size(); ++rank)
        rankOf[byRank[rank]] = rank;
    for (std::uint32_t& key : accountKeys)
        key = rankOf[key];

    std::vector<std::uint32_t> order(records.size());
    std::iota(order.begin(), order.end(), std::uint32_t{0});
    order = countingSort(order, dayKeys, 2 * kAgeSpan);
    order = countingSort(order, accountKeys, accounts.size());

    // The records are put in their places in the table itself, one cycle of
    // the permutation at a time: no second table of a long log's size. The
    // records a few steps further along the cycle are asked of the memory
    // ahead of time; taken at random places one by one, each would wait.
    constexpr int kAhead = 8;
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start)
            continue;
        TransactionRecord held = std::move(records[start]);
        std::size_t place = start;
        std::size_t ahead = start;
        for (int step = 0; step < kAhead; ++step)
            ahead = order[ahead];
        while (order[place] != start) {
            ahead = order[ahead];
            // A record spans two or three cache lines: its first and last byte.
            const auto* next = reinterpret_cast<const char*>(&records[ahead]);
            __builtin_prefetch(next);
            __builtin_prefetch(next + sizeof(TransactionRecord) - 1);
            const std::size_t from = order[place];
            records[place] = std::move(records[from]);
            order[place] = static_cast<std::uint32_t>(place);
            place = from;
        }
        records[place] = std::move(held);
        order[place] = static_cast<std::uint32_t>(place);
    }
}

std::vector<TransactionRecord> OrderTransactionLog(Portfolio& portfolio)
{
    std::vector<TransactionRecord> records = ReadTransactionLog(portfolio);
    if (records.size() < 2)
        return records;
    OrderTransactions(records, portfolio.home().now(), portfolio.paths().shareLog);
    WriteTransactionLog(portfolio, records);
    return records;
}

}  // namespace tallowmere
