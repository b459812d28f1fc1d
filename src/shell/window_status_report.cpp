/*
 * Builds what the main window shows around its screens. ShownPortfolio decides which portfolio
 * counts as open, and PortfolioName and PortfolioChangeNotice put it into words. CommandName turns
 * a menu item's text into a plain name. DescribeWindow gathers the title, the printer switch, the
 * operation, the notice and the pickable rows of the list on screen.
 */
#include "shell/window_status_report.h"

#include "view/context.h"
#include "view/list_screen.h"
#include "resources/menu_resource.h"
#include "storage/portfolio_files.h"

namespace tallowmere {

int ShownPortfolio(const Context& ctx)
{
    // Whatever portfolio the context holds, 0 is reported until the first opening.
    return ctx.shell.portfolioState == PortfolioState::NotOpened ? 0 : ctx.portfolioNumber();
}

std::string PortfolioName(int shownPortfolio)
{
    if (shownPortfolio == 0)
        return "No portfolio opened yet";
    if (shownPortfolio == kDemonstrationPortfolio)
        return "Demonstration";
    return "Portfolio " + std::to_string(shownPortfolio);
}

std::string PortfolioChangeNotice(int before, int after)
{
    // For example, (1, 2) gives "Portfolio 2 is open now (was Portfolio 1)" and (0, 1) gives
    // "Portfolio 1 is open now". Equal values, or an after value of 0, give an empty notice.
    if (before == after || after == 0)
        return {};
    std::string notice = PortfolioName(after) + " is open now";
    if (before != 0)
        notice += " (was " + PortfolioName(before) + ")";
    return notice;
}

std::string CommandName(int command)
{
    std::string name;
    for (char c : MenuItemText(command)) {
        if (c != '&' && c != '"')
            name += c;
    }
    // Trailing blanks and dots are dropped after the marks are removed, so "&Budget..." becomes
    // "Budget". A text that ends up empty falls back to "Command N".
    while (!name.empty() && (name.back() == ' ' || name.back() == '.'))
        name.pop_back();
    return name.empty() ? "Command " + std::to_string(command) : name;
}

WindowStatus DescribeWindow(const Context& ctx, std::string operation, std::string notice)
{
    WindowStatus status;
    const int portfolio = ShownPortfolio(ctx);
    status.portfolio = PortfolioName(portfolio);
    status.title = portfolio == 0 ? "Tallowmere Program" : "Tallowmere \u2014 " + status.portfolio;
    status.printerOn = ctx.shell.printerSwitch == PrinterSwitch::On;
    status.operation = std::move(operation);
    status.notice = std::move(notice);
    if (const ListScreen* list = ctx.shell.listScreen.get()) {
        status.rows.count = list->rowCount();
        status.rows.top = list->top();
        status.rows.pitch = list->pitch();
        for (const ListColumn& column : list->columns()) {
            // Columns with no pick width cannot be picked from the keyboard and are left out of
            // the report.
            if (column.pickWidth > 0)
                status.rows.columns.push_back({column.x, column.pickWidth});
        }
    }
    return status;
}

}  // namespace tallowmere
