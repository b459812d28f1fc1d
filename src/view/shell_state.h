// The state the application shell owns: what is on screen, what the next click
// picks, the screen scale and whether the first opening has run.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/display_list.h"
#include "view/commands.h"
#include "view/screen_codes.h"

namespace tallowmere {

// The line-end character appended to modem commands.
inline constexpr char kLineEnd = '\r';

class ListScreen;

// Whether the first opening of portfolio 1 has run (it measures the screen,
// enables the menu and asks the password), and whether a password was typed.
enum class PortfolioState { NotOpened, Opened, OpenedWithPassword };

struct ShellState {
    int screenState = kNoScreen;
    // The list on screen that the next click picks from, and its kind and choice
    // action as numbers (they follow the list: see SetListScreen).
    std::shared_ptr<ListScreen> listScreen;
    int pickMode = kNoPick;
    int pickAction = kNoChoiceAction;
    bool largeScreen = false;
    double clientWidth = 1024;
    double clientHeight = 714;

    PortfolioState portfolioState = PortfolioState::NotOpened;

    Colour textColour = kBlack;
    Colour textBackground = kCyan;

    // What the last click picked.
    int rowCount = 0;
    int currentAccount = 0;
    int pickedColumn = 0;
    int lastScreenMark = kAccountScreenMark;

    struct Stopwatch {
        int minute = 0;
        int second = 0;
        int hundredths = 0;
        double elapsedSeconds = 0;
        std::string text;
    } stopwatch;

    std::string versionText;
    // The data home given on the command line (--home); empty: start-up finds
    // it from the environment.
    std::string givenHome;
    // Where funds, greeter and the companion programs are installed.
    std::string executableDirectory;
    std::vector<std::string> arguments;
    // The run's command table, owned by the application.
    const CommandTable* commands = nullptr;
    bool ended = false;
    int exitStatus = 0;
    // Why start-up had to end the program; empty when it did not.
    std::string startupProblem;
};

}  // namespace tallowmere
