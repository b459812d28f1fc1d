#include "accounts/value_change.h"

#include <cmath>

#include "accounts/fund_screens.h"
#include "accounts/other_screens.h"
#include "base/context.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "base/screen_text.h"
#include "storage/account_files.h"
#include "storage/price_history.h"
#include "storage/transaction_log.h"

namespace tallowmere {

namespace {

enum Column { kNone = 0, kQuantity = 1, kYield = 2, kPrice = 3 };

std::string CellText(const Account& account, int column)
{
    switch (column) {
    case kQuantity:
        return FormatFixed(account.quantity, 8, 2);
    case kYield:
        return FormatFixed(account.rate, 6, 2);
    default:
        return FormatFixed(account.price, 7, 2);
    }
}

bool IsFundGroup(int setCode)
{
    return setCode >= 1 && setCode <= 20;
}

// The new price and yield go to every account of the same fund; a new price
// also enters the price history for each, unless it is a money-market price
// of 1.00.
void ShareWithSameFund(Context& ctx, AccountSet& set, int row, int column, const std::string& today)
{
    const Account& picked = set.accounts[static_cast<size_t>(row - 1)];
    const std::string fund = picked.detail;
    const double price = picked.price;
    const double rate = picked.rate;
    const int count = std::min<int>(ctx.shell.rowCount, static_cast<int>(set.accounts.size()));
    std::vector<PriceHistoryEntry> history;
    for (int i = 1; i <= count; ++i) {
        Account& account = set.accounts[static_cast<size_t>(i - 1)];
        if (account.detail != fund)
            continue;
        account.price = price;
        account.rate = rate;
        if (column == kPrice && RoundTo(price, 1) != 1.0)
            history.push_back({set.code, price, account.description, today});
    }
    AppendPriceHistory(ctx, history);
}

void LogQuantityChange(Context& ctx, AccountSet& set, int row, double newQuantity, const std::string& today)
{
    Account& account = set.accounts[static_cast<size_t>(row - 1)];
    const double difference = newQuantity - account.quantity;
    bool reinvestment = false;
    if (difference > 0)
        reinvestment = ctx.ports.dialogs.askYesNo("NEW SHARES", "Is this a dividend re-investment?") == Answer::Yes;
    const int cashFlag = reinvestment && IsFundGroup(set.code) ? 0 : 1;
    account.quantity = newQuantity;
    AppendTransaction(ctx, {set.code, account.description, today, difference, account.price, cashFlag, difference},
                      TransactionLayout::QuantityChange);
    WriteLastTransactionNote(ctx, {true, reinvestment, difference, row, set.code});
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

int ValueColumnAt(int logicalX, const int (&bounds)[4])
{
    for (int k = 1; k <= 3; ++k) {
        if (bounds[k - 1] - 1 < logicalX && logicalX < bounds[k])
            return k;
    }
    return kNone;
}

void ChangeValueByClick(Context& ctx, int pixelX)
{
    auto& shell = ctx.shell;
    AccountSet& set = ctx.accounts.set;
    const int row = shell.currentAccount;
    if (row < 1 || row > static_cast<int>(set.accounts.size()))
        return;
    Account& account = set.accounts[static_cast<size_t>(row - 1)];
    // A row whose letter is not its own is not an account row of this screen.
    if (account.letter != AccountLetter(row))
        return;

    const int rowY = static_cast<int>(std::lround(shell.listTop + shell.rowPitch * row));
    const int logicalX = static_cast<int>(std::lround(pixelX * 1024.0 / shell.clientWidth));
    const int bounds[4] = {shell.columnBounds[0], shell.columnBounds[1], shell.columnBounds[2], shell.columnBounds[3]};
    const int column = ValueColumnAt(logicalX, bounds);
    shell.pickedColumn = column;
    if (column == kNone)
        return;
    ShowTextIn(ctx, kRed, CellText(account, column), bounds[column - 1], rowY, 1);

    std::string typed;
    if (ctx.ports.dialogs.inputBox("ENTER NEW DATA", "Enter new value", typed, 81) == DialogResult::Cancel)
        return;
    const double value = CheckNumber(ctx, typed);
    if (shell.errorFlag != 0)
        return;
    if (column == kYield)
        account.rate = value;
    else if (column == kPrice)
        account.price = value;
    const TodayTexts named = TodayText(ctx, MonthStyle::Name);
    set.lastUpdate = named.month + "-" + named.day + "-" + named.year;
    const std::string today = TodayDate(ctx);

    if (IsFundGroup(set.code) && shell.lastScreenMark != 1)
        ShareWithSameFund(ctx, set, row, column, today);
    if (column == kQuantity)
        LogQuantityChange(ctx, set, row, value, today);
    WriteHoldingsFile(ctx, set, HoldingWidths::Typed);
    RedrawSet(ctx, set.code);
    ctx.ports.textWindow.clear();
    ctx.ports.screen.bringToTop();
}

}  // namespace tallowmere
