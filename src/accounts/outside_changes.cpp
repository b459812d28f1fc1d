/*
 * Redraws the account screen on show when the data files no longer read as it was drawn.
 * SameFigures compares two readings by set code, last update, account count and, place by place,
 * each account's letter, description, quantity, rate, price and date; other fields are not
 * compared. ShowOutsideChanges reads the shown set again and redraws through RedrawAccountSet when
 * the figures differ or the reading throws a CommandError.
 */
#include "accounts/outside_changes.h"

#include "accounts/account_screen.h"
#include "accounts/fund_screens.h"
#include "accounts/other_screens.h"
#include "base/errors.h"
#include "storage/account_files.h"
#include "view/context.h"

namespace tallowmere {

// Accounts are compared by position, so the same accounts in another order count as changed. The
// figures must be equal exactly, as doubles.
bool SameFigures(const AccountSet& shown, const AccountSet& now)
{
    if (shown.code != now.code || shown.lastUpdate != now.lastUpdate || shown.accounts.size() != now.accounts.size())
        return false;
    for (std::size_t i = 0; i < shown.accounts.size(); ++i) {
        const Account& before = shown.accounts[i];
        const Account& after = now.accounts[i];
        if (before.letter != after.letter || before.description != after.description
            || before.quantity != after.quantity || before.rate != after.rate || before.price != after.price
            || before.date != after.date)
            return false;
    }
    return true;
}

void RedrawAccountSet(Context& ctx, SetCode setCode)
{
    ctx.shell.currentSet = setCode;
    // Any code that is not a fund group, stocks or banks is drawn as the bond screen.
    if (IsFundGroupSet(setCode))
        ShowFundAccounts(ctx);
    else if (setCode == SetCode::Stocks)
        ShowStocks(ctx);
    else if (setCode == SetCode::Banks)
        ShowBanks(ctx);
    else
        ShowBonds(ctx);
}

void ShowOutsideChanges(Context& ctx)
{
    if (!ctx.hasPortfolio())
        return;
    // Only an account list screen is checked; any other list, or none, returns at once.
    const auto* screen = dynamic_cast<const AccountListScreen*>(ctx.shell.listScreen.get());
    if (screen == nullptr)
        return;
    const AccountSet& shown = screen->set();
    try {
        if (SameFigures(shown, ReadAccountSet(ctx.portfolio(), shown.code)))
            return;
    } catch (const CommandError&) {
        // A file that no longer reads: drawing the screen again says what is wrong.
    }
    // Reached both when the figures differ and when the set no longer reads; the redraw then shows
    // the refusal.
    RedrawAccountSet(ctx, shown.code);
}

}  // namespace tallowmere
