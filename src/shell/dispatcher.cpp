#include "shell/dispatcher.h"

#include "shell/context.h"
#include "shell/screen_text.h"
#include "shell/timing.h"

namespace tallowmere {

void MeasureScreenScale(Context& ctx)
{
    MeasureClient(ctx);
    ctx.shell.deviceContextReady = true;
    ctx.shell.largeScreen = ctx.shell.clientWidth > 900 && ctx.shell.clientHeight > 560;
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

}  // namespace

void HandleLeftClick(Context& ctx, int pixelX, int pixelY)
{
    static_cast<void>(pixelX);
    static_cast<void>(pixelY);
    if (ctx.shell.portfolioState == 0) {
        ShowOpenPortfolioHint(ctx);
        return;
    }
    // Picks from lists come with the screens that draw them.
}

}  // namespace tallowmere
