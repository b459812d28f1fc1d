// How the transaction log scales: a portfolio whose share.log holds 10 000 or
// 100 000 records over 30 accounts and 30 years, ordered in memory, combined
// by the clean-up (command 1632, files and journal included) and listed to the
// text window (command 233). Ten times the records should cost at most about
// twelve times the time; compare the two rows of each case.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "bench_portfolio.h"
#include "config/configuration_file.h"
#include "reports/transactions_listing.h"
#include "storage/log_order.h"
#include "storage/portfolio_files.h"
#include "storage/transaction_log.h"
#include "support/scripted_context.h"
#include "utilities/log_cleanup.h"

namespace tallowmere {
namespace {

constexpr int kAccounts = 30;
constexpr int kYears = 30;

// Records spread over 30 accounts and the 30 years before 1996, in the order a
// household enters them (by date, accounts mixed), a third of them dividends.
std::vector<TransactionRecord> generatedLog(std::size_t count)
{
    std::mt19937 random(42);
    std::vector<TransactionRecord> records;
    records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const int account = static_cast<int>(random() % kAccounts);
        const int year = 66 + static_cast<int>(i * kYears / count);
        const int month = 1 + static_cast<int>(random() % 12);
        const int day = 1 + static_cast<int>(random() % 28);
        char date[16];
        std::snprintf(date, sizeof date, "%02d-%02d-%02d", month, day, year % 100);
        const double shares = 1 + static_cast<double>(random() % 1000) / 10;
        const int cashFlag = i % 3 == 0 ? 0 : 1;
        records.push_back({FundGroupSet(2), "Account " + std::to_string(account), date, shares, 10.0 + account, cashFlag, shares});
    }
    return records;
}

class LogHome : public BenchPortfolio {
public:
    explicit LogHome(std::size_t count)
        : BenchPortfolio("tallowmere_log_bench", "01-01-96")
        , log(generatedLog(count))
    {
    }

    void answer(ScriptAnswer::Kind kind, std::string target, std::map<std::string, std::string> values = {},
                std::string text = "")
    {
        run.backend.answers.push({kind, 0, std::move(target), true, std::move(values), std::move(text)});
    }

    std::vector<TransactionRecord> log;
};

void OrderingTheLog(benchmark::State& state)
{
    LogHome bench(static_cast<std::size_t>(state.range(0)));
    const ClockReading today = bench.run.ctx.ports.clock.now();
    for (auto _ : state) {
        std::vector<TransactionRecord> records = bench.log;
        OrderTransactions(records, today, "share.log");
        benchmark::DoNotOptimize(records.data());
    }
}

void CombiningBeforeACutoff(benchmark::State& state)
{
    LogHome bench(static_cast<std::size_t>(state.range(0)));
    Context& ctx = bench.run.ctx;
    for (auto _ : state) {
        state.PauseTiming();
        WriteTransactionLog(ctx.portfolio(), bench.log);
        bench.answer(ScriptAnswer::Kind::Dialog, "380", {{"110", "01-01-90"}, {"120", "1"}, {"125", "0"}});
        bench.answer(ScriptAnswer::Kind::MessageBox, "yes");
        state.ResumeTiming();
        CombineLogRecords(ctx);
    }
}

void ListingToTheTextWindow(benchmark::State& state)
{
    LogHome bench(static_cast<std::size_t>(state.range(0)));
    Context& ctx = bench.run.ctx;
    for (auto _ : state) {
        state.PauseTiming();
        WriteTransactionLog(ctx.portfolio(), bench.log);
        bench.answer(ScriptAnswer::Kind::Dialog, "260");
        bench.answer(ScriptAnswer::Kind::Key, "", {}, "ENTER");
        bench.answer(ScriptAnswer::Kind::Line, "", {}, "");
        state.ResumeTiming();
        ListTransactions(ctx);
    }
}

BENCHMARK(OrderingTheLog)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(CombiningBeforeACutoff)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(ListingToTheTextWindow)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallowmere
