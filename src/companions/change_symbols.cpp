// Command 243: the symbols of the fund accounts and stocks, asked account by
// account in the text window.
#include <cctype>

#include "view/context.h"
#include "view/screen_text.h"
#include "view/timing.h"
#include "companions/group_selection.h"
#include "companions/securities_listing.h"
#include "storage/account_files.h"
#include "storage/file_access.h"
#include "storage/portfolio_files.h"
#include "storage/update_journal.h"

namespace tallowmere {

namespace {

constexpr char kBackspace = 8;

struct SetToAsk {
    AccountSet set;
    bool changed = false;
};

void writeLine(Context& ctx, std::string_view text)
{
    ctx.ports.textWindow.write(text);
    ctx.ports.textWindow.lineEnd();
}

// Keys up to Enter, echoed in upper case; Backspace takes the last one back and
// Escape gives up the entry (none).
std::optional<std::string> typeSymbol(Context& ctx)
{
    auto& window = ctx.ports.textWindow;
    window.write("New symbol =  ");
    PromptEnter(ctx, PromptStyle::QuestionMarkOnly);
    std::string typed;
    for (;;) {
        const char key = window.readKey();
        if (key == kKeyEnter)
            break;
        if (key == kKeyEscape) {
            window.lineEnd();
            return std::nullopt;
        }
        if (key == kBackspace) {
            if (!typed.empty()) {
                typed.pop_back();
                window.gotoXY(window.whereX() - 1, window.whereY());
                window.write(" ");
                window.gotoXY(window.whereX() - 1, window.whereY());
            }
            continue;
        }
        if (typed.size() >= kQuoteSymbolLength || static_cast<unsigned char>(key) < ' ')
            continue;
        const char shown = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
        typed.push_back(shown);
        window.write(std::string(1, shown));
    }
    window.lineEnd();
    return typed;
}

enum class SymbolAnswer { Kept, Changed, EndOfWalk };

// One account's question. Escape ends the walk through the accounts: the
// symbols changed before it are kept, the accounts after it are not asked.
SymbolAnswer askForSymbol(Context& ctx, SetKind kind, Account& account)
{
    auto& window = ctx.ports.textWindow;
    writeLine(ctx, "Description : " + account.description);
    writeLine(ctx, "       Symbol : " + account.symbol);
    window.write("Do you wish to change the symbol  Y/[N] ?  ");
    const char answer = window.readKey();
    if (answer == kKeyEscape) {
        window.lineEnd();
        return SymbolAnswer::EndOfWalk;
    }
    // Only a character the user can read is echoed.
    if (static_cast<unsigned char>(answer) >= ' ')
        window.write(std::string(1, answer));
    window.lineEnd();
    bool changed = false;
    if (answer == 'Y' || answer == 'y') {
        const std::optional<std::string> typed = typeSymbol(ctx);
        const std::optional<std::string> symbol = typed ? AcceptedSymbol(*typed) : std::nullopt;
        if (!typed) {
            writeLine(ctx, "Symbol kept.");
        } else if (!symbol) {
            writeLine(ctx, "Symbol kept: a symbol holds no blanks and is not \"BOND\" or \"BANK\".");
        } else if (*symbol != account.symbol
                   || (kind == SetKind::Stocks && *symbol != account.identification)) {
            account.symbol = *symbol;
            // A stock keeps its symbol on line 3 as well; both lines go together.
            if (kind == SetKind::Stocks)
                account.identification = *symbol;
            changed = true;
        }
    }
    window.lineEnd();
    return changed ? SymbolAnswer::Changed : SymbolAnswer::Kept;
}

SetToAsk readSet(Context& ctx, SetCode setCode)
{
    const AccountSetPaths files = ctx.portfolio().setPaths(setCode);
    const std::string accountText = LoadDataFile(ctx.home(), files.accountFile);
    const std::string holdingsText = LoadDataFile(ctx.home(), files.holdingsFile);
    // New-issue marks are kept: only the account file is written back, and only
    // its symbols change.
    return {ParseAccountSet(setCode, files, accountText, holdingsText, NewIssueMark::Keep), false};
}

}  // namespace

void ChangeSymbols(Context& ctx)
{
    RequireOpenPortfolio(ctx);
    auto& window = ctx.ports.textWindow;
    window.bringToTop();
    window.clear();
    // Every set is read before the first question, so a damaged file stops the
    // command before any answer is given.
    std::vector<SetToAsk> sets;
    for (int group : ReloadGroupSelection(ctx.home())) {
        if (!FileMissing(ctx.home(), ctx.portfolio().setPaths(FundGroupSet(group)).accountFile))
            sets.push_back(readSet(ctx, FundGroupSet(group)));
    }
    if (!FileMissing(ctx.home(), ctx.portfolio().setPaths(SetCode::Stocks).accountFile))
        sets.push_back(readSet(ctx, SetCode::Stocks));

    bool walking = true;
    for (SetToAsk& toAsk : sets) {
        const SetKind kind = KindOfSet(toAsk.set.code);
        for (Account& account : toAsk.set.accounts) {
            const SymbolAnswer answer = walking ? askForSymbol(ctx, kind, account) : SymbolAnswer::Kept;
            walking = walking && answer != SymbolAnswer::EndOfWalk;
            toAsk.changed = toAsk.changed || answer == SymbolAnswer::Changed;
        }
    }

    StorageUpdate update(ctx.home());
    for (const SetToAsk& toAsk : sets) {
        if (toAsk.changed)
            WriteAccountFile(ctx.home(), toAsk.set);
    }
    update.commit();

    ContinueFromTextWindow(ctx, 20);
    ClearScreen(ctx);
}

}  // namespace tallowmere
