// How long the account screens take through the scripted backend, with their
// files on disk: the fund-group list with every group selected, each account
// screen drawn from a full set of 30 accounts, and a price changed by clicking
// on a full fund screen (input box, price shared with the accounts of the same
// fund, price history, holdings rewrite and redraw). Each should stay well
// inside one frame at 60 Hz (16 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "accounts/fund_screens.h"
#include "accounts/other_screens.h"
#include "config/configuration_file.h"
#include "view/commands.h"
#include "shell/dispatcher.h"
#include "view/screen_text.h"
#include "storage/account_files.h"
#include "support/scripted_context.h"

namespace tallowmere {
namespace {

constexpr int kFullSet = 30;

// A program directory with portfolio 1 open and every set full.
class BenchHome {
public:
    BenchHome()
        : m_run(1996, 12, 10, 9, 30, 0)
    {
        m_home = (std::filesystem::temp_directory_path() / ("tallowmere_accounts_bench_" + std::to_string(::getpid())))
                     .string();
        std::filesystem::remove_all(m_home);
        std::filesystem::create_directories(m_home);
        Context& ctx = m_run.ctx;
        ctx.useHome(m_home);
        ctx.home().configuration() = ShippedConfiguration();
        ctx.home().configuration().referenceDate = "01-01-96";
        for (int group = 1; group <= kGroupCount; ++group)
            ctx.home().configuration().selection[static_cast<std::size_t>(group)] = group;
        SaveConfiguration(ctx.home());
        ctx.shell.portfolioState = PortfolioState::Opened;
        OpenPortfolioFiles(ctx, 1);
        for (SetCode code : {FundGroupSet(1), SetCode::Stocks, SetCode::Bonds, SetCode::Banks})
            writeFullSet(code);
    }
    ~BenchHome()
    {
        std::error_code error;
        std::filesystem::remove_all(m_home, error);
    }

    Context& ctx() { return m_run.ctx; }
    ScriptedBackend& backend() { return m_run.backend; }

private:
    void writeFullSet(SetCode code)
    {
        AccountSet set;
        set.code = code;
        set.files = ctx().portfolio().setPaths(code);
        set.lastUpdate = "Dec-01-96";
        for (int i = 1; i <= kFullSet; ++i) {
            Account& account = set.accounts.emplace_back();
            account.letter = AccountLetter(i);
            // Funds share their fund number three by three.
            account.detail = code == SetCode::Banks ? (i % 5 == 0 ? "CH" : "CD") : std::to_string(100 + i / 3);
            account.identification = code == SetCode::Banks ? "06-01-97" : (code == SetCode::Bonds && i % 7 == 0 ? "CH" : "ID" + std::to_string(i));
            account.description = "Account number " + std::to_string(i);
            account.line5 = code == SetCode::Bonds ? "01-05-95" : "";
            account.line6 = code == SetCode::Bonds ? "12-25-96" : "";
            account.symbol = "SYM";
            account.quantity = 100 + i;
            account.rate = 5.25;
            account.price = code == SetCode::Banks ? 0 : 10 + i;
            account.date = "06-01-96";
        }
        WriteAccountFile(ctx().home(), set);
        WriteHoldingsFile(ctx().home(), set);
    }

    testing::ScriptedContext m_run;
    std::string m_home;
};

void BM_FundGroupList(benchmark::State& state)
{
    BenchHome home;
    for (auto _ : state)
        ShowFundGroups(home.ctx(), [](Context&, int) {});
}
BENCHMARK(BM_FundGroupList)->Unit(benchmark::kMillisecond);

template <void (*Show)(Context&)>
void BM_AccountScreen(benchmark::State& state)
{
    BenchHome home;
    home.ctx().shell.currentSet = FundGroupSet(1);
    home.ctx().shell.exchangeRate = 1.5;
    for (auto _ : state)
        Show(home.ctx());
}
BENCHMARK(BM_AccountScreen<ShowFundAccounts>)->Name("BM_FundAccountScreen30")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccountScreen<ShowStocks>)->Name("BM_StockScreen30")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccountScreen<ShowBonds>)->Name("BM_BondScreen30")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccountScreen<ShowBanks>)->Name("BM_BankScreen30")->Unit(benchmark::kMillisecond);

// A click on the price of row 15 of the full fund screen, a new price typed.
void BM_PriceChangeByClick(benchmark::State& state)
{
    BenchHome home;
    Context& ctx = home.ctx();
    ctx.shell.currentSet = FundGroupSet(1);
    ShowFundAccounts(ctx);
    const PixelPoint price = LogicalToPixel(ctx, 760, 120 + 40 * 15 + 10);
    int typed = 0;
    for (auto _ : state) {
        home.backend().answers.push(
            {ScriptAnswer::Kind::Input, 0, "", true, {}, std::to_string(20 + (typed++ % 50)) + ".25"});
        HandleLeftClick(ctx, price.x, price.y);
    }
    if (!home.backend().answers.empty() || ctx.shell.screenState != kFundAccountScreen)
        state.SkipWithError("the click did not change the price");
}
BENCHMARK(BM_PriceChangeByClick)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallowmere
