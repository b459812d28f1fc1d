// What the application tells the main window around its screens after every
// operation: the title naming the open portfolio, the printer switch, the
// operation under way, the rows the keyboard can pick, and, when an operation
// left another portfolio open than before, a notice saying so.
#pragma once

#include <string>

#include "platform/window_status.h"

namespace tallowmere {

struct Context;

// 1 to 3, kDemonstrationPortfolio, or 0 while no portfolio has been opened.
int ShownPortfolio(const Context& ctx);
// "Portfolio 2", "Demonstration", or "No portfolio opened yet" for 0.
std::string PortfolioName(int shownPortfolio);
// The notice for an operation that changed the open portfolio, empty when it
// did not.
std::string PortfolioChangeNotice(int before, int after);
// The name of a menu command for the status bar: its menu text without the
// marks ("Budget", "Turn printer on"), or "Command N" when it has no item.
std::string CommandName(int command);

WindowStatus DescribeWindow(const Context& ctx, std::string operation, std::string notice);

}  // namespace tallowmere
