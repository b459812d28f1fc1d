// How the plots program's loading scales with history.dat: a fund group of 30
// accounts with 10 000 log records and a history of 250 000, 500 000 and
// 1 000 000 lines, read, indexed by account and charted (one account and the
// whole portfolio). The time should grow in step with the lines: the
// complexity row should read O(N), and the 1 000 000-line case stay around
// four times the 250 000-line one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "bench_portfolio.h"
#include "view/context.h"
#include "companions/plot_portfolio.h"
#include "config/derived_values.h"
#include "storage/account_files.h"
#include "storage/file_access.h"
#include "storage/portfolio_files.h"
#include "storage/price_history.h"
#include "storage/transaction_log.h"

namespace tallowmere {
namespace {

constexpr int kAccounts = 30;
constexpr int kGroup = 2;
constexpr SetCode kGroupSet = FundGroupSet(kGroup);
constexpr std::size_t kRecords = 10'000;

// The day `step` of `steps` spread over the 30 years before 1996, in order,
// as the history grows one price at a time.
std::string dateOf(std::size_t step, std::size_t steps)
{
    const std::size_t days = step * (30 * 12 * 28) / steps;
    char date[16];
    std::snprintf(date, sizeof date, "%02d-%02d-%02d", static_cast<int>(days / 28 % 12) + 1,
                  static_cast<int>(days % 28) + 1, static_cast<int>(66 + days / (12 * 28)));
    return date;
}

class PlotsHome : public BenchPortfolio {
public:
    explicit PlotsHome(std::size_t historyLines)
        : BenchPortfolio("tallowmere_plots_bench", "01-01-66")
    {
        Context& ctx = run.ctx;
        ctx.home().configuration().selection.fill(0);
        ctx.home().configuration().selection[kGroup] = kGroup;
        ctx.home().selectedGroups() = ctx.home().selectedGroups();
        writeFundSet(kGroup, kAccounts, [](int) { return std::string("06-01-80"); });

        std::mt19937 random(11);
        std::vector<TransactionRecord> log;
        for (std::size_t i = 0; i < kRecords; ++i) {
            const int account = static_cast<int>(random() % kAccounts);
            const double shares = (i % 5 == 4 ? -1.0 : 1.0) * (1 + static_cast<double>(random() % 100));
            log.push_back({kGroupSet, BenchAccountName(account), dateOf(i, kRecords), shares, 10.0 + account, 1, shares});
        }
        WriteTransactionLog(ctx.portfolio(), log);

        std::string history = "price history\r\n";
        const std::size_t entries = historyLines / 3;
        for (std::size_t i = 0; i < entries; ++i) {
            const int account = static_cast<int>(random() % kAccounts);
            history += FormatPriceHistoryEntry({kGroupSet, 10.0 + account + static_cast<double>(random() % 500) / 100,
                                                BenchAccountName(account), dateOf(i, entries)});
        }
        RewriteDataFile(ctx.portfolio().paths().historyDat, history);
    }
};

void LoadAndChartHistory(benchmark::State& state)
{
    PlotsHome bench(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const auto portfolio = LoadPlotPortfolio(bench.run.ctx.portfolio());
        const AccountSeries one = portfolio->accountSeries(portfolio->sets.front().accounts.front());
        const std::vector<SeriesPoint> whole = portfolio->setValue(std::nullopt);
        benchmark::DoNotOptimize(one.value.data());
        benchmark::DoNotOptimize(whole.data());
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(LoadAndChartHistory)
    ->Arg(250'000)
    ->Arg(500'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace tallowmere
