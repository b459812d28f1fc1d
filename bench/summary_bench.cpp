// How the portfolio summary scales: portfolio 1 holds a fund group of 30
// accounts whose share.log has 10 000 or 100 000 records (a third of them
// reinvested dividends) and whose history.dat has ten times as many lines,
// over the ten years before 10 December 1996. Cases:
//   SummaryFilesReadOnce   reading and parsing share.log and history.dat once;
//   SummaryForBudget       all three portfolios with the gains since January 1
//                          (what the budget runs; the files read and every
//                          figure computed), with its time over the reading
//                          time as the counter x_reading (target: at most 2);
//   SummaryOfAllPortfoliosDrawn  command 1512 drawn.
// Ten times the records should cost at most about twelve times as much.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "accounts/portfolio_summary_commands.h"
#include "bench_portfolio.h"
#include "view/context.h"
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

// Each account's description and the name on its log records and history entries come from here,
// so all three files name the same funds.
std::string fundName(int account)
{
    return "Fund " + std::to_string(account);
}

// Draws a month of 1 to 12 and a day of 1 to 28, so every date is valid in any month, and takes
// the year as two digits. For example, year 91 gives "MM-DD-91". Each call takes two draws from
// the shared generator.
std::string dateOf(std::mt19937& random, int year)
{
    char date[16];
    std::snprintf(date, sizeof date, "%02d-%02d-%02d", 1 + static_cast<int>(random() % 12),
                  1 + static_cast<int>(random() % 28), year % 100);
    return date;
}

class SummaryHome : public BenchPortfolio {
public:
    // Writes one fund group of 30 accounts, then a log of `records` records, then history.dat with
    // historyLines / 3 entries.
    SummaryHome(std::size_t records, std::size_t historyLines)
        : BenchPortfolio("tallowmere_summary_bench", "01-01-86")
    {
        Context& ctx = run.ctx;
        // The selection is cleared and set to group 2 before the configuration is written again,
        // so the file on disk selects only this group and not what the base constructor saved.
        ctx.home().configuration().selection.fill(0);
        ctx.home().configuration().selection[kGroup] = kGroup;
        WriteConfigurationFile(ctx.home().configurationPath(), ctx.home().configuration());
        // One generator with a fixed seed feeds both the log and the history. The same sizes
        // therefore always produce the same files.
        std::mt19937 random(11);
        AccountSet set;
        set.code = kGroupSet;
        set.files = ctx.portfolio().setPaths(kGroupSet);
        for (int account = 0; account < kAccounts; ++account) {
            Account holding;
            holding.letter = AccountLetter(account + 1);
            holding.detail = std::to_string(10 + account);
            holding.description = fundName(account);
            holding.quantity = 1000 + account;
            holding.rate = account % 2 == 0 ? 0 : 4;  // stock and bond funds
            holding.price = 12 + account;
            holding.date = "06-01-90";
            set.accounts.push_back(holding);
        }
        WriteAccountFile(ctx.home(), set);
        WriteHoldingsFile(ctx.home(), set);

        std::vector<TransactionRecord> log;
        log.reserve(records);
        for (std::size_t i = 0; i < records; ++i) {
            const int account = static_cast<int>(random() % kAccounts);
            // The years run from 86 to 96 as i grows. With 10 000 records, record 5 000 falls in
            // 86 + 55 000 / 10 000 = 91.
            const int year = 86 + static_cast<int>(i * 11 / records);
            const double shares = 1 + static_cast<double>(random() % 1000) / 10;
            log.push_back({kGroupSet, fundName(account), dateOf(random, year), shares, 12.0 + account,
                           i % 3 == 0 ? 0 : 1, shares});
        }
        WriteTransactionLog(ctx.portfolio(), log);

        // After the first line come three lines per entry. A request for 100 000 lines gives 33
        // 333 entries, which is 99 999 lines plus the first.
        std::string history = "price history\r\n";
        const std::size_t entries = historyLines / 3;
        for (std::size_t i = 0; i < entries; ++i) {
            const int account = static_cast<int>(random() % kAccounts);
            const int year = 86 + static_cast<int>(i * 11 / entries);
            history += FormatPriceHistoryEntry({kGroupSet, 11.0 + account, fundName(account), dateOf(random, year)});
        }
        RewriteDataFile(ctx.portfolio().paths().historyDat, history);
    }

    // Serves both as the body of SummaryFilesReadOnce and as the baseline that x_reading divides
    // by. DoNotOptimize keeps the parsed results from being discarded.
    void readFilesOnce()
    {
        const auto log = ReadTransactionLog(run.ctx.portfolio());
        const auto history = ReadPriceHistory(run.ctx.portfolio());
        benchmark::DoNotOptimize(log.data());
        benchmark::DoNotOptimize(history.data());
    }
};

// History lines are ten times the records, so an argument of 10 000 gives 100 000 lines.
std::size_t historyFor(const benchmark::State& state)
{
    return static_cast<std::size_t>(state.range(0)) * 10;
}

void SummaryFilesReadOnce(benchmark::State& state)
{
    SummaryHome home(static_cast<std::size_t>(state.range(0)), historyFor(state));
    for (auto _ : state)
        home.readFilesOnce();
}

void SummaryForBudgetAllPortfolios(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    SummaryHome home(static_cast<std::size_t>(state.range(0)), historyFor(state));
    // The reading baseline is timed before the loop with its own clock and averaged over three
    // passes. The benchmark's timing covers only the summaries.
    const auto readStart = Clock::now();
    constexpr int kReadings = 3;
    for (int i = 0; i < kReadings; ++i)
        home.readFilesOnce();
    const double reading = std::chrono::duration<double>(Clock::now() - readStart).count() / kReadings;

    // The summary time is added up by hand because the framework's own timing is not available to
    // the counter. The runs are counted alongside it.
    double summarizing = 0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const auto totals = SummaryForBudget(home.run.ctx, false, {});
        summarizing += std::chrono::duration<double>(Clock::now() - start).count();
        ++runs;
        benchmark::DoNotOptimize(totals);
    }
    // Gives 0 when there were no runs or no measurable reading time. For example, 30 ms per
    // summary over 15 ms of reading gives 2.
    state.counters["x_reading"] = runs > 0 && reading > 0 ? summarizing / static_cast<double>(runs) / reading : 0;
}

void SummaryOfAllPortfoliosDrawn(benchmark::State& state)
{
    SummaryHome home(static_cast<std::size_t>(state.range(0)), historyFor(state));
    for (auto _ : state) {
        state.PauseTiming();
        // One "no" answer is queued per drawing, outside the timing, so the scripted queue never
        // runs dry across iterations.
        home.run.backend.answers.push({ScriptAnswer::Kind::MessageBox, 0, "no", true, {}, ""});
        state.ResumeTiming();
        SummaryAllPortfolios(home.run.ctx);
    }
}

// Each case runs at 10 000 and 100 000 records, so the two rows can be compared against the
// twelvefold bound.
BENCHMARK(SummaryFilesReadOnce)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(SummaryForBudgetAllPortfolios)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(SummaryOfAllPortfoliosDrawn)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallowmere
