/*
 * Carries out the delete-data-files command: a dialog of radio choices picks one of six files, and
 * all but the price history go through two confirmations before the file is renamed to
 * "<path>.bak" by KeepAsBackup. For the price history a second dialog can narrow the deletion to
 * one investment, named directly or found by symbol in the quote list. deleteOneInvestment then
 * rewrites history.dat through HistoryWithout, keeping the other entries. Deleting the quotes file
 * also rebuilds the securities listing afterwards. Descriptions are compared in their 18-character
 * history form throughout.
 */
#include "utilities/data_file_delete.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "base/text.h"
#include "view/context.h"
#include "base/errors.h"
#include "view/timing.h"
#include "base/utf8_text.h"
#include "companions/securities_listing.h"
#include "resources/utilities_dialog_numbers.h"
#include "storage/file_access.h"
#include "storage/portfolio_files.h"
#include "storage/price_history.h"

namespace tallowmere {

namespace {

// The files of the delete dialog, numbered as its choices.
enum class DeletedFile { SalesLog = 1, Archive, ScreenCopy, Quotes, PriceHistory, Budget };

// Descriptions are cut to this many characters before they are compared, so two names that agree
// on their first 18 characters count as one investment.
constexpr std::size_t kHistoryDescriptionLength = 18;

// Works byte by byte; the cast to unsigned char keeps bytes above 127 from reaching std::toupper
// as negative values, which it does not accept.
std::string upperCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Descriptions as the history keeps them: at most 18 characters.
std::string historyDescription(std::string_view description)
{
    // Trimming before the cut keeps leading blanks from using up the 18 characters, and trimming
    // after it drops a blank left at the cut. "Balanced Income Fund A" becomes "Balanced Income
    // Fu". Case is kept, so matching stays case-sensitive.
    return std::string(Trimmed(CutToCharacters(Trimmed(description), kHistoryDescriptionLength)));
}

// Budget and any value outside the enumeration both fall through to budgetDat.
const std::string& deletedPath(const Context& ctx, DeletedFile file)
{
    const PortfolioPaths& paths = ctx.portfolio().paths();
    switch (file) {
    case DeletedFile::SalesLog:
        return paths.salesLog;
    case DeletedFile::Archive:
        return paths.shareArc;
    case DeletedFile::ScreenCopy:
        return paths.copyDat;
    case DeletedFile::Quotes:
        return paths.quoteDat;
    case DeletedFile::PriceHistory:
        return paths.historyDat;
    case DeletedFile::Budget:
        break;
    }
    return paths.budgetDat;
}

// The radio fields are numbered consecutively from kFirstDeleteRadio, and choice i becomes enum
// value i. The first field holding "1" wins, and SalesLog is the answer when none does.
DeletedFile chosenFile(const TransferRecord& transfer)
{
    for (int choice = 1; choice <= kDeleteChoiceCount; ++choice) {
        const auto found = transfer.find(kFirstDeleteRadio + choice - 1);
        if (found != transfer.end() && found->second == "1")
            return static_cast<DeletedFile>(choice);
    }
    return DeletedFile::SalesLog;
}

// The file as the user knows it: its place in the data home.
std::string shownName(const Context& ctx, const std::string& path)
{
    // With home "/data", "/data/p1/sales.log" shows as "p1/sales.log"; a path outside the home is
    // shown whole.
    const std::string home = ctx.home().directory() + "/";
    return path.starts_with(home) ? path.substr(home.size()) : path;
}

bool isYes(char key)
{
    // Any other key, Enter included, means No, which is the default that "[N]" offers.
    return key == 'Y' || key == 'y';
}

// Reads the answer to a "Y/[N] ?" question, showing the key typed.
bool answeredYes(TextWindow& window)
{
    // Only printable keys are echoed, so Enter or a control key leaves the prompt line as it is.
    const char key = window.readKey();
    if (std::isprint(static_cast<unsigned char>(key)))
        window.write(std::string(1, key));
    return isYes(key);
}

// Waits for any key, then hands the screen back directly, without the usual continue prompt.
void reportMissing(Context& ctx)
{
    TextWindow& window = ctx.ports.textWindow;
    window.gotoXY(15, 12);
    window.write("File does not exist, press  <ENTER>  to continue");
    Beep(ctx);
    window.readKey();
    ctx.ports.screen.bringToTop();
}

void waitAndReturn(Context& ctx)
{
    ContinueFromTextWindow(ctx, 20, 2);
}

// Writes at the same spot as the missing-file note, beeps and waits.
void showProblem(Context& ctx, const std::string& text)
{
    TextWindow& window = ctx.ports.textWindow;
    window.gotoXY(15, 12);
    window.write(text);
    Beep(ctx);
    waitAndReturn(ctx);
}

// A typed name takes precedence and the symbol is used only when the name is empty; `name` is
// taken by value because a found symbol replaces it.
void deleteOneInvestment(Context& ctx, std::string name, const std::string& symbol)
{
    TextWindow& window = ctx.ports.textWindow;
    window.bringToTop();
    window.clear();
    if (name.empty()) {
        if (symbol.empty()) {
            showProblem(ctx, "Enter the investment's name or its symbol");
            return;
        }
        const std::string quoteLog = QuoteListPath(ctx.home());
        // Without the list of securities no symbol can be found: it is made
        // afresh from the account files first.
        if (FileMissing(ctx.home(), quoteLog))
            BuildSecuritiesListing(ctx, ListingMode::Silent);
        // When several entries carry the symbol, the description of the last one is used.
        const std::optional<std::string> found = NameOfSymbol(ReadQuoteList(ctx.home(), quoteLog), symbol);
        if (!found) {
            showProblem(ctx, "Symbol " + upperCase(symbol) + " is not in the listing of securities");
            return;
        }
        name = *found;
    }

    const std::string& path = ctx.portfolio().paths().historyDat;
    if (FileMissing(ctx.home(), path)) {
        reportMissing(ctx);
        return;
    }
    const std::string text = LoadDataFile(ctx.home(), path);
    int removed = 0;
    const std::string kept = HistoryWithout(path, text, name, removed);
    // Nothing matched, so the file is left untouched and no question is asked.
    if (removed == 0) {
        showProblem(ctx, "No prices of " + historyDescription(name) + " in the price history");
        return;
    }
    window.gotoXY(6, 12);
    // For example, 3 matches give "3 price entries of …"; exactly 1 gives "1 price entry".
    window.write(std::to_string(removed) + (removed == 1 ? " price entry" : " price entries") + " of "
                 + historyDescription(name) + " will be deleted.   Y/[N] ? ");
    // Only a Yes rewrites the file, and KeepAsBackup is not used on this path.
    if (answeredYes(window))
        RewriteDataFile(ctx.home(), path, kept);
    waitAndReturn(ctx);
}

}  // namespace

std::optional<std::string> NameOfSymbol(const std::vector<QuoteListEntry>& entries, std::string_view symbol)
{
    // A blank symbol finds nothing, even when a quote-list entry has a blank symbol. "  abc " is
    // looked up as "ABC".
    const std::string wanted = upperCase(std::string(Trimmed(symbol)));
    if (wanted.empty())
        return std::nullopt;
    std::optional<std::string> found;
    // The loop does not stop at the first match, so a later entry with the same symbol overrides
    // an earlier one.
    for (const QuoteListEntry& entry : entries) {
        if (upperCase(std::string(Trimmed(entry.symbol))) == wanted)
            found = entry.description;
    }
    return found;
}

std::string HistoryWithout(const std::string& fileName, const std::string& historyText, const std::string& name,
                           int& removed)
{
    removed = 0;
    // Text without any newline comes back unchanged and `removed` stays 0.
    const auto lineEnd = historyText.find('\n');
    if (lineEnd == std::string::npos)
        return historyText;
    // The reserved first line stays exactly as it is; readers only skip it.
    std::string kept = historyText.substr(0, lineEnd + 1);
    const std::string wanted = historyDescription(name);
    for (const PriceHistoryEntry& entry : ParsePriceHistory(fileName, historyText)) {
        // Both sides are reduced to their 18-character form, so every investment sharing those
        // first 18 characters goes.
        if (historyDescription(entry.description) == wanted)
            ++removed;
        else
            kept += FormatPriceHistoryEntry(entry);
    }
    return kept;
}

void KeepAsBackup(const std::string& path)
{
    std::error_code error;
    // The error_code overload turns a failed rename into a CommandError that carries the system's
    // message.
    std::filesystem::rename(path, path + ".bak", error);
    if (error)
        throw CommandError("File " + path + " could not be renamed to " + path + ".bak: " + error.message());
}

void DeleteDataFiles(Context& ctx)
{
    RequireOpenPortfolio(ctx);
    ctx.shell.screenState = kNoScreen;
    const auto help = [&ctx] { ctx.ports.help.showTopic("delete-data-files"); };
    TransferRecord transfer;
    // The first radio, the sales log, starts selected.
    for (int choice = 1; choice <= kDeleteChoiceCount; ++choice)
        transfer[kFirstDeleteRadio + choice - 1] = choice == 1 ? "1" : "0";
    if (ctx.ports.dialogs.run(kDeleteFilesDialog, transfer, help) == DialogResult::Cancel)
        return;
    const DeletedFile file = chosenFile(transfer);

    if (file == DeletedFile::PriceHistory) {
        TransferRecord history{{kWholeHistoryRadio, "1"},
                               {kOneInvestmentRadio, "0"},
                               {kInvestmentNameEdit, ""},
                               {kInvestmentSymbolEdit, ""}};
        if (ctx.ports.dialogs.run(kHistoryDeletionDialog, history, help) == DialogResult::Cancel)
            return;
        // Choosing the whole history falls through to the ordinary deletion of historyDat below.
        if (history[kOneInvestmentRadio] == "1") {
            deleteOneInvestment(ctx, std::string(Trimmed(history[kInvestmentNameEdit])),
                                std::string(Trimmed(history[kInvestmentSymbolEdit])));
            return;
        }
    }

    const std::string& path = deletedPath(ctx, file);
    // The first confirmation comes before the existence check; the second, a Y/N in the text
    // window, comes after it.
    if (ctx.ports.dialogs.confirmRemoval("FILE DELETE", "Do you wish to DELETE " + shownName(ctx, path) + " ?")
        != Answer::Yes)
        return;
    TextWindow& window = ctx.ports.textWindow;
    window.bringToTop();
    window.clear();
    if (FileMissing(ctx.home(), path)) {
        reportMissing(ctx);
        return;
    }
    window.gotoXY(6, 12);
    window.write("Do you wish to delete " + shownName(ctx, path) + "   Y/[N] ? ");
    const bool deleted = answeredYes(window);
    if (deleted) {
        // A failed rename throws here, before the wait.
        KeepAsBackup(path);
        window.lineEnd();
        window.gotoXY(6, window.whereY());
        window.write("Kept as " + shownName(ctx, path) + ".bak until the next deletion of this file");
    }
    waitAndReturn(ctx);
    // The quote list follows the quotes: with the downloaded ones gone it is
    // made afresh from the accounts.
    if (deleted && file == DeletedFile::Quotes)
        BuildSecuritiesListing(ctx, ListingMode::ShowAfterDeletion);
}

}  // namespace tallowmere
