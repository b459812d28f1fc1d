// Checks the demonstration portfolio of a data home after the program was
// killed during value changes on the Fidelity screen and started again: every
// file reads whole with the program's own readers, and the files agree with
// each other. Used by kill_loop.sh; prints what disagrees and exits 1.
//
//   storage_kill_check HOME [DIFFERENCE]
//   storage_kill_check groups HOME
//       every fund group funds.cfg selects (but the brokerages) has its account
//       and holdings files in portfolio 1, and they read whole
//   storage_kill_check set HOME SETCODE
//       the set of portfolio 1 is either as it was (its account file holds
//       accounts, its holdings file is missing) or opened whole (both files
//       read, and its accounts are kept in the backup when the account file
//       holds none): never emptied without its backup nor half made
//
// It prints how many more prices of Magellan than of Magellan IRA the history
// holds (the demonstration data start with a difference of their own); given
// that number from a check of the fresh portfolio, every later check must
// find it unchanged.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "view/context.h"
#include "base/errors.h"
#include "storage/account_files.h"
#include "storage/data_home.h"
#include "storage/portfolio_files.h"
#include "storage/price_history.h"
#include "storage/transaction_log.h"
#include "storage/update_journal.h"
#include "support/scripted_context.h"

namespace {

using namespace tallowmere;

constexpr SetCode kFidelity = FundGroupSet(2);

int disagree(const std::string& what)
{
    std::cerr << "storage_kill_check: " << what << "\n";
    return 1;
}

int check(Context& ctx, std::optional<int> expectedDifference)
{
    if (std::filesystem::exists(JournalPath(ctx.home())))
        return disagree("the journal is still there after a start");
    const AccountSet fidelity = ReadAccountSet(ctx.portfolio(), kFidelity);
    const std::vector<TransactionRecord> log = ReadTransactionLog(ctx.portfolio());
    const std::vector<PriceHistoryEntry> history = ReadPriceHistory(ctx.portfolio());

    // The quantities logged for an account add up to what it holds.
    for (const Account& account : fidelity.accounts) {
        double logged = 0;
        for (const TransactionRecord& record : log) {
            if (record.group == kFidelity && record.account == account.description)
                logged += record.shares;
        }
        if (std::fabs(logged - account.quantity) > 1e-6 * std::max(1.0, std::fabs(account.quantity)))
            return disagree("share.log adds up to " + std::to_string(logged) + " shares of " + account.description
                            + ", the holdings file holds " + std::to_string(account.quantity));
    }

    // Each price typed for Magellan entered the history once for each account
    // of its fund, and the last one is the price held.
    int magellan = 0;
    int magellanIra = 0;
    double lastPrice = -1;
    for (const PriceHistoryEntry& entry : history) {
        if (entry.setCode != kFidelity)
            continue;
        if (entry.description == "Magellan") {
            ++magellan;
            lastPrice = entry.price;
        } else if (entry.description == "Magellan IRA") {
            ++magellanIra;
        }
    }
    std::cout << magellan - magellanIra << "\n";
    if (expectedDifference && magellan - magellanIra != *expectedDifference)
        return disagree("history.dat holds " + std::to_string(magellan) + " prices of Magellan and "
                        + std::to_string(magellanIra) + " of Magellan IRA");
    for (const Account& account : fidelity.accounts) {
        if ((account.description == "Magellan" || account.description == "Magellan IRA")
            && std::fabs(account.price - lastPrice) > 0.005)
            return disagree("the last price of Magellan in history.dat is " + std::to_string(lastPrice) + ", "
                            + account.description + " holds " + std::to_string(account.price));
    }

    // The note of the last transaction is the last record of the log.
    if (!std::filesystem::exists(ctx.portfolio().paths().optionalStk))
        return 0;
    const LastTransactionNote note = ReadLastTransactionNote(ctx.portfolio());
    if (!note.stored)
        return 0;
    if (log.empty())
        return disagree("optional.stk notes a transaction, share.log holds none");
    const TransactionRecord& last = log.back();
    if (note.setCode != last.group || std::fabs(note.quantity - last.shares) > 1e-6 || note.position < 1
        || note.position > static_cast<int>(fidelity.accounts.size())
        || fidelity.accounts[static_cast<std::size_t>(note.position - 1)].description != last.account)
        return disagree("optional.stk notes " + std::to_string(note.quantity) + " shares of account "
                        + std::to_string(note.position) + ", the last record of share.log is "
                        + std::to_string(last.shares) + " shares of " + last.account);
    return 0;
}

int checkGroups(Context& ctx)
{
    if (std::filesystem::exists(JournalPath(ctx.home())))
        return disagree("the journal is still there after a start");
    LoadConfiguration(ctx.home());
    for (int group = 1; group <= kGroupCount; ++group) {
        if (ctx.home().configuration().selection[static_cast<std::size_t>(group)] == 0 || group == 16
            || group == 18 || KindOfSet(FundGroupSet(group)) != SetKind::FundGroup)
            continue;
        const AccountSetPaths files = ctx.portfolio().setPaths(FundGroupSet(group));
        for (const std::string& file : {files.accountFile, files.holdingsFile}) {
            if (!std::filesystem::is_regular_file(file))
                return disagree("funds.cfg selects group " + std::to_string(group) + ", " + file + " is missing");
        }
        ReadAccountSet(ctx.portfolio(), FundGroupSet(group));
    }
    return 0;
}

int checkSet(Context& ctx, SetCode setCode)
{
    if (std::filesystem::exists(JournalPath(ctx.home())))
        return disagree("the journal is still there after a start");
    const AccountSetPaths files = ctx.portfolio().setPaths(setCode);
    const std::string backup = files.accountFile + ".bak";
    if (!std::filesystem::exists(files.holdingsFile)) {
        // Not opened yet: the accounts are where they were.
        if (std::filesystem::exists(backup))
            return disagree(backup + " was made, " + files.holdingsFile + " is missing");
        return 0;
    }
    const AccountSet set = ReadAccountSet(ctx.portfolio(), setCode);
    if (!set.accounts.empty())
        return disagree(files.accountFile + " holds accounts beside a fresh holdings file");
    if (!std::filesystem::is_regular_file(backup))
        return disagree(files.accountFile + " was emptied, " + backup + " is missing");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    const bool groups = mode == "groups" && argc == 3;
    const bool set = mode == "set" && argc == 4;
    if (!groups && !set && argc != 2 && argc != 3) {
        std::cerr << "usage: storage_kill_check HOME [DIFFERENCE]\n"
                     "       storage_kill_check groups HOME\n"
                     "       storage_kill_check set HOME SETCODE\n";
        return 2;
    }
    tallowmere::testing::ScriptedContext run(1996, 12, 10);
    Context& ctx = run.ctx;
    ctx.useHome(groups || set ? argv[2] : argv[1]);
    try {
        if (groups || set) {
            ctx.usePortfolio(1);
            return groups ? checkGroups(ctx) : checkSet(ctx, SetCodeFromNumber(std::stoi(argv[3])));
        }
        ctx.usePortfolio(kDemonstrationPortfolio);
        return check(ctx, argc == 3 ? std::optional<int>(std::stoi(argv[2])) : std::nullopt);
    } catch (const CommandError& error) {
        return disagree(error.what());
    }
}
