#include "base/repaint.h"

#include "base/context.h"

namespace tallowmere {

const RedrawTable& ScreenRedraws()
{
    // Screens register here as they are built: 1 portfolio summary, 2 fund
    // accounts, 11 bonds, 16 gain/loss, 17 banks, 18 stocks, 19 bond calendar.
    static const RedrawTable table = [] {
        RedrawTable redraws;
        AddAccountRedraws(redraws);
        return redraws;
    }();
    return table;
}

void Repaint(Context& ctx)
{
    ctx.ports.screen.clear();
    const auto& redraws = ScreenRedraws();
    const auto found = redraws.find(ctx.shell.screenState);
    if (found == redraws.end())
        return;
    if (ctx.shell.screenState == 1) {
        // The summary sets the state again once it has drawn.
        ctx.shell.screenState = 0;
    }
    found->second(ctx);
}

}  // namespace tallowmere
