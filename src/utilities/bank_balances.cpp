/*
 * Copies balances from up to kCoffermillAccountFiles account files in a configured folder into the
 * open portfolio's bank accounts, matching each account's trimmed description against each file's
 * trimmed name. BankDataCommand checks that the bank account file and the folder exist, then reads
 * and parses every file through ReadCoffermillAccounts, FindCoffermillFile and
 * ParseCoffermillAccount. Inside one StorageUpdate it reads the bank set, applies the balances
 * with ApplyCoffermillBalances, stamps the set's last update and writes both files before
 * committing. reportTransfer lists the resulting BalanceTransfer in the text window, and then the
 * bank screen opens.
 */
#include "utilities/bank_balances.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "base/text.h"
#include "accounts/other_screens.h"
#include "view/context.h"
#include "view/entry.h"
#include "base/dates.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/value_ranges.h"
#include "view/screen_codes.h"
#include "view/screen_text.h"
#include "base/utf8_text.h"
#include "config/work_file.h"
#include "storage/account_files.h"
#include "storage/data_file_reader.h"
#include "storage/file_access.h"
#include "storage/portfolio_files.h"
#include "storage/update_journal.h"

namespace tallowmere {

namespace {

// Lowers the text byte by byte; the cast to unsigned char keeps bytes above 127 a valid argument
// for std::tolower.
std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void writeLine(Context& ctx, const std::string& text)
{
    ctx.ports.textWindow.write(text);
    ctx.ports.textWindow.lineEnd();
}

// What changed, in the text window, until a key is pressed.
void reportTransfer(Context& ctx, const std::string& folder, const AccountSet& banks,
                    const BalanceTransfer& transfer)
{
    TextWindow& window = ctx.ports.textWindow;
    window.bringToTop();
    window.clear();
    writeLine(ctx, " DATA FROM COFFERMILL   " + folder);
    writeLine(ctx, "");
    writeLine(ctx, " Bank accounts updated :");
    if (transfer.updated.empty())
        writeLine(ctx, "   none");
    for (std::size_t position : transfer.updated) {
        const Account& account = banks.accounts[position];
        writeLine(ctx, "   " + account.letter + "  " + PadRightToCharacters(account.description, 18)
                           + FormatFixed(account.quantity, 14, 2));
    }
    // Collects every position missing from transfer.updated, in set order; with three accounts and
    // updated {0, 2}, kept is {1}.
    std::vector<std::size_t> kept;
    for (std::size_t position = 0; position < banks.accounts.size(); ++position) {
        if (std::find(transfer.updated.begin(), transfer.updated.end(), position) == transfer.updated.end())
            kept.push_back(position);
    }
    if (!kept.empty()) {
        writeLine(ctx, "");
        writeLine(ctx, " Bank accounts not in Coffermill (balance kept) :");
        for (std::size_t position : kept)
            writeLine(ctx, "   " + banks.accounts[position].letter + "  " + banks.accounts[position].description);
    }
    if (!transfer.unmatched.empty()) {
        writeLine(ctx, "");
        writeLine(ctx, " Coffermill accounts without a bank account of that name :");
        for (const CoffermillAccount& account : transfer.unmatched) {
            // Only the file's name is shown, not its folder, padded to 13 characters so the
            // columns line up.
            const std::string file = std::filesystem::path(account.file).filename().string();
            writeLine(ctx, "   " + PadRightToCharacters(file, 13) + PadRightToCharacters(account.name, 36)
                               + FormatFixed(account.balance, 14, 2));
        }
    }
    if (!transfer.outOfRange.empty()) {
        writeLine(ctx, "");
        writeLine(ctx, " Coffermill balances not stored :");
        for (const CoffermillAccount& account : transfer.outOfRange) {
            const std::string file = std::filesystem::path(account.file).filename().string();
            writeLine(ctx, "   " + PadRightToCharacters(file, 13) + account.name);
            writeLine(ctx, "     " + OutOfRangeText(ValueKind::Quantity, account.balance));
        }
    }
    writeLine(ctx, "");
    // Blocks until a key is pressed, then clears the text window and hands the display back to the
    // graphic screen.
    window.write(std::string(20, ' ') + "Press <ENTER> to continue");
    window.readKey();
    window.clear();
    ctx.ports.screen.bringToTop();
}

}  // namespace

std::string CoffermillFolder(const Context& ctx)
{
    // Spaces and tabs around the configured path are dropped. A path starting with '/' is used as
    // it is, and any other is joined to the home directory, so "coffer" under home /h gives
    // /h/coffer.
    const std::string configured = std::string(Trimmed(ctx.home().configuration().coffermillDirectory, Blanks::SpacesAndTabs));
    if (configured.empty())
        return std::string();
    if (configured.front() == '/')
        return configured;
    return ctx.home().directory() + "/" + configured;
}

std::string FindCoffermillFile(const std::string& folder, int number)
{
    // The exact spelling wins at once. Otherwise every entry that matches regardless of case is
    // collected, and the lowest in string order is returned, so the choice does not depend on the
    // directory's listing order.
    const std::string wanted = "Acount" + std::to_string(number) + ".log";
    const std::string wantedLower = lowerCase(wanted);
    std::vector<std::string> found;
    std::error_code error;
    // An error opening or stepping through the folder ends the walk quietly, and whatever was
    // found so far is still used.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name == wanted)
            return entry->path().string();
        if (lowerCase(name) == wantedLower)
            found.push_back(entry->path().string());
    }
    if (found.empty())
        return std::string();
    return *std::min_element(found.begin(), found.end());
}

CoffermillAccount ParseCoffermillAccount(int number, const std::string& file, std::string_view text)
{
    DataFileReader reader(file, text);
    CoffermillAccount account;
    account.number = number;
    account.file = file;
    // The leading whole number is read only to be passed over; the account's number comes from the
    // n of its file name instead.
    reader.integer("Coffermill's account number");
    account.balance = reader.number("the account's balance");
    reader.endLine();
    if (reader.atEnd())
        reader.fail("the account's name on line 2");
    account.name = reader.text(kCoffermillNameLength, "the account's name");
    return account;
}

std::vector<CoffermillAccount> ReadCoffermillAccounts(const std::string& folder)
{
    std::vector<CoffermillAccount> accounts;
    // Files are tried for n = 1 up to kCoffermillAccountFiles, and missing ones are skipped, so
    // the result is in ascending number order with possible gaps. A parse failure throws out of
    // the loop, so no partial list comes back.
    for (int number = 1; number <= kCoffermillAccountFiles; ++number) {
        const std::string file = FindCoffermillFile(folder, number);
        if (file.empty() || FileMissing(file))
            continue;
        const std::string text = LoadDataFile(file);
        accounts.push_back(ParseCoffermillAccount(number, file, text));
    }
    return accounts;
}

BalanceTransfer ApplyCoffermillBalances(AccountSet& banks, const std::vector<CoffermillAccount>& accounts,
                                        const std::string& today)
{
    BalanceTransfer transfer;
    for (const CoffermillAccount& coffermill : accounts) {
        // The range is checked before any matching, so an out-of-range balance goes only into
        // outOfRange and never into unmatched, even when no account carries its name.
        if (!InValueRange(ValueKind::Quantity, coffermill.balance)) {
            transfer.outOfRange.push_back(coffermill);
            continue;
        }
        const std::string name = std::string(Trimmed(coffermill.name, Blanks::SpacesAndTabs));
        bool matched = false;
        // Every bank account with that description takes the balance, not just the first. A later
        // file with the same name overwrites the balance an earlier one gave, and the find keeps
        // each position in updated only once.
        for (std::size_t position = 0; position < banks.accounts.size(); ++position) {
            Account& account = banks.accounts[position];
            if (Trimmed(account.description, Blanks::SpacesAndTabs) != name)
                continue;
            matched = true;
            account.quantity = coffermill.balance;
            account.date = today;
            if (std::find(transfer.updated.begin(), transfer.updated.end(), position) == transfer.updated.end())
                transfer.updated.push_back(position);
        }
        if (!matched)
            transfer.unmatched.push_back(coffermill);
    }
    // Sorting makes the report list accounts in set order, whatever order the files matched them
    // in.
    std::sort(transfer.updated.begin(), transfer.updated.end());
    return transfer;
}

void BankDataCommand(Context& ctx)
{
    RequireOpenPortfolio(ctx);
    // The screen state is set before the checks, so the early returns below leave it set too.
    ctx.shell.screenState = kCoffermillScreen;
    const AccountSetPaths files = ctx.portfolio().setPaths(SetCode::Banks);
    if (FileMissing(ctx.home(), files.accountFile)) {
        ClearScreen(ctx);
        ShowText(ctx, "File " + files.accountFile + " not found", 50, 100, 2);
        return;
    }
    // Without a folder the files would be looked for at the root of the
    // file system, where Coffermill never keeps them.
    const std::string folder = CoffermillFolder(ctx);
    if (folder.empty()) {
        ClearScreen(ctx);
        ShowText(ctx, "Directory path to Coffermill is blank: set it in the program configuration", 50, 100, 2);
        return;
    }
    // The error_code overload gives false instead of throwing when the folder cannot be examined.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        ShowDirectoryNotFound(ctx, folder);
        return;
    }

    // Every file is read before anything is written: a damaged one changes
    // nothing. The bank set is read and written under the home's writer lock.
    const std::vector<CoffermillAccount> accounts = ReadCoffermillAccounts(folder);
    AccountSet banks;
    BalanceTransfer transfer;
    {
        // The StorageUpdate spans the read, the change and both writes. commit() is reached only
        // when both files were written without a throw.
        StorageUpdate update(ctx.home());
        banks = ReadAccountSet(ctx.portfolio(), SetCode::Banks);
        transfer = ApplyCoffermillBalances(banks, accounts, TodayDate(ctx.ports.clock.now()));
        const TodayTexts named = TodayText(ctx.ports.clock.now(), MonthStyle::Name);
        // Unlike the accounts' own dates, the last update is written as month name, day and year
        // joined by dashes.
        banks.lastUpdate = named.month + "-" + named.day + "-" + named.year;
        WriteAccountFile(ctx.home(), banks);
        WriteHoldingsFile(ctx.home(), banks);
        update.commit();
    }

    // The heading shows the configured path as typed, trimmed, rather than the joined one that
    // CoffermillFolder returned.
    reportTransfer(ctx, std::string(Trimmed(ctx.home().configuration().coffermillDirectory, Blanks::SpacesAndTabs)), banks, transfer);
    OpenBanks(ctx);
}

}  // namespace tallowmere
