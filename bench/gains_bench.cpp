// How the gains scale: a fund group of 30 accounts whose share.log holds
// 10 000 or 100 000 records (a fifth of them sales) and whose history.dat holds
// 100 000 or 1 000 000 lines. The gain/loss summary (command 232, files read
// and screen drawn) and the first-in/first-out matching over the whole log
// (ordering included) should each cost at most about twelve times as much for
// ten times the records; compare the two rows of each case.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "bench_portfolio.h"
#include "view/context.h"
#include "config/configuration_file.h"
#include "reports/capital_gains.h"
#include "reports/gain_loss.h"
#include "storage/account_files.h"
#include "storage/file_access.h"
#include "storage/log_order.h"
#include "storage/portfolio_files.h"
#include "storage/price_history.h"
#include "storage/transaction_log.h"
#include "support/scripted_context.h"

namespace tallowmere {
namespace {

constexpr int kAccounts = 30;
constexpr int kYears = 30;
constexpr int kGroup = 2;
constexpr SetCode kGroupSet = FundGroupSet(kGroup);

std::string dateIn(int year, int month, int day)
{
    char date[16];
    std::snprintf(date, sizeof date, "%02d-%02d-%02d", month % 100, day % 100, year % 100);
    return date;
}

// Records over 30 accounts and the 30 years before 1996, entered by date with
// the accounts mixed; every fifth a sale smaller than the purchases before it.
std::vector<TransactionRecord> generatedLog(std::size_t count)
{
    std::mt19937 random(42);
    std::vector<TransactionRecord> records;
    records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const int account = static_cast<int>(random() % kAccounts);
        const int year = 66 + static_cast<int>(i * kYears / count);
        const std::string date =
            dateIn(year, 1 + static_cast<int>(random() % 12), 1 + static_cast<int>(random() % 28));
        const double shares = 1 + static_cast<double>(random() % 1000) / 10;
        const double price = 10 + account + static_cast<double>(random() % 500) / 100;
        if (i % 5 == 4)
            records.push_back({kGroupSet, BenchAccountName(account), date, -shares / 2, price, 1, -shares / 2});
        else
            records.push_back({kGroupSet, BenchAccountName(account), date, shares, price, i % 3 == 0 ? 0 : 1, shares});
    }
    return records;
}

// Three lines per entry after the reserved line.
std::string generatedHistory(std::size_t lines)
{
    std::mt19937 random(7);
    std::string text = "price history\r\n";
    const std::size_t entries = lines / 3;
    for (std::size_t i = 0; i < entries; ++i) {
        const int account = static_cast<int>(random() % kAccounts);
        const int year = 66 + static_cast<int>(i * kYears / entries);
        text += FormatPriceHistoryEntry({kGroupSet, 10.0 + account, BenchAccountName(account),
                                         dateIn(year, 1 + static_cast<int>(random() % 12),
                                                1 + static_cast<int>(random() % 28))});
    }
    return text;
}

class GainsHome : public BenchPortfolio {
public:
    GainsHome(std::size_t records, std::size_t historyLines)
        : BenchPortfolio("tallowmere_gains_bench", "01-01-66")
        , log(generatedLog(records))
    {
        Context& ctx = run.ctx;
        writeFundSet(kGroup, kAccounts, [](int account) { return dateIn(80 + account % 10, 6, 1); });
        WriteTransactionLog(ctx.portfolio(), log);
        RewriteDataFile(ctx.portfolio().paths().historyDat, generatedHistory(historyLines));
        ctx.shell.currentSet = kGroupSet;
    }
    std::vector<TransactionRecord> log;
};

void GainLossSummaryOf30Accounts(benchmark::State& state)
{
    const auto records = static_cast<std::size_t>(state.range(0));
    GainsHome bench(records, records * 10);
    for (auto _ : state) {
        // The log is past its room, so the summary warns once and waits for a key.
        state.PauseTiming();
        bench.run.backend.answers.push({ScriptAnswer::Kind::Key, 0, "", true, {}, "ENTER"});
        state.ResumeTiming();
        ShowGainLossSummary(bench.run.ctx);
    }
}

void FirstInFirstOutMatching(benchmark::State& state)
{
    GainsHome bench(static_cast<std::size_t>(state.range(0)), 3);
    const ClockReading today = bench.run.ctx.ports.clock.now();
    for (auto _ : state) {
        std::vector<TransactionRecord> records = bench.log;
        OrderTransactions(records, today, "share.log");
        const std::vector<SaleRecord> sales = MatchFirstInFirstOut(records);
        benchmark::DoNotOptimize(sales.data());
    }
}

BENCHMARK(GainLossSummaryOf30Accounts)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstInFirstOutMatching)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallowmere
