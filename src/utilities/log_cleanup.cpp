/*
 * Cleans up the transaction log in two ways. CombineLogRecords takes a cut-off date, lets
 * CombineBeforeCutoff fold each account's older non-cash and money-market records into one record
 * dated at the cut-off, and can archive the records taken out. It also makes the cut-off the new
 * reference date. ReplaceLogByOpenings archives the whole log and writes one opening record per
 * account of the sets from SetsWithOpeningRecords, restarting the non-bank holdings at today. Both
 * commands read the log ordered by ReadOrderedLog and do their writes inside one StorageUpdate
 * committed at the end.
 */
#include "utilities/log_cleanup.h"

#include <cmath>

#include "base/text.h"
#include "view/context.h"
#include "view/entry.h"
#include "base/dates.h"
#include "view/help_commands.h"
#include "base/numbers.h"
#include "view/screen_text.h"
#include "base/utf8_text.h"
#include "config/configuration_file.h"
#include "resources/utilities_dialog_numbers.h"
#include "storage/account_files.h"
#include "storage/account_records.h"
#include "storage/archive_file.h"
#include "storage/log_order.h"
#include "storage/portfolio_files.h"
#include "storage/update_journal.h"

namespace tallowmere {

namespace {

// The description length that OpeningRecord cuts to.
constexpr std::size_t kLogAccountLength = 18;
// The smallest combined quantity worth a record of its own.
constexpr double kSmallestCombined = 0.01;

bool sameAccount(const TransactionRecord& a, const TransactionRecord& b)
{
    return a.group == b.group && a.account == b.account;
}

// This is only a price test, so any record whose price rounds to 1 is treated as money market.
bool isMoneyMarket(const TransactionRecord& record)
{
    // Money-market funds keep a price of 1.00.
    return RoundTo(record.price, 1) == 1.0;
}

}  // namespace

// Requires `ordered` to hold each group-and-account pair as one contiguous run, since each pass
// takes a run by comparing neighbours. A larger age means an older date, and an unreadable date
// counts as age 0, which is today.
CombinedLog CombineBeforeCutoff(const std::vector<TransactionRecord>& ordered, const std::string& cutoffDate,
                                const ClockReading& today)
{
    CombinedLog result;
    const int cutoffAge = LogDateAge(cutoffDate, today).value_or(0);
    result.kept.reserve(ordered.size());
    std::size_t start = 0;
    while (start < ordered.size()) {
        std::size_t end = start + 1;
        while (end < ordered.size() && sameAccount(ordered[end], ordered[start]))
            ++end;
        double pendingShares = 0;
        double pendingRemaining = 0;
        double weightedPrice = 0;
        double weight = 0;
        // Kept records dated before the cut-off come before the combined one.
        std::size_t keptBeforeCutoff = result.kept.size();
        // The first record of each run is always kept, never absorbed, whatever its date.
        result.kept.push_back(ordered[start]);
        if (LogDateAge(ordered[start].date, today).value_or(0) > cutoffAge)
            keptBeforeCutoff = result.kept.size();
        for (std::size_t i = start + 1; i < end; ++i) {
            const TransactionRecord& record = ordered[i];
            const int age = LogDateAge(record.date, today).value_or(0);
            // A record is absorbed only if it is older than the cut-off and is either a non-cash
            // record or a money-market record.
            if (age > cutoffAge && (record.cashFlag == 0 || isMoneyMarket(record))) {
                pendingShares += record.shares;
                pendingRemaining += record.remaining;
                weightedPrice += std::fabs(record.shares) * record.price;
                weight += std::fabs(record.shares);
                result.absorbed.push_back(record);
                continue;
            }
            result.kept.push_back(record);
            if (age > cutoffAge)
                keptBeforeCutoff = result.kept.size();
        }
        // An absorbed total under 0.01 in magnitude adds no record, so those records only remain
        // in `absorbed`.
        if (std::fabs(pendingShares) >= kSmallestCombined) {
            TransactionRecord combined;
            combined.group = ordered[start].group;
            combined.account = ordered[start].account;
            combined.date = cutoffDate;
            combined.shares = pendingShares;
            // The price is weighted by share magnitude: 3 shares at 10.00 and 1 at 14.00 give 44 /
            // 4 = 11.00.
            combined.price = weight > 0 ? weightedPrice / weight : ordered[end - 1].price;
            combined.cashFlag = 1;
            combined.remaining = pendingRemaining;
            // The combined record goes right after the last kept record older than the cut-off. If
            // there is none, it goes before the run's first record.
            result.kept.insert(result.kept.begin() + static_cast<std::ptrdiff_t>(keptBeforeCutoff),
                               std::move(combined));
        }
        start = end;
    }
    return result;
}

TransactionRecord OpeningRecord(SetCode setCode, const std::string& description, double quantity, double price,
                                const std::string& today)
{
    // Built in the record's member order: set, description cut to 18 characters, today with an
    // asterisk before it, the quantity, the price, 1, and the quantity again.
    return {setCode, std::string(CutToCharacters(description, kLogAccountLength)), "*" + today, quantity, price, 1,
            quantity};
}

std::vector<SetCode> SetsWithOpeningRecords(const Context& ctx)
{
    std::vector<SetCode> sets;
    // Fund groups count only when they are selected and are not brokerage groups; Stocks, Banks
    // and Bonds are always added after them.
    for (int group = 1; group <= kGroupCount; ++group) {
        if (IsBrokerageGroup(group))
            continue;
        if (ctx.home().configuration().selection[static_cast<std::size_t>(group)] != 0)
            sets.push_back(FundGroupSet(group));
    }
    sets.push_back(SetCode::Stocks);
    sets.push_back(SetCode::Banks);
    sets.push_back(SetCode::Bonds);
    return sets;
}

void CombineLogRecords(Context& ctx)
{
    RequireOpenPortfolio(ctx);
    ctx.shell.lastScreenMark = kListingScreenMark;
    ClearScreen(ctx);
    // The dialog starts with today as the cut-off and archiving on.
    TransferRecord transfer{{kCutoffDateEdit, TodayDate(ctx.ports.clock.now())}, {kArchiveYesRadio, "1"}, {kArchiveNoRadio, "0"}};
    if (ctx.ports.dialogs.run(kSelectiveDeleteDialog, transfer, [&ctx] { ctx.ports.help.showTopic("log-clean-up"); })
        == DialogResult::Cancel)
        return;
    const std::string cutoff = NormalizeDate(Trimmed(transfer[kCutoffDateEdit]));
    // A date that cannot be read is refused here: taken as today, it would
    // combine every dividend of the log.
    if (!DaysBefore(cutoff, ctx.ports.clock.now())) {
        RefuseDate(ctx);
        return;
    }
    const bool archiveOn = transfer[kArchiveYesRadio] == "1";
    // The log is read before the confirmation, so a refusal still costs the read but writes
    // nothing.
    const std::vector<TransactionRecord> ordered = ReadOrderedLog(ctx.portfolio(), ctx.ports.clock.now());

    ctx.ports.textWindow.clear();
    ShowText(ctx, "** NOTE: The sum of those dividends will be posted on " + cutoff, 50, 80, 2);
    ShowText(ctx, "All Money Market transactions prior to " + cutoff + " will be deleted", 50, 130, 2);
    const std::string removed = "Continue? Before " + cutoff
        + " the transaction log's dividends are combined and its money-market records removed"
        + (archiveOn ? "; the records taken out are kept in SHARE.ARC." : ".");
    if (ctx.ports.dialogs.confirmRemoval("DELETE RECORDS", removed) != Answer::Yes)
        return;

    const CombinedLog combined = CombineBeforeCutoff(ordered, cutoff, ctx.ports.clock.now());
    // Gains are measured from the cut-off date on: it becomes the reference date.
    Configuration values = ctx.home().configuration();
    values.referenceDate = cutoff;
    StorageUpdate update(ctx.home());
    if (archiveOn)
        ArchiveLogRecords(ctx.portfolio(), combined.absorbed);
    RewriteDataFile(ctx.home(), ctx.home().configurationPath(), ConfigurationText(values));
    WriteTransactionLog(ctx.portfolio(), combined.kept);
    update.commit();
    ctx.home().configuration().referenceDate = cutoff;
}

void ReplaceLogByOpenings(Context& ctx)
{
    RequireOpenPortfolio(ctx);
    ctx.shell.lastScreenMark = kListingScreenMark;
    ctx.ports.textWindow.clear();
    ctx.shell.screenState = kNoScreen;
    if (ctx.ports.dialogs.confirmRemoval("DELETE RECORDS",
                                         "Replace the whole transaction log by one opening record per account, "
                                         "dated today? The records removed are kept in SHARE.ARC.")
        != Answer::Yes)
        return;
    const std::vector<TransactionRecord> ordered = ReadOrderedLog(ctx.portfolio(), ctx.ports.clock.now());
    // Reloading the configuration first gives SetsWithOpeningRecords the current selection.
    LoadConfiguration(ctx.home());
    const std::string today = TodayDate(ctx.ports.clock.now());

    std::vector<TransactionRecord> openings;
    std::vector<AccountSet> restarted;
    for (SetCode setCode : SetsWithOpeningRecords(ctx)) {
        // A set without a holdings file gets neither opening records nor a rewrite.
        if (FileMissing(ctx.home(), ctx.portfolio().setPaths(setCode).holdingsFile))
            continue;
        AccountSet set = ReadAccountSet(ctx.portfolio(), setCode);
        for (Account& account : set.accounts) {
            // Every account gets an opening record, bank deposits included.
            openings.push_back(OpeningRecord(setCode, account.description, account.quantity, account.price, today));
            // A bank deposit keeps its date: the interest is counted from it.
            if (setCode != SetCode::Banks)
                account.date = today;
        }
        // Bank sets are not rewritten, because none of their dates changed.
        if (setCode != SetCode::Banks)
            restarted.push_back(std::move(set));
    }

    StorageUpdate update(ctx.home());
    // The entire old log is archived, not just part of it.
    ArchiveLogRecords(ctx.portfolio(), ordered);
    for (const AccountSet& set : restarted)
        WriteHoldingsFile(ctx.home(), set);
    WriteTransactionLog(ctx.portfolio(), openings);
    update.commit();
    ctx.ports.textWindow.clear();
    ctx.ports.screen.bringToTop();
    ClearScreen(ctx);
}

}  // namespace tallowmere
