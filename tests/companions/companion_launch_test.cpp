/*
 * Drives the funds Application against a scripted backend to check how companion programs are
 * offered, started and ended. LaunchRun installs stub executables in a fresh bin folder, writes
 * funds.cfg, starts the application and runs command 910. Tests then issue menu commands by number
 * and end companions through the scripted launcher. They check which menu items are enabled, the
 * command lines the launcher records, the launch code and portfolio saved in funds.cfg, and the
 * quote import that follows the end of quotes only when quote.dat holds a new report.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "companions/companion_launch.h"
#include "base/errors.h"
#include "companions/launch_codes.h"
#include "config/configuration_file.h"
#include "platform/scripted/scripted_backend.h"
#include "shell/application.h"
#include "support/fresh_directory.h"
#include "support/list_on_screen.h"

namespace tallowmere {
namespace {

using testing::FreshDirectory;
using testing::ReadFile;
using testing::WriteFile;

namespace fs = std::filesystem;

// Opens the help topic like the real help, and lets a test run something
// while the command that asked for help is still under way.
class HelpDuringCommand : public Help {
public:
    // Topic and contents both call during, so test code runs while the command that asked for help
    // has not yet returned.
    void showTopic(const std::string&) override { during(); }
    void showContents() override { during(); }
    void showHelpOnHelp() override {}
    void quit() override {}
    // Does nothing by default, so LaunchRun can build the help before any test sets it.
    std::function<void()> during = [] {};
};

// funds in a folder of its own, beside the companion programs a test installs
// there, with a configured home on 10 December 1996.
struct LaunchRun {
    // Files and configuration are written, and the clock is set, before the Application is built
    // and started.
    explicit LaunchRun(std::vector<std::string> installed)
        : bin(folder / "bin")
        , home(folder / "home")
    {
        fs::create_directories(bin);
        fs::create_directories(home);
        for (const std::string& name : installed) {
            // A script holding only a shebang line, given mode 0755, counts as installed; a test
            // that needs a file that is not a program writes one without this mode.
            WriteFile(bin + "/" + name, "#!/bin/sh\n");
            chmod((bin + "/" + name).c_str(), 0755);
        }
        Configuration values = ShippedConfiguration();
        values.configurationState = 2;
        values.referenceDate = "01-01-96";
        WriteConfigurationFile(home + "/funds.cfg", values);
        backend.clock.set(1996, 12, 10, 9, 30, 0);
        program = std::make_unique<Application>(
            Ports{backend.screen, backend.textWindow, backend.dialogs, backend.menu, backend.clock, backend.printer,
                  backend.serialPort, backend.launcher, help, backend.desktop, backend.systemInfo},
            LaunchOptions{{}, bin, home});
        program->start();
        // Command 910 runs once after start; tests rely on the screen it leaves, such as the
        // "Portfolio no.1" text.
        program->command(910);
    }

    Context& ctx() { return program->context(); }
    Configuration saved() const { return ReadConfigurationFile(home + "/funds.cfg"); }
    // True when a Text item on the screen's display list equals text exactly; a partial match does
    // not count.
    bool shows(const std::string& text) const
    {
        const auto& items = backend.screen.displayList().items();
        return std::any_of(items.begin(), items.end(), [&](const DisplayItem& item) {
            return item.kind == DisplayItem::Kind::Text && item.text.text == text;
        });
    }
    // An empty display list; tests use it to tell that nothing was drawn on the main window.
    bool blank() const { return backend.screen.displayList().items().empty(); }
    std::string quoteReport() const { return home + "/quote.dat"; }

    FreshDirectory folder;
    std::string bin;
    std::string home;
    ScriptedBackend backend;
    HelpDuringCommand help;
    std::unique_ptr<Application> program;
};

// Shown when quotes ends without a new quote.dat; tests also check that it is absent after a real
// import.
const std::string kNoNewQuotes = "No new quotes were downloaded";

TEST(Launch, DownloadQuotesAndImportStatementsAreAvailableExactlyWhenTheirProgramIsInstalled)
{
    struct Case {
        std::vector<std::string> installed;
        bool quotes;
        bool statements;
    };
    // Availability follows only what exists in bin: plots alone enables neither item.
    const Case cases[] = {{{"quotes"}, true, false},
                          {{"statements"}, false, true},
                          {{"quotes", "statements"}, true, true},
                          {{"plots"}, false, false},
                          {{}, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.installed.empty() ? "nothing installed" : c.installed.front());
        LaunchRun run(c.installed);
        EXPECT_EQ(run.backend.menu.isEnabled(255), c.quotes) << "no modem is configured in either case";
        EXPECT_EQ(run.backend.menu.isEnabled(256), c.statements);
    }
    // While quotes runs, its import is still to come into the portfolios a
    // statement would be recorded in.
    LaunchRun run({"quotes", "statements"});
    ASSERT_TRUE(run.program->command(255));
    EXPECT_FALSE(run.backend.menu.isEnabled(256));
    ASSERT_TRUE(run.backend.launcher.endCompanion("quotes"));
    EXPECT_TRUE(run.backend.menu.isEnabled(256));
}

TEST(Launch, QuotesStartsInTheDataHomeWithTheLaunchCodeSaved)
{
    LaunchRun run({"quotes"});
    // launchCode is cleared first, so the saved value shows that starting quotes wrote it.
    run.ctx().home().configuration().launchCode = 0;
    ASSERT_TRUE(run.program->command(255));
    ASSERT_EQ(run.backend.launcher.started().size(), 1u);
    // The scripted launcher records each start as the command line followed by its working folder
    // in brackets; quotes gets the data home both as --home and as that folder.
    EXPECT_EQ(run.backend.launcher.started().back(),
              run.bin + "/quotes --home " + run.home + " [in " + run.home + "]");
    EXPECT_EQ(run.saved().launchCode, kQuotesLaunchCode);
    EXPECT_TRUE(run.program->states().companions.quoteImportPending);
    EXPECT_FALSE(run.backend.menu.isEnabled(221)) << "Dial host computer is greyed";
    // Starting quotes leaves no pick mode on the screen.
    EXPECT_EQ(PickModeOnScreen(run.ctx()), kNoPick);
}

TEST(Launch, PlotsAndStatementsStartWithTheirLaunchCodeAndTheOpenPortfolio)
{
    struct Case {
        int command;
        const char* program;
        double launchCode;
        int portfolio;
    };
    // 168 and 165 both start plots, with different launch codes; for portfolio 2, command 950 runs
    // first, and the saved plotPortfolio must follow it.
    const Case cases[] = {{168, "plots", kPlottingLaunchCode, 1},
                          {165, "plots", kTransactionsLaunchCode, 2},
                          {256, "statements", kStatementsLaunchCode, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        LaunchRun run({c.program});
        if (c.portfolio == 2) {
            ASSERT_TRUE(run.program->command(950));
        }
        ASSERT_TRUE(run.program->command(c.command));
        EXPECT_EQ(run.backend.launcher.started().back(),
                  run.bin + "/" + c.program + " --home " + run.home + " [in " + run.home + "]");
        const Configuration saved = run.saved();
        EXPECT_EQ(saved.launchCode, c.launchCode);
        EXPECT_EQ(saved.plotPortfolio, c.portfolio);
        // After the hand-off no screen is shown, and for these programs no quote import is
        // pending.
        EXPECT_EQ(run.ctx().shell.screenState, kNoScreen);
        EXPECT_EQ(PickModeOnScreen(run.ctx()), kNoPick);
        EXPECT_FALSE(run.program->states().companions.quoteImportPending);
    }
}

TEST(Launch, AProgramThatCannotBeStartedIsReportedAndLeavesNoImportPending)
{
    struct Case {
        int command;
        const char* program;
    };
    const Case cases[] = {{168, "plots"}, {165, "plots"}, {255, "quotes"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Not installed at all, or not executable.
        LaunchRun run({});
        // The file exists but is written without the chmod LaunchRun applies, so it is not marked
        // executable.
        WriteFile(run.bin + "/" + c.program, "not a program");
        const std::string message = "Companion program " + run.bin + "/" + c.program + " could not be started";
        if (c.command == 255) {
            // The menu keeps 255 grey; the command itself refuses as well.
            EXPECT_FALSE(run.program->command(255));
            try {
                StartQuotes(run.ctx(), run.program->states().companions, run.program->states().telephone);
                ADD_FAILURE() << "quotes was taken for started";
            } catch (const CommandError& error) {
                EXPECT_EQ(std::string(error.what()), message);
            }
        } else {
            ASSERT_TRUE(run.program->command(c.command));
            // For plots the command itself succeeds and reports the failure on the main window
            // instead of throwing.
            EXPECT_TRUE(run.shows(message));
        }
        // A failed start leaves nothing recorded as started or running.
        EXPECT_TRUE(run.backend.launcher.started().empty());
        EXPECT_TRUE(run.backend.launcher.running().empty());
        EXPECT_FALSE(run.program->states().companions.quoteImportPending);
    }
}

TEST(Launch, StartingQuotesClosesAnOpenModemPortWithoutAWordToTheModem)
{
    LaunchRun run({"quotes"});
    // The scripted port is opened and the line marked open before quotes starts.
    ASSERT_EQ(run.backend.serialPort.open("/dev/ttyS0", SerialSettings{}), SerialOpen::Opened);
    run.program->states().telephone.lineState = kLineOpen;
    ASSERT_TRUE(run.program->command(255));
    EXPECT_FALSE(run.backend.serialPort.isOpen());
    // Exactly one close and nothing sent: the port is closed without sending anything to the
    // modem.
    EXPECT_EQ(run.backend.serialPort.closings(), 1);
    EXPECT_EQ(run.backend.serialPort.sent(), "");
    EXPECT_EQ(run.program->states().telephone.lineState, kLineClosed);
}

TEST(HandOff, NothingIsImportedWhileQuotesRuns)
{
    LaunchRun run({"quotes"});
    ASSERT_TRUE(run.program->command(255));
    // A report appears while quotes still runs; a repaint must not import it.
    WriteFile(run.quoteReport(), "a report being written\r\n");
    run.program->repaint();
    EXPECT_TRUE(run.program->states().companions.quoteImportPending);
    EXPECT_FALSE(run.shows(kNoNewQuotes));
    EXPECT_FALSE(run.shows("No downloaded data found."));
}

TEST(HandOff, WithoutANewReportTheEndOfQuotesSaysSoAndImportsNothing)
{
    struct Case {
        const char* name;
        bool reportBefore;
    };
    // A missing quote.dat and one left untouched since before the start both count as no new
    // report.
    const Case cases[] = {{"no quote.dat before or after", false}, {"quote.dat left as it was", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchRun run({"quotes"});
        if (c.reportBefore)
            WriteFile(run.quoteReport(), "an old report\r\n");
        ASSERT_TRUE(run.program->command(255));
        ASSERT_TRUE(run.backend.launcher.endCompanion("quotes"));
        EXPECT_TRUE(run.shows(kNoNewQuotes));
        EXPECT_FALSE(run.program->states().companions.quoteImportPending);
        EXPECT_EQ(run.ctx().shell.screenState, kNoScreen);
        if (c.reportBefore) {
            // The old report is left in place, neither deleted nor rewritten.
            EXPECT_EQ(ReadFile(run.quoteReport()), "an old report\r\n");
        }
    }
}

TEST(HandOff, ANewReportIsImportedWhenQuotesEnds)
{
    LaunchRun run({"quotes"});
    WriteFile(run.quoteReport(), "an old report\r\n");
    ASSERT_TRUE(run.program->command(255));
    // Same size, written again: the contents differ.
    WriteFile(run.quoteReport(), "a new report!\r\n");
    ASSERT_TRUE(run.backend.launcher.endCompanion("quotes"));
    EXPECT_FALSE(run.program->states().companions.quoteImportPending);
    EXPECT_FALSE(run.shows(kNoNewQuotes));
    EXPECT_FALSE(run.blank()) << "the import reports on the main window";
    // The import leaves portfolio 1 open.
    EXPECT_EQ(run.ctx().portfolioNumber(), 1);
}

TEST(HandOff, TheEndOfPlotsImportsNothing)
{
    // quotes and plots run at once; the end of plots must not take the report that quotes has not
    // finished with.
    LaunchRun run({"quotes", "plots"});
    ASSERT_TRUE(run.program->command(255));
    ASSERT_TRUE(run.program->command(168));
    WriteFile(run.quoteReport(), "a new report\r\n");
    // 910 runs again, so the later check can see that the end of plots leaves this screen as it
    // was.
    run.program->command(910);
    ASSERT_TRUE(run.backend.launcher.endCompanion("plots"));
    EXPECT_TRUE(run.program->states().companions.quoteImportPending) << "quotes still runs";
    EXPECT_TRUE(run.shows("Portfolio no.1")) << "the screen stays as it was";
}

TEST(HandOff, AnEndDuringACommandWaitsUntilTheCommandHasEnded)
{
    LaunchRun run({"quotes"});
    ASSERT_TRUE(run.program->command(255));
    bool pendingInside = false;
    // endCompanion is called from inside the help command; the flag captured there shows that the
    // end was queued, not yet handled.
    run.help.during = [&] {
        ASSERT_TRUE(run.backend.launcher.endCompanion("quotes"));
        pendingInside = run.program->states().companions.quoteImportPending;
    };
    // In this setup rightClick opens help, which calls during.
    run.program->rightClick();
    EXPECT_TRUE(pendingInside) << "not handled inside the help command";
    // Once the command has returned, the queued end has been handled: nothing is pending and the
    // no-new-quotes message shows.
    EXPECT_FALSE(run.program->states().companions.quoteImportPending);
    EXPECT_TRUE(run.shows(kNoNewQuotes));
}

}  // namespace
}  // namespace tallowmere
