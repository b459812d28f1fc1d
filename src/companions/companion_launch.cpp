#include "companions/companion_launch.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "view/commands.h"
#include "view/context.h"
#include "base/errors.h"
#include "view/list_screen.h"
#include "view/screen_text.h"
#include "view/timing.h"
#include "companions/companions_state.h"
#include "companions/launch_codes.h"
#include "companions/quote_import.h"
#include "config/configuration_file.h"
#include "resources/command_numbers.h"

namespace tallowmere {

namespace {

// Started without a shell, in the data home, and told where the data home is,
// so that a companion finds funds.cfg and the portfolios wherever funds keeps
// them. Nothing is waited for.
void startCompanion(Context& ctx, std::string_view name)
{
    const std::string program = CompanionPath(ctx, name);
    const std::string& home = ctx.home().directory();
    if (!ctx.ports.launcher.startCompanion(program, {"--home", home}, home))
        throw CommandError("Companion program " + program + " could not be started");
}

// plots and statements work on the portfolio open in funds.
void startOnPortfolio(Context& ctx, std::string_view name, double launchCode)
{
    ctx.shell.screenState = kNoScreen;
    SetListScreen(ctx, nullptr);
    Configuration& values = ctx.home().configuration();
    values.launchCode = launchCode;
    values.plotPortfolio = ctx.portfolioNumber();
    SaveConfiguration(ctx.home());
    startCompanion(ctx, name);
}

}  // namespace

std::string CompanionPath(const Context& ctx, std::string_view name)
{
    return ctx.shell.executableDirectory + "/" + std::string(name);
}

bool QuotesInstalled(const Context& ctx)
{
    return ctx.ports.launcher.isInstalled(CompanionPath(ctx, kQuotesProgram));
}

bool StatementsInstalled(const Context& ctx)
{
    return ctx.ports.launcher.isInstalled(CompanionPath(ctx, kStatementsProgram));
}

QuoteReportStamp StampQuoteReport(const Context& ctx)
{
    QuoteReportStamp stamp;
    const std::string path = QuoteReportPath(ctx.home());
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(path, error);
    if (error)
        return stamp;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return stamp;
    std::ostringstream contents;
    contents << file.rdbuf();
    stamp.exists = true;
    stamp.modified = std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count();
    stamp.contents = contents.str();
    return stamp;
}

void StartQuotes(Context& ctx, CompanionsState& companions, TelephoneState& telephone)
{
    // The port is left to the companion; the modem is not told anything, as a
    // hang-up would end a call the user may still be on.
    if (telephone.lineState != kLineClosed) {
        if (ctx.ports.serialPort.isOpen())
            ctx.ports.serialPort.close();
        telephone.lineState = kLineClosed;
    }
    SetListScreen(ctx, nullptr);
    ctx.home().configuration().launchCode = kQuotesLaunchCode;
    SaveConfiguration(ctx.home());
    // Taken before the start, so that a report written at once still counts
    // as new.
    const QuoteReportStamp before = StampQuoteReport(ctx);
    startCompanion(ctx, kQuotesProgram);
    CompanionsState& state = companions;
    if (!state.quoteImportPending)
        state.quoteReportAtStart = before;
    state.quoteImportPending = true;
    ++state.quotesRunning;
}

void StartStatements(Context& ctx)
{
    startOnPortfolio(ctx, kStatementsProgram, kStatementsLaunchCode);
}

void StartPlotting(Context& ctx)
{
    startOnPortfolio(ctx, kPlotsProgram, kPlottingLaunchCode);
}

void StartTransactionEntry(Context& ctx)
{
    startOnPortfolio(ctx, kPlotsProgram, kTransactionsLaunchCode);
}

void CompanionEnded(Context& ctx, CompanionsState& companions, const std::string& program)
{
    if (program != CompanionPath(ctx, kQuotesProgram))
        return;
    CompanionsState& state = companions;
    if (state.quotesRunning > 0)
        --state.quotesRunning;
    if (!state.quoteImportPending)
        return;
    // While another quotes program still runs, its end is waited for too.
    if (state.quotesRunning == 0)
        state.quoteImportPending = false;
    const QuoteReportStamp now = StampQuoteReport(ctx);
    ctx.shell.screenState = kNoScreen;
    if (now == state.quoteReportAtStart) {
        ClearScreen(ctx);
        SetListScreen(ctx, nullptr);
        ctx.ports.screen.bringToTop();
        ShowIcon(ctx, 50, 200, IconKind::Information);
        ShowText(ctx, "No new quotes were downloaded", 100, 200, 2);
        return;
    }
    state.quoteReportAtStart = now;
    ImportQuotes(ctx);
}

}  // namespace tallowmere
