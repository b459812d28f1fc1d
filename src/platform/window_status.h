// What the main window shows around its screens, as the program tells it after
// every operation (and as one starts): its title, the open portfolio, the
// printer switch, the operation under way, a change the user should notice, and
// the rows of the list on screen that the keyboard can pick from. The window
// only shows it; it never asks the program for more.
#pragma once

#include <string>
#include <vector>

namespace tallowmere {

// A value column of a list: a pick there changes that value.
struct PickableColumn {
    int x = 0;      // logical x where the column's texts start
    int width = 0;  // how far right of x a pick still hits it
};

// The rows of the list on screen, on the logical grid: row r (1..count) has its
// texts at y = top + pitch * r and is picked in a band from an eighth of the
// pitch above them, 3/4 pitch high.
struct PickableRows {
    int count = 0;  // 0: nothing on screen to pick
    double top = 0;
    double pitch = 0;
    // Empty: a row is picked whole.
    std::vector<PickableColumn> columns;
};

struct WindowStatus {
    std::string title;
    std::string portfolio;  // "Portfolio 2", "Demonstration", "No portfolio opened yet"
    bool printerOn = false;
    std::string operation;  // the operation under way; empty when the window waits for the user
    std::string notice;     // "Portfolio 1 is open now (was Portfolio 2)", or empty
    PickableRows rows;
};

}  // namespace tallowmere
