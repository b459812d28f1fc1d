// The process-wide state the application shell owns: what is on screen, what the
// next click picks, the screen scale, the open portfolio and the fund-group names.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/display_list.h"
#include "base/commands.h"
#include "base/screen_codes.h"

namespace tallowmere {

inline constexpr int kGroupCount = 20;
// The line-end character appended to modem commands.
inline constexpr char kLineEnd = '\r';

class ListScreen;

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

    int portfolioState = 0;   // 0 none opened yet, 1 opened, 2 opened after a password
    int portfolioNumber = 1;  // 1, 2, 3, or 9 for the demonstration portfolio
    bool demonstrationFlag = false;

    // Index 1..20; index 0 unused so group numbers index directly.
    std::array<std::string, kGroupCount + 1> groupTable{};

    Colour textColour = kBlack;
    Colour textBackground = kCyan;

    // What the last click picked.
    int rowCount = 0;
    int currentAccount = 0;
    int pickedColumn = 0;
    int lastScreenMark = kAccountScreenMark;

    // Set when a number or a date typed by the user could not be read; the
    // procedure that asked tests it and gives up.
    int errorFlag = 0;

    struct Stopwatch {
        int minute = 0;
        int second = 0;
        int hundredths = 0;
        double elapsedSeconds = 0;
        std::string text;
    } stopwatch;

    std::string portName = "COM0";
    std::string versionText;
    // Where funds, greeter and the companion programs are installed.
    std::string executableDirectory;
    std::vector<std::string> arguments;
    // The run's command table, owned by the application.
    const CommandTable* commands = nullptr;
    bool ended = false;
    int exitStatus = 0;
};

// The fund-group names before the configuration is read.
std::array<std::string, kGroupCount + 1> InitialGroupTable();

}  // namespace tallowmere
