#include "shell/dispatcher.h"

#include <cmath>

#include "accounts/fund_screens.h"
#include "base/context.h"
#include "base/screen_text.h"
#include "base/timing.h"
#include "accounts/value_change.h"
#include "storage/file_access.h"
#include "storage/portfolio_files.h"

namespace tallowmere {

void MeasureScreenScale(Context& ctx)
{
    MeasureClient(ctx);
    ctx.shell.largeScreen = ctx.shell.clientWidth > 900 && ctx.shell.clientHeight > 560;
}

PickGeometry GeometryFor(int pickMode, bool largeScreen)
{
    switch (pickMode) {
    case 1:
        return {{560, 670, 750, 880}, 40, 120};
    case 2:
        return {{530, 670, 750, 880}, 30, 95};
    case 3:
        return largeScreen ? PickGeometry{{550, 660, 750, 870}, 25, 75} : PickGeometry{{550, 650, 750, 850}, 25, 65};
    case 4:
        // The bank screen's third value column cannot be picked: it ends at 0.
        return {{480, 620, 730, 0}, 40, 120};
    case 10:
        return {{320, 440, 0, 0}, 40, 120};
    case 11:
        return {{320, 440, 0, 0}, 30, 90};
    default:
        return {{1, 450, 0, 0}, 40, 120};
    }
}

RowPick RowAt(double pixelY, double pitch, double clientHeight)
{
    const long long t = std::llround(2.0 * 714 * (pixelY + pitch / 8) / (pitch * clientHeight));
    if (t >= 0 && t % 2 == 1)
        return {true, static_cast<int>((t - 1) / 2 - 3)};
    return {false, static_cast<int>(t / 2 - 3)};
}

namespace {

void ShowOpenPortfolioHint(Context& ctx)
{
    MeasureScreenScale(ctx);
    ctx.shell.textBackground = kCyan;
    SetTextColour(ctx, kRed);
    ShowIcon(ctx, 50, 50, IconKind::Exclamation);
    ShowText(ctx, "SELECT FROM THE \"FILE\" MENU :  \"Open... Portfolio #1\" ", 50, 100, 2);
    Beep(ctx);
}

bool IsAccountList(int pickMode)
{
    return (pickMode >= 1 && pickMode <= 4) || (pickMode >= 10 && pickMode <= 19);
}

// Below the last row or above the first of an account list, the context help
// of the list opens when the user asked for it in the configuration.
void HelpOutsideRows(Context& ctx, int row)
{
    const int mode = ctx.shell.pickMode;
    if (mode >= 5 && mode <= 9)
        return;
    if ((row < 0 || row > ctx.shell.rowCount) && ctx.config.values.contextHelp == 1)
        ctx.ports.help.showTopic(mode > 9 ? "display" : "transactions");
}

void PickFromChoices(Context& ctx, int row)
{
    if (row < 1) {
        if (ctx.shell.pickAction == 1)
            ClearScreen(ctx);
        return;
    }
    if (ctx.shell.pickAction == 3)
        SelectFundGroup(ctx, row);
    // The other choice lists (dialling correspondents, brokerage and capital
    // gains choices) come with the screens that draw them.
}

}  // namespace

void HandleLeftClick(Context& ctx, int pixelX, int pixelY)
{
    auto& shell = ctx.shell;
    if (shell.portfolioState == 0) {
        ShowOpenPortfolioHint(ctx);
        return;
    }
    if (shell.pickMode == 0)
        return;
    if (IsAccountList(shell.pickMode)) {
        if (ctx.accounts.currentSet == 0 || FileMissing(SetPaths(ctx, ctx.accounts.currentSet).holdingsFile))
            return;
    }
    MeasureClient(ctx);
    shell.pickedColumn = 0;
    const PickGeometry geometry = GeometryFor(shell.pickMode, shell.largeScreen);
    shell.rowPitch = geometry.pitch;
    shell.listTop = geometry.top;
    shell.columnBounds = geometry.columns;

    const RowPick pick = RowAt(pixelY, geometry.pitch, shell.clientHeight);
    shell.currentAccount = pick.row;
    if (!pick.onRow) {
        HelpOutsideRows(ctx, pick.row);
        return;
    }
    switch (shell.pickMode) {
    case 5:
        PickFromChoices(ctx, pick.row);
        return;
    case 6:
    case 21:
        // The telephone commands' account list and the browsing of the price
        // history come with those commands.
        return;
    default:
        if (pick.row < 1 || pick.row > shell.rowCount) {
            HelpOutsideRows(ctx, pick.row);
            return;
        }
        if (shell.pickMode <= 4)
            ChangeValueByClick(ctx, pixelX);
        return;
    }
}

}  // namespace tallowmere
