#include "shell/startup.h"

#include <filesystem>

#include "accounts/demo_portfolio.h"
#include "config/configuration_file.h"
#include "config/data_home.h"
#include "config/derived_values.h"
#include "config/work_file.h"
#include "base/context.h"
#include "base/dates.h"
#include "base/errors.h"
#include "base/screen_text.h"
#include "shell/shell_commands.h"
#include "base/version.h"
#include "storage/file_access.h"
#include "storage/portfolio_files.h"
#include "storage/update_journal.h"

namespace tallowmere {

namespace fs = std::filesystem;

void PrepareDataHome(Context& ctx)
{
    ctx.config.programDirectory = ResolveDataHome(ctx);
    const std::string& home = ctx.config.programDirectory;
    const bool seeding = SeedDataHome(home, ShippedDefaultsDirectory(ctx.shell.executableDirectory));
    std::error_code error;
    const bool cutShort = fs::exists(fs::path(home) / "demo.partial", error);
    if (!seeding && !cutShort)
        return;
    // A demonstration portfolio cut short by the end of an earlier first start
    // is built again; a complete one is never touched.
    SeedDemonstrationPortfolio(ctx);
    fs::remove_all(fs::path(home) / kSeedingFolder, error);
    SyncDirectory(home);
}

namespace {

constexpr Colour kLightGrey{204, 204, 204};

void startFromConfiguration(Context& ctx)
{
    PrepareDataHome(ctx);
    // A change the last run could not finish is finished before anything is read.
    RecoverStorageJournal(ctx);
    ClearPreparedLeftovers(ctx);
    ctx.config.configurationPath = ctx.config.programDirectory + "/funds.cfg";
    LoadConfiguration(ctx);
    ctx.ports.desktop.saveAndSetWindowColour(kLightGrey);
    ctx.shell.versionText = kVersionText;
    LocateWorkFile(ctx);
    ctx.utilities.printerSwitch = 0;
    ctx.shell.portfolioNumber = 1;
    ctx.shell.demonstrationFlag = false;
    OpenPortfolioFiles(ctx);

    // The configuration was read from the data home above, which is also the
    // program directory here: it is not read a second time.
    ApplyConfiguration(ctx);
    if (ctx.shell.portfolioNumber != kDemonstrationPortfolio)
        ClampDate(ctx, ctx.config.values.referenceDate);
    // The welcome screen ends by itself; start-up does not wait for it.
    ctx.ports.launcher.start(ctx.shell.executableDirectory + "/greeter", {}, WindowShow::Maximized);
    SaveConfiguration(ctx);
    ctx.ports.textWindow.clear();
    ctx.utilities.printerSwitch = 0;
    ctx.config.selectedGroups = SelectedGroups(ctx.config.values.selection, ctx.shell.groupTable);
    ctx.shell.screenState = kPortfolioOpenedScreen;
}

}  // namespace

void RunStartup(Context& ctx)
{
    try {
        startFromConfiguration(ctx);
    } catch (const CommandError& error) {
        // Nothing sensible can run without the configuration; the file is left
        // for the user to mend.
        ctx.config.startupProblem = error.what();
        ShowCommandProblem(ctx, error.what());
        ctx.shell.exitStatus = 1;
        EndMainWindow(ctx);
    }
}

}  // namespace tallowmere
