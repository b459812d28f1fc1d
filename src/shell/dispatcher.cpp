#include "shell/dispatcher.h"

#include <memory>

#include "view/context.h"
#include "view/list_screen.h"
#include "view/screen_text.h"
#include "view/timing.h"

namespace tallowmere {

void MeasureScreenScale(Context& ctx)
{
    MeasureClient(ctx);
    ctx.shell.largeScreen = ctx.shell.clientWidth > 900 && ctx.shell.clientHeight > 560;
}

namespace {

void ShowOpenPortfolioHint(Context& ctx)
{
    ShowStartHint(ctx);
    Beep(ctx);
}

}  // namespace

void ShowStartHint(Context& ctx)
{
    MeasureScreenScale(ctx);
    ctx.shell.textBackground = kCyan;
    SetTextColour(ctx, kRed);
    ShowIcon(ctx, 50, 50, IconKind::Exclamation);
    ShowText(ctx, "SELECT FROM THE \"FILE\" MENU :  \"Open... Portfolio #1\" ", 50, 100, 2);
    SetTextColour(ctx, kBlack);
}

void HandleLeftClick(Context& ctx, int pixelX, int pixelY)
{
    auto& shell = ctx.shell;
    if (shell.portfolioState == PortfolioState::NotOpened) {
        ShowOpenPortfolioHint(ctx);
        return;
    }
    // The pick may put another list on screen; this one lives until the pick ends.
    const std::shared_ptr<ListScreen> list = shell.listScreen;
    if (!list)
        return;
    MeasureClient(ctx);
    const double logicalX = pixelX * static_cast<double>(kLogicalWidth) / shell.clientWidth;
    const double logicalY = pixelY * static_cast<double>(kLogicalHeight) / shell.clientHeight;
    const ListPick pick = list->hitTest(logicalX, logicalY);
    const bool outside = pick.row < 1 || pick.row > list->rowCount();
    if (outside && ctx.home().configuration().contextHelp == 1 && !list->helpOutsideRows().empty()) {
        // Above the first row or below the last of an account list, the context
        // help of the list opens when the user asked for it in the configuration.
        ctx.ports.help.showTopic(list->helpOutsideRows());
        return;
    }
    list->handleClick(ctx, pick);
}

void PickListRow(Context& ctx, int row, int column)
{
    auto& shell = ctx.shell;
    if (shell.portfolioState == PortfolioState::NotOpened) {
        ShowOpenPortfolioHint(ctx);
        return;
    }
    // The pick may put another list on screen; this one lives until the pick ends.
    const std::shared_ptr<ListScreen> list = shell.listScreen;
    if (!list || row < 1 || row > list->rowCount())
        return;
    MeasureClient(ctx);
    ListPick pick;
    pick.onRow = true;
    pick.row = row;
    pick.column = column >= 1 && list->pickColumnX(column) >= 0 ? column : 0;
    list->handleClick(ctx, pick);
}

}  // namespace tallowmere
