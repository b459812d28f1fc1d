// The state of the window between two commands: what is on screen and what the
// next click picks, the screen scale, the account set shown, the exchange rate
// the user gave, the printer switch and whether the first opening has run.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display_list.h"
#include "storage/set_code.h"
#include "view/screen_codes.h"

namespace tallowmere {

// The line-end character appended to modem commands.
inline constexpr char kLineEnd = '\r';

class ListScreen;

// Whether the first opening of portfolio 1 has run (it measures the screen,
// enables the menu and asks the password), and whether a password was typed.
enum class PortfolioState { NotOpened, Opened, OpenedWithPassword };

// Whether reports copy their lines to the printer output.
enum class PrinterSwitch { Off, On };

// Whose commands the Tools and Reports menus offer (shell/menu_state.h): the
// account screen shown last, its report, or none since a screen that leaves
// the accounts (a summary, the system analysis, the configuration, customized
// dialling, a brokerage menu). Commands that change nothing shown (the printer
// switch, help, a calculator) leave it as it is.
enum class AccountMenu { None, FundGroup, FundGroupReport, Stocks, Bonds, Banks };

struct ShellState {
    ScreenState screenState = kNoScreen;
    // The list on screen that the next click picks from: what it shows and
    // what a pick on it does (view/list_screen.h).
    std::shared_ptr<ListScreen> listScreen;
    bool largeScreen = false;
    double clientWidth = 1024;
    double clientHeight = 714;

    PortfolioState portfolioState = PortfolioState::NotOpened;

    Colour textColour = kBlack;
    Colour textBackground = kCyan;

    ScreenMark lastScreenMark = kAccountScreenMark;
    // The account set the window works on; none before any account screen has
    // been drawn.
    std::optional<SetCode> currentSet;
    // Swiss francs per dollar, as the user gave it this run; 0 until asked.
    double exchangeRate = 0;
    PrinterSwitch printerSwitch = PrinterSwitch::Off;
    AccountMenu accountMenu = AccountMenu::None;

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
    bool ended = false;
    int exitStatus = 0;
    // Why start-up had to end the program; empty when it did not.
    std::string startupProblem;
};

}  // namespace tallowmere
