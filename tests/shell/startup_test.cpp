// The start-up of a window in two parts: the first screen, then the welcome
// screen and the configuration saved, which run once the window is painted or
// before anything the user starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/scripted/scripted_backend.h"
#include "resources/command_numbers.h"
#include "shell/application.h"
#include "view/screen_codes.h"
#include "support/fresh_directory.h"

namespace tallowmere {
namespace {

namespace fs = std::filesystem;

struct WindowStart {
    WindowStart()
        : home(folder.path() + "/home")
        , program(backend.ports(), {{}, TALLOWMERE_BINARY_DIR "/bin", home})
    {
        backend.clock.set(1996, 12, 5, 10, 0, 0);
    }

    bool greeterStarted() const
    {
        for (const std::string& start : backend.launcher.started()) {
            if (start.find("greeter") != std::string::npos)
                return true;
        }
        return false;
    }

    std::string configuration() const { return home + "/funds.cfg"; }

    testing::FreshDirectory folder;
    ScriptedBackend backend;
    std::string home;
    Application program;
};

TEST(WindowStartup, TheRestWaitsForTheFirstPaintOrTheFirstThingTheUserDoes)
{
    // What the window does first, what may wait, and the entry points that
    // finish it first: a finishStartup call (the first paint) and a command,
    // a click or a companion's end.
    enum class Then { FirstPaint, Command, LeftClick, CompanionEnd };
    for (const Then then : {Then::FirstPaint, Then::Command, Then::LeftClick, Then::CompanionEnd}) {
        SCOPED_TRACE(static_cast<int>(then));
        WindowStart window;
        window.program.start(Application::StartupPace::FirstScreenFirst);
        ASSERT_FALSE(window.program.ended());
        EXPECT_FALSE(window.greeterStarted());
        EXPECT_EQ(window.program.context().shell.screenState, kPortfolioOpenedScreen);
        // Configured before, so that opening portfolio 1 asks nothing; the
        // file is saved again by the rest of the start-up.
        window.program.context().home().configuration().configurationState = 2;
        fs::remove(window.configuration());
        switch (then) {
        case Then::FirstPaint:
            window.program.finishStartup();
            break;
        case Then::Command:
            window.program.command(kOpenPortfolio1Command);
            break;
        case Then::LeftClick:
            window.program.leftClick(10, 10);
            break;
        case Then::CompanionEnd:
            window.program.companionEnded("plots");
            break;
        }
        EXPECT_TRUE(window.greeterStarted());
        EXPECT_TRUE(fs::exists(window.configuration()));
        // Once only.
        window.program.finishStartup();
        window.program.command(kOpenPortfolio1Command);
        EXPECT_EQ(window.backend.launcher.started().size(), 1u);
        EXPECT_FALSE(window.program.ended());
    }
}

TEST(WindowStartup, TheWholeStartupDoesEverythingAtOnce)
{
    WindowStart window;
    window.program.start();
    EXPECT_TRUE(window.greeterStarted());
    fs::remove(window.configuration());
    window.program.finishStartup();
    EXPECT_FALSE(fs::exists(window.configuration())) << "nothing was left for later";
}

TEST(WindowStartup, AFailureOfTheRestEndsTheProgramWithTheProblem)
{
    WindowStart window;
    window.program.start(Application::StartupPace::FirstScreenFirst);
    ASSERT_FALSE(window.program.ended());
    // funds.cfg cannot be saved over a folder.
    fs::remove(window.configuration());
    fs::create_directory(window.configuration());
    window.program.finishStartup();
    EXPECT_TRUE(window.program.ended());
    EXPECT_EQ(window.program.exitStatus(), 1);
    EXPECT_NE(window.program.context().shell.startupProblem.find("funds.cfg"), std::string::npos)
        << window.program.context().shell.startupProblem;
}

}  // namespace
}  // namespace tallowmere
