#include "accounts/account_maintenance.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "accounts/fund_screens.h"
#include "accounts/other_screens.h"
#include "view/context.h"
#include "view/entry.h"
#include "base/text.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "view/screen_text.h"
#include "view/timing.h"
#include "base/utf8_text.h"
#include "resources/accounts_dialog_numbers.h"
#include "storage/account_files.h"
#include "storage/log_order.h"
#include "storage/portfolio_files.h"
#include "storage/transaction_log.h"
#include "storage/update_journal.h"
#include "utilities/log_cleanup.h"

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

int requireCurrentSet(const Context& ctx)
{
    RequireOpenPortfolio(ctx);
    if (ctx.shell.currentSet == 0)
        throw CommandError("No account set is shown yet: choose the accounts from the Investments menu first");
    return ctx.shell.currentSet;
}

void letterByPosition(AccountSet& set)
{
    for (std::size_t i = 0; i < set.accounts.size(); ++i)
        set.accounts[i].letter = AccountLetter(static_cast<int>(i) + 1);
}

// The screen of the set, read afresh.
void redrawSet(Context& ctx, int setCode)
{
    ctx.shell.currentSet = setCode;
    if (setCode == kStockSet)
        ShowStocks(ctx);
    else if (setCode == kBankSet)
        ShowBanks(ctx);
    else if (setCode == kBondSet)
        ShowBonds(ctx);
    else
        ShowFundAccounts(ctx);
}

// Keeps the note of the last transaction pointing at the same account after
// the accounts of `setCode` moved: `moved` gives an old position's new one, 0
// when the account is gone (then there is nothing left to cancel).
template <typename Moved>
void followNote(Context& ctx, int setCode, Moved moved)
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

void showNotStored(Context& ctx)
{
    ctx.ports.textWindow.bringToTop();
    ctx.ports.textWindow.clear();
    ctx.ports.textWindow.gotoXY(1, 1);
    ctx.ports.textWindow.write(kNotStored);
    ctx.ports.textWindow.readKey();
    ctx.ports.textWindow.clear();
    ctx.ports.screen.bringToTop();
    if (ctx.shell.currentSet != 0)
        redrawSet(ctx, ctx.shell.currentSet);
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
}

void ExchangeAccountsAt(AccountSet& set, int first, int second)
{
    std::swap(set.accounts[static_cast<std::size_t>(first - 1)], set.accounts[static_cast<std::size_t>(second - 1)]);
    letterByPosition(set);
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

std::optional<std::size_t> FindCancelledRecord(const std::vector<TransactionRecord>& records, int setCode,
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
    const int setCode = requireCurrentSet(ctx);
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
    RemoveAccountAt(set, *position);
    const int deleted = *position;
    StorageUpdate update(ctx.home());
    WriteAccountFile(ctx.home(), set);
    WriteHoldingsFile(ctx.home(), set);
    RemoveAccountRecords(ctx, setCode, description,
                         transfer[kArchiveRecordsCheck] == "1" ? ArchiveRecords::Yes : ArchiveRecords::No,
                         transfer[kDeleteLogRecordsCheck] == "1" ? DeleteRecords::Yes : DeleteRecords::No);
    followNote(ctx, setCode, [deleted](int old) { return old == deleted ? 0 : old > deleted ? old - 1 : old; });
    update.commit();
    redrawSet(ctx, setCode);
}

void ExchangeAccounts(Context& ctx)
{
    const int setCode = requireCurrentSet(ctx);
    for (;;) {
        TransferRecord transfer{{kMoveFromEdit, ""}, {kMoveToEdit, ""}};
        if (ctx.ports.dialogs.run(kSortAccountsDialog, transfer, [&ctx] { ctx.ports.help.showTopic(kMaintenanceTopic); })
            == DialogResult::Cancel)
            return;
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
        StorageUpdate update(ctx.home());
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
    if (FileMissing(ctx.home(), ctx.portfolio().paths().optionalStk)) {
        showNotStored(ctx);
        return;
    }
    const LastTransactionNote note = ReadLastTransactionNote(ctx.portfolio());
    if (!note.stored || !IsSetCode(note.setCode)) {
        showNotStored(ctx);
        return;
    }
    AccountSet set = ReadAccountSet(ctx.portfolio(), note.setCode);
    if (note.position < 1 || note.position > static_cast<int>(set.accounts.size())) {
        showNotStored(ctx);
        return;
    }
    Account& account = set.accounts[static_cast<std::size_t>(note.position - 1)];
    std::vector<TransactionRecord> records = ReadTransactionLog(ctx.portfolio());
    const auto found =
        FindCancelledRecord(records, note.setCode, account.description, note.quantity, ctx.ports.clock.now());
    if (!found) {
        showNotStored(ctx);
        return;
    }
    // The log keeps the quantity exactly; the note only to three decimals.
    account.quantity -= records[*found].shares;
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(*found));
    StorageUpdate update(ctx.home());
    WriteHoldingsFile(ctx.home(), set);
    WriteTransactionLog(ctx.portfolio(), records);
    WriteLastTransactionNote(ctx.portfolio(), LastTransactionNote{});
    update.commit();
    redrawSet(ctx, note.setCode);
}

void StockSplit(Context& ctx)
{
    const int setCode = requireCurrentSet(ctx);
    TransferRecord transfer{{kSplitAccountEdit, ""}, {kSplitRatioEdit, ""}};
    if (ctx.ports.dialogs.run(kStockSplitDialog, transfer, [&ctx] { ctx.ports.help.showTopic(kMaintenanceTopic); })
        == DialogResult::Cancel)
        return;
    AccountSet set = ReadAccountSet(ctx.portfolio(), setCode);
    const auto position = PositionOfLetter(transfer[kSplitAccountEdit], static_cast<int>(set.accounts.size()));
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
    const Account& account = set.accounts[static_cast<std::size_t>(*position - 1)];
    // The ratio and what it does, before anything changes.
    const std::string question = "Split " + account.description + " " + SplitRatioText(newPerOld) + ": "
        + FormatFixed(account.quantity, 0, 3) + " shares at " + FormatFixed(account.price, 0, 2) + " become "
        + FormatFixed(account.quantity * newPerOld, 0, 3) + " shares at " + FormatFixed(account.price / newPerOld, 0, 2)
        + ". Apply?";
    if (ctx.ports.dialogs.askYesNo("STOCK SPLIT", question) != Answer::Yes)
        return;
    SplitAccountAt(set, *position, newPerOld - 1);
    WriteHoldingsFile(ctx.home(), set, HoldingWidths::Typed);
    redrawSet(ctx, setCode);
}

}  // namespace tallowmere
