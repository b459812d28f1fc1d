#include "accounts/value_change.h"

#include "accounts/account_screen.h"
#include "accounts/fund_screens.h"
#include "accounts/other_screens.h"
#include "base/context.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "base/screen_text.h"
#include "base/value_ranges.h"
#include "storage/account_files.h"
#include "storage/price_history.h"
#include "storage/transaction_log.h"
#include "storage/update_journal.h"

namespace tallowmere {

namespace {

enum Column { kNone = 0, kQuantity = 1, kYield = 2, kPrice = 3 };

ValueKind KindOf(int column, int setCode)
{
    switch (column) {
    case kQuantity:
        return ValueKind::Quantity;
    case kYield:
        return setCode == kBankSet ? ValueKind::BankRate : ValueKind::Yield;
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

bool IsFundGroup(int setCode)
{
    return setCode >= 1 && setCode <= kGroupCount;
}

// The new price and yield go to every account of the same fund; a new price
// also enters the price history for each, unless it is a money-market price
// of 1.00. A price of an earlier day only enters the history.
void ShareWithSameFund(Context& ctx, AccountSet& set, const ValueChange& change)
{
    const Account& picked = set.accounts[static_cast<size_t>(change.row - 1)];
    const std::string fund = picked.detail;
    const double price = change.column == ValueColumn::Price ? change.value : picked.price;
    const double rate = picked.rate;
    const bool current = change.priceDay == PriceDay::Current;
    const int count = static_cast<int>(set.accounts.size());
    std::vector<PriceHistoryEntry> history;
    for (int i = 1; i <= count; ++i) {
        Account& account = set.accounts[static_cast<size_t>(i - 1)];
        if (account.detail != fund)
            continue;
        if (current) {
            account.price = price;
            account.rate = rate;
        }
        if (change.column == ValueColumn::Price && RoundTo(price, 1) != 1.0)
            history.push_back({set.code, price, account.description, change.date});
    }
    AppendPriceHistory(ctx, history);
}

void LogQuantityChange(Context& ctx, AccountSet& set, const ValueChange& change)
{
    Account& account = set.accounts[static_cast<size_t>(change.row - 1)];
    const double difference = change.value - account.quantity;
    const bool reinvestment = change.reinvestment && difference > 0;
    const int cashFlag = reinvestment && IsFundGroup(set.code) ? 0 : 1;
    account.quantity = change.value;
    const double price = change.recordPrice.value_or(account.price);
    AppendTransaction(ctx, {set.code, account.description, change.date, difference, price, cashFlag, difference},
                      TransactionLayout::QuantityChange);
    WriteLastTransactionNote(ctx, {true, reinvestment, difference, change.row, set.code});
}

void RedrawSet(Context& ctx, int setCode)
{
    if (IsFundGroup(setCode))
        ShowFundAccounts(ctx);
    else if (setCode == kStockSet)
        ShowStocks(ctx);
    else if (setCode == kBankSet)
        ShowBanks(ctx);
    else
        ShowBonds(ctx);
}

}  // namespace

void WriteValueChange(Context& ctx, AccountSet& set, const ValueChange& change)
{
    Account& account = set.accounts[static_cast<size_t>(change.row - 1)];
    if (change.column == ValueColumn::Yield)
        account.rate = change.value;
    else if (change.column == ValueColumn::Price && change.priceDay == PriceDay::Current)
        account.price = change.value;
    set.lastUpdate = change.lastUpdate;
    if (IsFundGroup(set.code) && change.sameFund == SameFund::Share)
        ShareWithSameFund(ctx, set, change);
    if (change.column == ValueColumn::Quantity)
        LogQuantityChange(ctx, set, change);
    WriteHoldingsFile(ctx, set, HoldingWidths::Typed);
}

void ChangeValueByClick(Context& ctx, const AccountListScreen& screen, const ListPick& pick)
{
    auto& shell = ctx.shell;
    // The change works on its own copy of the set the screen shows.
    AccountSet set = screen.set();
    const int row = pick.row;
    if (row < 1 || row > static_cast<int>(set.accounts.size()))
        return;
    Account& account = set.accounts[static_cast<size_t>(row - 1)];
    // A row whose letter is not its own is not an account row of this screen.
    if (account.letter != AccountLetter(row))
        return;
    const int column = pick.column;
    shell.pickedColumn = column;
    if (column == kNone)
        return;
    ShowTextIn(ctx, kRed, PickedCell(screen, row, column).shown, screen.pickColumnX(column), screen.rowY(row), 1);

    std::string typed;
    if (ctx.ports.dialogs.inputBox("ENTER NEW DATA", "Enter new value", typed, 81) == DialogResult::Cancel)
        return;
    const double value = CheckValue(ctx, typed, KindOf(column, set.code));
    if (shell.errorFlag != 0)
        return;
    ValueChange change;
    change.row = row;
    change.column = static_cast<ValueColumn>(column);
    change.value = value;
    if (change.column == ValueColumn::Quantity && value > account.quantity)
        change.reinvestment =
            ctx.ports.dialogs.askYesNo("NEW SHARES", "Is this a dividend re-investment?") == Answer::Yes;
    const TodayTexts named = TodayText(ctx, MonthStyle::Name);
    change.lastUpdate = named.month + "-" + named.day + "-" + named.year;
    change.date = TodayDate(ctx);
    change.sameFund = shell.lastScreenMark != kReportScreenMark ? SameFund::Share : SameFund::Keep;

    // The price history, the transaction log, its note and the holdings change
    // together: a failure or a kill in between leaves all four as they were.
    StorageUpdate update(ctx);
    WriteValueChange(ctx, set, change);
    update.commit();
    ctx.accounts.set = std::move(set);
    RedrawSet(ctx, ctx.accounts.set.code);
    ctx.ports.textWindow.clear();
    ctx.ports.screen.bringToTop();
}

}  // namespace tallowmere
