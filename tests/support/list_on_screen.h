// What the list on screen holds, as a test looks at it, and a click handed to
// it by row the way the dispatcher hands one over.
#pragma once

#include <memory>
#include <stdexcept>

#include "accounts/account_screen.h"
#include "view/context.h"
#include "view/list_screen.h"

namespace tallowmere {

inline PickMode PickModeOnScreen(const Context& ctx)
{
    return ctx.shell.listScreen ? ctx.shell.listScreen->mode() : kNoPick;
}

inline int PickActionOnScreen(const Context& ctx)
{
    return ctx.shell.listScreen ? ctx.shell.listScreen->pickAction() : 0;
}

inline int RowsOnScreen(const Context& ctx)
{
    return ctx.shell.listScreen ? ctx.shell.listScreen->rowCount() : 0;
}

// The account set the account screen on screen was drawn from.
inline const AccountSet& SetOnScreen(const Context& ctx)
{
    const auto* screen = dynamic_cast<const AccountListScreen*>(ctx.shell.listScreen.get());
    if (screen == nullptr)
        throw std::logic_error("no account screen is shown");
    return screen->set();
}

// A click on row `row` of the list on screen (also past its last row).
inline void ClickRow(Context& ctx, int row, int column = 0)
{
    const std::shared_ptr<ListScreen> list = ctx.shell.listScreen;
    if (list)
        list->handleClick(ctx, {true, row, column});
}

}  // namespace tallowmere
