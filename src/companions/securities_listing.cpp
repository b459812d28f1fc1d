/*
 * Builds, shows and edits the quote list from the account files. CollectSecurities reads the
 * description and symbol of every account in the listed portfolios, and DropRepeatedSymbols leaves
 * one entry per symbol. BuildSecuritiesListing writes the result with WriteQuoteList and then,
 * unless silent, shows it in the text window. CorrectListing reads the stored list back, shows it
 * numbered by ListingLines and deletes a typed range through RemoveListingRange. AcceptedSymbol
 * applies the listing's symbol rules to a typed symbol.
 */
#include "companions/securities_listing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>

#include "view/context.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "view/screen_text.h"
#include "base/utf8_text.h"
#include "storage/data_file_reader.h"
#include "storage/file_access.h"
#include "storage/portfolio_files.h"

namespace tallowmere {

namespace {

constexpr std::size_t kLineLength = 20;
constexpr std::size_t kDescriptionLength = 18;
// The quote list follows this order: portfolio 1, 2, 3, then the demonstration portfolio.
constexpr std::array kListedPortfolios{1, 2, 3, kDemonstrationPortfolio};

std::string withoutTrailingBlanks(std::string text)
{
    const auto last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

std::string ofAccount(const char* what, std::size_t number)
{
    return std::string(what) + " of account " + std::to_string(number);
}

// The description (line 4) and symbol (line 7) of every account of an account
// file; the holdings are not needed for the listing.
void collectFromAccountFile(const std::string& path, std::string_view text, std::vector<QuoteListEntry>& entries)
{
    DataFileReader reader(path, text);
    // The header's three values are read and dropped, so the accounts' seven-line blocks start
    // after the header line.
    reader.number("the account file's header");
    reader.number("the account file's header");
    reader.integer("the account file's header");
    reader.endLine();
    std::size_t number = 0;
    while (!reader.atEnd()) {
        ++number;
        for (const char* line : {"line 1 (the letter)", "line 2", "line 3"})
            reader.text(kLineLength, ofAccount(line, number));
        QuoteListEntry entry;
        entry.description = withoutTrailingBlanks(reader.text(kDescriptionLength, ofAccount("line 4 (the description)", number)));
        reader.text(kLineLength, ofAccount("line 5", number));
        reader.text(kLineLength, ofAccount("line 6", number));
        entry.symbol = withoutTrailingBlanks(reader.text(kLineLength, ofAccount("line 7 (the symbol)", number)));
        // Accounts whose symbol is BOND or BANK, in upper case, never reach the listing.
        if (entry.symbol == "BOND" || entry.symbol == "BANK")
            continue;
        entries.push_back(std::move(entry));
    }
}

bool directoryExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

void endInTextWindow(Context& ctx)
{
    ctx.ports.textWindow.clear();
    ctx.ports.screen.bringToTop();
    ClearScreen(ctx);
}

void writeLine(Context& ctx, std::string_view text)
{
    ctx.ports.textWindow.write(text);
    ctx.ports.textWindow.lineEnd();
}

void writeAtColumn(Context& ctx, int column, std::string_view text)
{
    auto& window = ctx.ports.textWindow;
    window.gotoXY(column, window.whereY());
    window.write(text);
}

void showListing(Context& ctx, const std::vector<QuoteListEntry>& entries)
{
    writeAtColumn(ctx, 25, "LISTING OF SECURITIES");
    ctx.ports.textWindow.lineEnd();
    writeLine(ctx, "  No.            Description           Symbol");
    for (const std::string& line : ListingLines(entries))
        writeLine(ctx, line);
}

void pressEnterToContinue(Context& ctx)
{
    ctx.ports.textWindow.lineEnd();
    writeAtColumn(ctx, 20, "Press  <ENTER>  to continue");
}

// A typed whole number, or none.
std::optional<int> wholeNumber(const std::string& typed)
{
    std::string text = typed;
    const auto last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
    double value = 0;
    // Trailing blanks are trimmed, then only whole numbers within 1e9 either way pass, so the cast
    // to int fits: "12 " gives 12, while "3.5", "" and text ParseNumber rejects give none.
    if (text.empty() || ParseNumber(text, value) != 0 || value != static_cast<double>(static_cast<long long>(value))
        || std::abs(value) > 1e9)
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

std::vector<QuoteListEntry> CollectSecurities(Context& ctx)
{
    std::vector<QuoteListEntry> entries;
    for (int portfolio : kListedPortfolios) {
        const std::string directory = PortfolioDirectory(ctx.home().directory(), portfolio);
        if (!directoryExists(directory))
            continue;
        std::vector<SetCode> sets;
        // Brokerage groups are left out; the other fund groups come in number order, then the
        // stocks.
        for (int group = 1; group <= kGroupCount; ++group) {
            if (!IsBrokerageGroup(group))
                sets.push_back(FundGroupSet(group));
        }
        sets.push_back(SetCode::Stocks);
        for (SetCode set : sets) {
            const std::string path = SetPathsIn(ctx.home().groupTable(), directory, set).accountFile;
            // A set without an account file is skipped, as is a portfolio without a directory.
            if (FileMissing(ctx.home(), path))
                continue;
            const std::string text = LoadDataFile(ctx.home(), path);
            collectFromAccountFile(path, text, entries);
        }
    }
    return entries;
}

std::vector<QuoteListEntry> DropRepeatedSymbols(const std::vector<QuoteListEntry>& entries)
{
    std::vector<QuoteListEntry> kept;
    std::set<std::string> later;
    // From the end, so that of several entries with one symbol the last is met first.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        // Entries with an empty description are dropped whatever their symbol.
        if (entry->description.empty())
            continue;
        // Every entry without a symbol is kept; of a repeated symbol only the last keeps its
        // place: A(X), B(Y), C(X) gives B, C.
        if (!entry->symbol.empty() && !later.insert(entry->symbol).second)
            continue;
        kept.push_back(*entry);
    }
    // Undoes the backward walk, restoring list order.
    std::reverse(kept.begin(), kept.end());
    return kept;
}

std::vector<std::string> ListingLines(const std::vector<QuoteListEntry>& entries)
{
    std::vector<std::string> lines;
    int number = 0;
    for (const QuoteListEntry& entry : entries) {
        ++number;
        // The 1-based number, description and symbol are padded on the left to 5, 30 and 10
        // characters.
        lines.push_back(PadLeftToCharacters(std::to_string(number), 5) + PadLeftToCharacters(entry.description, 30)
                        + PadLeftToCharacters(entry.symbol, 10));
    }
    return lines;
}

bool RemoveListingRange(std::vector<QuoteListEntry>& entries, int from, int to)
{
    const int count = static_cast<int>(entries.size());
    // FROM and TO are 1-based and inclusive: with 5 entries, 2 and 3 erase indexes 1 and 2; FROM
    // equal to TO removes one entry; any range outside the list changes nothing.
    if (from < 1 || from > to || to > count)
        return false;
    entries.erase(entries.begin() + (from - 1), entries.begin() + to);
    return true;
}

std::optional<std::string> AcceptedSymbol(std::string_view typed)
{
    std::string symbol(typed);
    for (char& c : symbol)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Upper-cased first, so "bond" is refused too; the length counts characters, not bytes.
    if (symbol.empty() || symbol.find_first_of(" \t") != std::string::npos || CharacterCount(symbol) > kQuoteSymbolLength
        || symbol == "BOND" || symbol == "BANK")
        return std::nullopt;
    return symbol;
}

void BuildSecuritiesListing(Context& ctx, ListingMode mode)
{
    const std::vector<QuoteListEntry> entries = DropRepeatedSymbols(CollectSecurities(ctx));
    // The list is written before anything is shown, so Silent mode only skips the screen.
    WriteQuoteList(ctx.home(), QuoteListPath(ctx.home()), entries);
    if (mode == ListingMode::Silent)
        return;
    ClearScreen(ctx);
    auto& window = ctx.ports.textWindow;
    window.bringToTop();
    window.clear();
    showListing(ctx, entries);
    window.lineEnd();
    writeLine(ctx, "NOTE: No quotes can be obtained for securities without symbol");
    writeLine(ctx, "Use \"Change securities' symbols\" to insert/change symbols");
    pressEnterToContinue(ctx);
    window.readKey();
    endInTextWindow(ctx);
}

void NewListing(Context& ctx)
{
    ctx.shell.screenState = kNoScreen;
    BuildSecuritiesListing(ctx, ListingMode::Show);
}

void CorrectListing(Context& ctx)
{
    ctx.shell.screenState = kNoScreen;
    ClearScreen(ctx);
    auto& window = ctx.ports.textWindow;
    window.bringToTop();
    window.clear();
    const std::string path = QuoteListPath(ctx.home());
    // Without a stored list there is nothing to correct; the user is told and no file is written.
    if (FileMissing(ctx.home(), path)) {
        writeLine(ctx, "There is no listing of securities yet: make one with \"New listing\".");
        pressEnterToContinue(ctx);
        window.readLine();
        endInTextWindow(ctx);
        return;
    }
    std::vector<QuoteListEntry> entries = ReadQuoteList(ctx.home(), path);
    showListing(ctx, entries);
    window.lineEnd();
    writeLine(ctx, "Select record to delete (or 0) :");
    window.write("FROM :  ");
    const std::optional<int> from = wholeNumber(window.readLine());
    // 0 leaves without writing, so the stored list stays unchanged.
    if (from && *from == 0) {
        endInTextWindow(ctx);
        return;
    }
    std::optional<int> to;
    // TO is asked only after a FROM that reads as a number.
    if (from) {
        window.write("TO :  ");
        to = wholeNumber(window.readLine());
    }
    // A bad number or range ends here without writing.
    if (!from || !to || !RemoveListingRange(entries, *from, *to)) {
        writeLine(ctx, "Nothing deleted: FROM and TO must be numbers of the listing, FROM not after TO.");
        pressEnterToContinue(ctx);
        window.readLine();
        endInTextWindow(ctx);
        return;
    }
    // Rewrites the whole list; the remaining entries are numbered afresh when next shown.
    WriteQuoteList(ctx.home(), path, entries);
    endInTextWindow(ctx);
}

}  // namespace tallowmere
