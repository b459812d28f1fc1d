#include "accounts/account_maintenance.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "accounts/fund_screens.h"
#include "accounts/holding_change.h"
#include "accounts/other_screens.h"
#include "accounts/value_change.h"
#include "view/context.h"
#include "view/entry.h"
#include "base/text.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/value_ranges.h"
#include "view/screen_text.h"
#include "view/timing.h"
#include "base/utf8_text.h"
#include "resources/accounts_dialog_numbers.h"
#include "storage/account_files.h"
#include "storage/account_records.h"
#include "storage/log_order.h"
#include "storage/portfolio_files.h"
#include "storage/transaction_log.h"
#include "storage/update_journal.h"

namespace tallowmere {

namespace {

constexpr std::size_t kLogAccountLength = 18;
// optional.stk keeps the quantity with three decimals.
constexpr double kNoteQuantityTolerance = 0.0005;
constexpr const char* kIncorrectEntry = "Incorrect entry - try again";
constexpr const char* kNotStored = "Last transaction not stored";
constexpr const char* kMaintenanceTopic = "account-maintenance";

void refuseEntry(Context& ctx)
{
    ShowTextIn(ctx, kRed, kIncorrectEntry, 400, 600, 2);
    Beep(ctx);
}

SetCode requireCurrentSet(const Context& ctx)
{
    RequireOpenPortfolio(ctx);
    if (!ctx.shell.currentSet)
        throw CommandError("No account set is shown yet: choose the accounts from the Investments menu first");
    return *ctx.shell.currentSet;
}

void letterByPosition(AccountSet& set)
{
    for (std::size_t i = 0; i < set.accounts.size(); ++i)
        set.accounts[i].letter = AccountLetter(static_cast<int>(i) + 1);
}

// Reordering a stock or bond set writes line 2 with no mark but the IRA one
// (kept in the account's flag): a bond's recent-purchase "1" goes with it.
void clearStockAndBondMarks(AccountSet& set)
{
    const SetKind kind = KindOfSet(set.code);
    if (kind != SetKind::Stocks && kind != SetKind::Bonds)
        return;
    for (Account& account : set.accounts)
        account.detail.clear();
}

// The screen of the set, read afresh.
void redrawSet(Context& ctx, SetCode setCode)
{
    ctx.shell.currentSet = setCode;
    if (setCode == SetCode::Stocks)
        ShowStocks(ctx);
    else if (setCode == SetCode::Banks)
        ShowBanks(ctx);
    else if (setCode == SetCode::Bonds)
        ShowBonds(ctx);
    else
        ShowFundAccounts(ctx);
}

// Keeps the note of the last transaction pointing at the same account after
// the accounts of `setCode` moved: `moved` gives an old position's new one, 0
// when the account is gone (then there is nothing left to cancel).
template <typename Moved>
void followNote(Context& ctx, SetCode setCode, Moved moved)
{
    if (FileMissing(ctx.home(), ctx.portfolio().paths().optionalStk))
        return;
    LastTransactionNote note = ReadLastTransactionNote(ctx.portfolio());
    if (!note.stored || note.setCode != setCode)
        return;
    const int position = moved(note.position);
    if (position == note.position)
        return;
    if (position == 0)
        note = LastTransactionNote{};
    else
        note.position = position;
    WriteLastTransactionNote(ctx.portfolio(), note);
}

// "Last transaction not stored", once the update has given the lock back: the
// message waits for a key.
void showNotStored(Context& ctx, StorageUpdate& update)
{
    update.commit();
    ctx.ports.textWindow.bringToTop();
    ctx.ports.textWindow.clear();
    ctx.ports.textWindow.gotoXY(1, 1);
    ctx.ports.textWindow.write(kNotStored);
    ctx.ports.textWindow.readKey();
    ctx.ports.textWindow.clear();
    ctx.ports.screen.bringToTop();
    if (ctx.shell.currentSet)
        redrawSet(ctx, *ctx.shell.currentSet);
}

// The account to delete is no longer where the question found it.
void showChangedByAnotherProgram(Context& ctx, SetCode setCode, const std::string& description)
{
    redrawSet(ctx, setCode);
    Beep(ctx);
    ShowTextIn(ctx, kRed, description + ": " + std::string(kChangedByAnotherProgram), 50, 690, 1);
}

}  // namespace

std::optional<int> PositionOfLetter(std::string_view typed, int count)
{
    const auto first = typed.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    const int position = std::toupper(static_cast<unsigned char>(typed[first])) - 64;
    if (position < 1 || position > count)
        return std::nullopt;
    return position;
}

void RemoveAccountAt(AccountSet& set, int position)
{
    set.accounts.erase(set.accounts.begin() + (position - 1));
    letterByPosition(set);
    clearStockAndBondMarks(set);
}

void ExchangeAccountsAt(AccountSet& set, int first, int second)
{
    std::swap(set.accounts[static_cast<std::size_t>(first - 1)], set.accounts[static_cast<std::size_t>(second - 1)]);
    letterByPosition(set);
    clearStockAndBondMarks(set);
    // A stock keeps nothing on lines 5 and 6; the sort writes them as "..".
    if (KindOfSet(set.code) == SetKind::Stocks) {
        for (Account& account : set.accounts) {
            account.line5 = kEmptyStockLine;
            account.line6 = kEmptyStockLine;
        }
    }
}

std::string SplitRatioText(double newPerOld)
{
    // 2 -> "2 for 1", 1.5 -> "3 for 2", 0.5 -> "1 for 2" (a reverse split).
    for (int old = 1; old <= 100; ++old) {
        const double shares = newPerOld * old;
        if (std::abs(shares - std::round(shares)) < 1e-9 && std::round(shares) >= 1)
            return std::to_string(static_cast<long long>(std::round(shares))) + " for " + std::to_string(old);
    }
    return FormatFixed(newPerOld, 0, 4) + " for 1";
}

void SplitAccountAt(AccountSet& set, int position, double ratio)
{
    Account& account = set.accounts[static_cast<std::size_t>(position - 1)];
    account.quantity *= 1 + ratio;
    account.price /= 1 + ratio;
}

std::optional<std::size_t> FindCancelledRecord(const std::vector<TransactionRecord>& records, SetCode setCode,
                                               std::string_view description, double quantity,
                                               const ClockReading& today)
{
    const std::string_view account = CutToCharacters(description, kLogAccountLength);
    std::optional<std::size_t> found;
    int newestAge = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TransactionRecord& record = records[i];
        if (record.group != setCode || record.account != account
            || std::fabs(record.shares - quantity) > kNoteQuantityTolerance)
            continue;
        const int age = LogDateAge(record.date, today).value_or(std::numeric_limits<int>::max());
        if (age <= newestAge) {
            newestAge = age;
            found = i;
        }
    }
    return found;
}

void DeleteAccount(Context& ctx)
{
    const SetCode setCode = requireCurrentSet(ctx);
    ctx.shell.lastScreenMark = kAccountScreenMark;
    std::string typed;
    if (ctx.ports.dialogs.inputBox("DELETE ACCOUNT", "Select account no.", typed, 3) == DialogResult::Cancel) {
        ClearScreen(ctx);
        return;
    }
    AccountSet set = ReadAccountSet(ctx.portfolio(), setCode);
    const auto position = PositionOfLetter(typed, static_cast<int>(set.accounts.size()));
    if (!position) {
        refuseEntry(ctx);
        return;
    }
    const std::string description = set.accounts[static_cast<std::size_t>(*position - 1)].description;
    TransferRecord transfer{{kDeletedDescriptionText, description},
                            {kDeleteYesRadio, "0"},
                            {kDeleteNoRadio, "1"},
                            {kArchiveRecordsCheck, "0"},
                            {kDeleteLogRecordsCheck, "0"}};
    if (ctx.ports.dialogs.run(kDeleteRecordsDialog, transfer, [&ctx] { ctx.ports.help.showTopic(kMaintenanceTopic); })
            == DialogResult::Cancel
        || transfer[kDeleteYesRadio] != "1")
        return;
    if (set.accounts.size() == 1) {
        ctx.ports.textWindow.bringToTop();
        ctx.ports.textWindow.write("Only one record left, it cannot be erased");
        Beep(ctx);
        ctx.ports.textWindow.readKey();
        ctx.ports.screen.bringToTop();
        return;
    }
    const int deleted = *position;
    {
        // The set is read again under the home's writer lock, after the
        // questions: the deletion builds on the files as they are.
        StorageUpdate update(ctx.home());
        set = ReadAccountSet(ctx.portfolio(), setCode);
        if (deleted > static_cast<int>(set.accounts.size())
            || set.accounts[static_cast<std::size_t>(deleted - 1)].description != description) {
            update.commit();
            showChangedByAnotherProgram(ctx, setCode, description);
            return;
        }
        RemoveAccountAt(set, deleted);
        WriteAccountFile(ctx.home(), set);
        WriteHoldingsFile(ctx.home(), set);
        RemoveAccountRecords(ctx.portfolio(), ctx.ports.clock.now(), setCode, description,
                             transfer[kArchiveRecordsCheck] == "1" ? ArchiveRecords::Yes : ArchiveRecords::No,
                             transfer[kDeleteLogRecordsCheck] == "1" ? DeleteRecords::Yes : DeleteRecords::No);
        followNote(ctx, setCode, [deleted](int old) { return old == deleted ? 0 : old > deleted ? old - 1 : old; });
        update.commit();
    }
    redrawSet(ctx, setCode);
}

void ExchangeAccounts(Context& ctx)
{
    const SetCode setCode = requireCurrentSet(ctx);
    for (;;) {
        TransferRecord transfer{{kMoveFromEdit, ""}, {kMoveToEdit, ""}};
        if (ctx.ports.dialogs.run(kSortAccountsDialog, transfer, [&ctx] { ctx.ports.help.showTopic(kMaintenanceTopic); })
            == DialogResult::Cancel)
            return;
        // Read and written under the home's writer lock.
        StorageUpdate update(ctx.home());
        AccountSet set = ReadAccountSet(ctx.portfolio(), setCode);
        const int count = static_cast<int>(set.accounts.size());
        const auto from = PositionOfLetter(transfer[kMoveFromEdit], count);
        const auto to = PositionOfLetter(transfer[kMoveToEdit], count);
        if (!from || !to) {
            refuseEntry(ctx);
            continue;
        }
        ExchangeAccountsAt(set, *from, *to);
        const int first = *from;
        const int second = *to;
        WriteAccountFile(ctx.home(), set);
        WriteHoldingsFile(ctx.home(), set);
        followNote(ctx, setCode,
                   [first, second](int old) { return old == first ? second : old == second ? first : old; });
        update.commit();
        redrawSet(ctx, setCode);
        return;
    }
}

void CancelLastTransaction(Context& ctx)
{
    RequireOpenPortfolio(ctx);
    // The note, the set and the log are read and rewritten under the home's
    // writer lock; the user is told of a missing note once it is given back.
    SetCode redrawn{};
    {
        StorageUpdate update(ctx.home());
        if (FileMissing(ctx.home(), ctx.portfolio().paths().optionalStk))
            return showNotStored(ctx, update);
        const LastTransactionNote note = ReadLastTransactionNote(ctx.portfolio());
        if (!note.stored || !IsSetCode(note.setCode))
            return showNotStored(ctx, update);
        AccountSet set = ReadAccountSet(ctx.portfolio(), note.setCode);
        if (note.position < 1 || note.position > static_cast<int>(set.accounts.size()))
            return showNotStored(ctx, update);
        Account& account = set.accounts[static_cast<std::size_t>(note.position - 1)];
        std::vector<TransactionRecord> records = ReadTransactionLog(ctx.portfolio());
        const auto found =
            FindCancelledRecord(records, note.setCode, account.description, note.quantity, ctx.ports.clock.now());
        if (!found)
            return showNotStored(ctx, update);
        // The log keeps the quantity exactly; the note only to three decimals.
        account.quantity -= records[*found].shares;
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(*found));
        WriteHoldingsFile(ctx.home(), set);
        WriteTransactionLog(ctx.portfolio(), records);
        WriteLastTransactionNote(ctx.portfolio(), LastTransactionNote{});
        update.commit();
        redrawn = note.setCode;
    }
    redrawSet(ctx, redrawn);
}

void StockSplit(Context& ctx)
{
    const SetCode setCode = requireCurrentSet(ctx);
    TransferRecord transfer{{kSplitAccountEdit, ""}, {kSplitRatioEdit, ""}};
    if (ctx.ports.dialogs.run(kStockSplitDialog, transfer, [&ctx] { ctx.ports.help.showTopic(kMaintenanceTopic); })
        == DialogResult::Cancel)
        return;
    const AccountSet shown = ReadAccountSet(ctx.portfolio(), setCode);
    const auto position = PositionOfLetter(transfer[kSplitAccountEdit], static_cast<int>(shown.accounts.size()));
    if (!position) {
        refuseEntry(ctx);
        return;
    }
    // The dialog asks how many shares one old share becomes (2 for two-for-
    // one); the holding grows by that number less one.
    const auto entered = EnteredNumber(ctx, Trimmed(transfer[kSplitRatioEdit]));
    if (!entered)
        return;
    const double newPerOld = *entered;
    // No shares, or fewer than none, is no split.
    if (newPerOld <= 0) {
        refuseEntry(ctx);
        return;
    }
    const Account& account = shown.accounts[static_cast<std::size_t>(*position - 1)];
    // A ratio no split has: the holding would leave the range of a quantity,
    // or its price would be written as 0.000. Refused before anything is asked.
    AccountSet trial = shown;
    SplitAccountAt(trial, *position, newPerOld - 1);
    const Account& split = trial.accounts[static_cast<std::size_t>(*position - 1)];
    std::string refusal;
    if (!InValueRange(ValueKind::Quantity, split.quantity))
        refusal = OutOfRangeText(ValueKind::Quantity, split.quantity);
    else if (!InValueRange(ValueKind::Price, split.price) || (account.price > 0 && split.price < 0.0005))
        refusal = "the price would be written as 0.000";
    if (!refusal.empty()) {
        ShowTextIn(ctx, kRed, account.description + ": nothing was changed; " + refusal, 50, 600, 1);
        Beep(ctx);
        return;
    }
    // The ratio and what it does, before anything changes.
    const std::string question = "Split " + account.description + " " + SplitRatioText(newPerOld) + ": "
        + FormatFixed(account.quantity, 0, 3) + " shares at " + FormatFixed(account.price, 0, 2) + " become "
        + FormatFixed(account.quantity * newPerOld, 0, 3) + " shares at " + FormatFixed(account.price / newPerOld, 0, 2)
        + ". Apply?";
    if (ctx.ports.dialogs.askYesNo("STOCK SPLIT", question) != Answer::Yes)
        return;
    {
        // Read again and written under the home's writer lock: the split
        // applies to the holding the question showed, or to nothing.
        StorageUpdate update(ctx.home());
        AccountSet set = ReadAccountSet(ctx.portfolio(), setCode);
        const std::size_t at = static_cast<std::size_t>(*position - 1);
        if (at >= set.accounts.size() || set.accounts[at].description != account.description
            || set.accounts[at].quantity != account.quantity || set.accounts[at].price != account.price) {
            update.commit();
            showChangedByAnotherProgram(ctx, setCode, account.description);
            return;
        }
        WriteSplit(ctx.portfolio(), set, *position, newPerOld - 1);
        update.commit();
    }
    redrawSet(ctx, setCode);
}

}  // namespace tallowmere
