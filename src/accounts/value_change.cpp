#include "accounts/value_change.h"

#include "accounts/account_screen.h"
#include "accounts/fund_screens.h"
#include "accounts/other_screens.h"
#include "accounts/outside_changes.h"
#include "view/context.h"
#include "view/entry.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "base/text.h"
#include "view/screen_text.h"
#include "view/timing.h"
#include "base/value_ranges.h"
#include "storage/account_files.h"
#include "storage/price_history.h"
#include "storage/transaction_log.h"
#include "storage/update_journal.h"

namespace tallowmere {

namespace {

enum Column { kNone = 0, kQuantity = 1, kYield = 2, kPrice = 3 };

ValueKind KindOf(int column, SetCode setCode)
{
    switch (column) {
    case kQuantity:
        return ValueKind::Quantity;
    case kYield:
        return setCode == SetCode::Banks ? ValueKind::BankRate : ValueKind::Yield;
    default:
        return ValueKind::Price;
    }
}

// The picked cell's value as it stands, redrawn in red while the new one is typed.
ListCell PickedCell(const AccountListScreen& screen, int row, int column)
{
    int k = 0;
    for (std::size_t i = 0; i < screen.columns().size(); ++i) {
        if (screen.columns()[i].pickWidth > 0 && ++k == column)
            return screen.row(row)[i];
    }
    return {};
}

double ValueIn(const Account& account, int column)
{
    switch (column) {
    case kQuantity:
        return account.quantity;
    case kYield:
        return account.rate;
    default:
        return account.price;
    }
}

// Whether the value the click changes is still the one the screen showed: the
// same account at the same place, holding the same value. The rest of the set
// may have changed (another program's purchase of another account): the
// change builds on that.
bool StillAsShown(const AccountSet& shown, const AccountSet& now, int row, int column)
{
    if (row > static_cast<int>(now.accounts.size()))
        return false;
    const Account& before = shown.accounts[static_cast<std::size_t>(row - 1)];
    const Account& after = now.accounts[static_cast<std::size_t>(row - 1)];
    return after.letter == before.letter && after.description == before.description
        && ValueIn(after, column) == ValueIn(before, column);
}

}  // namespace

void ChangeValueByClick(Context& ctx, const AccountListScreen& screen, const ListPick& pick)
{
    auto& shell = ctx.shell;
    // The screen's copy of the set only tells what the user saw and clicked;
    // the change is made on the files as they are.
    const AccountSet& shown = screen.set();
    const int row = pick.row;
    if (row < 1 || row > static_cast<int>(shown.accounts.size()))
        return;
    const Account& account = shown.accounts[static_cast<size_t>(row - 1)];
    // A row whose letter is not its own is not an account row of this screen.
    if (account.letter != AccountLetter(row))
        return;
    const int column = pick.column;
    if (column == kNone)
        return;
    const ListCell picked = PickedCell(screen, row, column);
    ShowTextIn(ctx, kRed, picked.shown, screen.pickColumnX(column), screen.rowY(row), 1);

    // The box starts with the value as it stands, to be corrected; a marker
    // of asterisks stands for no value that could be shown.
    std::string typed(Trimmed(picked.shown));
    if (typed.find_first_not_of('*') == std::string::npos)
        typed.clear();
    if (ctx.ports.dialogs.inputBox("ENTER NEW DATA", "Enter new value", typed, 81) == DialogResult::Cancel) {
        // Nothing changed: the value shows as it did before the pick.
        ShowTextIn(ctx, picked.colour, picked.shown, screen.pickColumnX(column), screen.rowY(row), 1);
        return;
    }
    const auto entered = EnteredValue(ctx, typed, KindOf(column, shown.code));
    if (!entered)
        return;
    const double value = *entered;
    ValueChange change;
    change.row = row;
    change.column = static_cast<ValueColumn>(column);
    change.value = value;
    if (change.column == ValueColumn::Quantity && value > account.quantity)
        change.reinvestment =
            ctx.ports.dialogs.askYesNo("NEW SHARES", "Is this a dividend re-investment?") == Answer::Yes;
    const TodayTexts named = TodayText(ctx.ports.clock.now(), MonthStyle::Name);
    change.lastUpdate = named.month + "-" + named.day + "-" + named.year;
    change.date = TodayDate(ctx.ports.clock.now());
    change.sameFund = shell.lastScreenMark != kReportScreenMark ? SameFund::Share : SameFund::Keep;

    // The set is read again inside the update, under the writer lock, so that
    // a change another program (plots, quotes) made since the screen was drawn
    // is kept. The price history, the transaction log, its note and the
    // holdings change together: a failure or a kill in between leaves all four
    // as they were.
    {
        StorageUpdate update(ctx.home());
        AccountSet set = ReadAccountSet(ctx.portfolio(), shown.code);
        if (!StillAsShown(shown, set, row, column)) {
            // Nothing is staged: the commit only gives the lock back before the
            // screen is drawn again.
            update.commit();
            RedrawAccountSet(ctx, shown.code);
            Beep(ctx);
            ShowTextIn(ctx, kRed, account.description + ": " + std::string(kChangedByAnotherProgram), 50, 690, 1);
            return;
        }
        WriteValueChange(ctx.portfolio(), set, change);
        update.commit();
    }
    RedrawAccountSet(ctx, shown.code);
    ctx.ports.textWindow.clear();
    ctx.ports.screen.bringToTop();
}

}  // namespace tallowmere
