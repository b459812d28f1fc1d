#include "shell/startup.h"

#include <filesystem>
#include <string>
#include <vector>

#include "accounts/demo_portfolio.h"
#include "config/configuration_file.h"
#include "config/home_folder.h"
#include "storage/data_home.h"
#include "config/derived_values.h"
#include "config/work_file.h"
#include "view/context.h"
#include "view/entry.h"
#include "base/dates.h"
#include "base/errors.h"
#include "view/screen_text.h"
#include "shell/shell_commands.h"
#include "base/version.h"
#include "storage/file_access.h"
#include "storage/portfolio_files.h"
#include "storage/update_journal.h"

namespace tallowmere {

namespace fs = std::filesystem;

namespace {

std::string listed(const std::vector<std::string>& files)
{
    std::string text;
    for (const std::string& file : files)
        text += (text.empty() ? "" : ", ") + file;
    return text;
}

// A change the last run (of funds or of a companion) left half done is
// finished before anything is read. One that cannot be finished must not keep
// the user out for good: what stops it is shown, and the user may keep the
// files as they are and set the journal aside; No ends the start as it is.
void finishLastChange(Context& ctx)
{
    DataHome& home = ctx.home();
    try {
        RecoverStorageJournal(home);
    } catch (const UnfinishedJournal& unfinished) {
        std::string question = "The change recorded in " + unfinished.file() + " cannot be finished.\n\n"
            + unfinished.problem() + "\n\n";
        if (!unfinished.files().empty())
            question += "It changes " + listed(unfinished.files()) + ".\n\n";
        question += "Keep the data files as they are and set the journal aside as " + std::string(kJournalName)
            + ".failed? (No ends the program and leaves everything as it is.)";
        if (ctx.ports.dialogs.askYesNo("UNFINISHED CHANGE", question) != Answer::Yes)
            throw;
        SetJournalAside(home);
    }
    ClearLeftoverTexts(home);
}

}  // namespace

void PrepareDataHome(Context& ctx)
{
    const SystemInfo& system = ctx.ports.systemInfo;
    DataHome& dataHome = ctx.useHome(ResolveDataHome(
        ctx.shell.givenHome, [&system](const std::string& name) { return system.environment(name); }));
    const std::string& home = dataHome.directory();
    const bool seeding = SeedDataHome(home, ShippedDefaultsDirectory(ctx.shell.executableDirectory));
    finishLastChange(ctx);
    std::error_code error;
    const bool cutShort = fs::exists(fs::path(home) / "demo.partial", error);
    if (!seeding && !cutShort)
        return;
    // A demonstration portfolio cut short by the end of an earlier first start
    // is built again; a complete one is never touched.
    SeedDemonstrationPortfolio(dataHome);
    fs::remove_all(fs::path(home) / kSeedingFolder, error);
    SyncDirectory(home);
}

namespace {

constexpr Colour kLightGrey{204, 204, 204};

// What the first screen needs: the home, the configuration, the work file and
// portfolio 1's files.
void startFirstScreen(Context& ctx, TelephoneState& telephone)
{
    PrepareDataHome(ctx);
    DataHome& home = ctx.home();
    LoadConfiguration(home);
    ctx.ports.desktop.saveAndSetWindowColour(kLightGrey);
    ctx.shell.versionText = kVersionText;
    const SystemInfo& system = ctx.ports.systemInfo;
    const WorkFileLocation workFile
        = LocateWorkFile(home.directory(), system.environment("TEMP"), system.environment("TMP"));
    for (const std::string& folder : workFile.missingFolders)
        ShowDirectoryNotFound(ctx, folder);
    home.setWorkFilePath(workFile.path);
    ctx.shell.printerSwitch = PrinterSwitch::Off;
    OpenPortfolioFiles(ctx, 1);

    // The configuration was read from the data home above, which is also the
    // program directory here: it is not read a second time.
    telephone.portName = PortName(home.configuration());
    const std::string reference = home.configuration().referenceDate;
    if (!ClampDate(home.configuration().referenceDate, reference, home.now()))
        RefuseDate(ctx);
}

// What can wait until the window is up: the welcome screen and the
// configuration saved (a sync to the disk).
void startRest(Context& ctx)
{
    // The welcome screen ends by itself; start-up does not wait for it.
    ctx.ports.launcher.start(ctx.shell.executableDirectory + "/greeter", {}, WindowShow::Maximized);
    SaveConfiguration(ctx.home());
}

void finishFirstScreen(Context& ctx)
{
    ctx.ports.textWindow.clear();
    ctx.shell.printerSwitch = PrinterSwitch::Off;
    ctx.shell.screenState = kPortfolioOpenedScreen;
}

}  // namespace

void RunStartup(Context& ctx, TelephoneState& telephone, StartupPart part)
{
    try {
        if (part != StartupPart::Rest)
            startFirstScreen(ctx, telephone);
        if (part != StartupPart::FirstScreen)
            startRest(ctx);
        if (part != StartupPart::Rest)
            finishFirstScreen(ctx);
    } catch (const CommandError& error) {
        // Nothing sensible can run without the configuration; the file is left
        // for the user to mend.
        ctx.shell.startupProblem = error.what();
        ShowCommandProblem(ctx, error.what());
        ctx.shell.exitStatus = 1;
        EndMainWindow(ctx, telephone);
    }
}

}  // namespace tallowmere
