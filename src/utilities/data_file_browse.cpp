/*
 * Lets the user read the price history of one account. ShowViewedSets lists the selected
 * non-brokerage fund groups, then stocks and bonds; picking one runs showAccounts for that set.
 * Picking an account there runs listHistory, which prints the account's entries in the text window
 * and then offers the same account list again. Each list is a BrowsingList whose callback maps the
 * 1-based row to a set or an account, and the row after the last one leaves the browse. History
 * entries belong to an account when their set code matches and their descriptions agree on the
 * first 18 characters once trailing spaces are dropped.
 */
#include "utilities/data_file_browse.h"

#include <functional>
#include <memory>

#include "view/context.h"
#include "view/list_screen.h"
#include "base/numbers.h"
#include "view/screen_text.h"
#include "base/utf8_text.h"
#include "config/derived_values.h"
#include "storage/account_files.h"
#include "storage/portfolio_files.h"

namespace tallowmere {

namespace {

// Accounts whose descriptions differ only after the 18th character share the same history lines.
constexpr std::size_t kHistoryDescriptionLength = 18;
constexpr int kListX = 150;

// A list of the browsing: texts at x 150, rows 40 apart from y 160, picked
// with pickMode 21; a click on a row, even past the last, goes to `onPick`.
class BrowsingList : public ListScreen {
public:
    BrowsingList(int pickAction, std::function<void(Context&, int)> onPick)
        : ListScreen(kPickViewedAccount, pickAction, 120, 40, 1, {{kListX, 0}})
        , m_onPick(std::move(onPick))
    {
    }
    void addChoice(const std::string& text) { addRow({{text, text, kBlack}}); }
    void pick(Context& ctx, const ListPick& pick) override
    {
        // Rows count from 1, so row 0 and below are ignored. Rows past "Exit" are passed on, and
        // both callbacks do nothing with them.
        if (pick.row >= 1)
            m_onPick(ctx, pick.row);
    }

private:
    std::function<void(Context&, int)> m_onPick;
};

std::string withoutTrailingBlanks(std::string_view text)
{
    // Only spaces are dropped, not tabs; an all-space text gives an empty string.
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string historyDescription(std::string_view description)
{
    // The text is cut first and trimmed second, so a description whose 18th character is a space
    // still matches one that is shorter.
    return withoutTrailingBlanks(CutToCharacters(description, kHistoryDescriptionLength));
}

// A description marked with a leading asterisk is listed without it.
std::string listedDescription(const std::string& description)
{
    // Only one leading asterisk is removed.
    return !description.empty() && description.front() == '*' ? description.substr(1) : description;
}

void leaveBrowsing(Context& ctx)
{
    ctx.ports.textWindow.gotoXY(15, 10);
    ClearScreen(ctx);
}

// Declared ahead because listHistory and showAccounts call each other.
void showAccounts(Context& ctx, SetCode setCode);

void listHistory(Context& ctx, SetCode setCode, const Account& account)
{
    ClearScreen(ctx);
    TextWindow& window = ctx.ports.textWindow;
    window.bringToTop();
    window.clear();
    window.write("        FUND        DESCRIPTION         DATE       PRICE");
    window.lineEnd();
    // A missing history file shows a message and waits for a key; no entries are read.
    if (FileMissing(ctx.home(), ctx.portfolio().paths().historyDat)) {
        window.write("File does not exist, press <ENTER>");
        window.readKey();
    } else {
        for (const PriceHistoryEntry& entry : EntriesOfAccount(ReadPriceHistory(ctx.portfolio()), setCode, account.description)) {
            window.write(PriceHistoryViewLine(ctx, entry));
            window.lineEnd();
        }
        window.lineEnd();
        window.gotoXY(20, window.whereY());
        window.write("Press  <ENTER>  to continue");
        window.readKey();
    }
    window.clear();
    ctx.ports.screen.bringToTop();
    // The accounts stay on offer, so that another one's prices can follow.
    showAccounts(ctx, setCode);
}

void showAccounts(Context& ctx, SetCode setCode)
{
    AccountSet set;
    // The set is read only when both its files exist; otherwise the list offers nothing but
    // "Exit".
    if (!FileMissing(ctx.home(), ctx.portfolio().setPaths(setCode).accountFile) && !FileMissing(ctx.home(), ctx.portfolio().setPaths(setCode).holdingsFile))
        set = ReadAccountSet(ctx.portfolio(), setCode);
    // The accounts move into a shared_ptr, so the pick callback, which the list screen keeps after
    // this call returns, owns them.
    const auto accounts = std::make_shared<std::vector<Account>>(std::move(set.accounts));

    ClearScreen(ctx);
    ShowText(ctx, "Select the account for Viewing:", 100, 100, 1);
    const auto count = static_cast<int>(accounts->size());
    // With 3 accounts, rows 1 to 3 open accounts 0 to 2, row 4 leaves the browse, and row 5 does
    // nothing.
    auto list = std::make_shared<BrowsingList>(2, [setCode, accounts, count](Context& ctx, int row) {
        if (row <= count)
            listHistory(ctx, setCode, (*accounts)[static_cast<std::size_t>(row - 1)]);
        else if (row == count + 1)
            leaveBrowsing(ctx);
    });
    for (const Account& account : *accounts)
        list->addChoice(listedDescription(account.description));
    list->addChoice("Exit this procedure");
    list->drawRows(ctx);
    ShowTextIn(ctx, kRed, "Click on the desired account", 100, 650, 1);
    SetListScreen(ctx, std::move(list));
}

}  // namespace

std::string PriceHistoryViewLine(const Context& ctx, const PriceHistoryEntry& entry)
{
    // Only fund group sets get a group name; stocks and bonds leave the column blank.
    const std::string group = IsFundGroupSet(entry.setCode)
        ? ctx.home().groupName(GroupNumber(entry.setCode))
        : std::string();
    // Fields are padded on the left to 14, 20 and 12 characters, and the price takes 10 characters
    // with 2 decimals.
    return PadLeftToCharacters(group, 14) + PadLeftToCharacters(entry.description, 20)
        + PadLeftToCharacters(entry.date, 12) + FormatFixed(entry.price, 10, 2);
}

std::vector<PriceHistoryEntry> EntriesOfAccount(const std::vector<PriceHistoryEntry>& history, SetCode setCode,
                                                const std::string& description)
{
    const std::string wanted = historyDescription(description);
    std::vector<PriceHistoryEntry> found;
    for (const PriceHistoryEntry& entry : history) {
        if (entry.setCode == setCode && historyDescription(entry.description) == wanted)
            found.push_back(entry);
    }
    return found;
}

void ShowViewedSets(Context& ctx)
{
    RequireOpenPortfolio(ctx);
    ctx.ports.screen.bringToTop();
    ClearScreen(ctx);
    ShowText(ctx, "SELECT THE SECURITIES FOR VIEWING:", 100, 100, 1);
    std::vector<SetCode> sets;
    // Non-brokerage groups come in selectedGroups order, and stocks and bonds always follow as the
    // last two sets.
    for (const SelectedGroup& group : ctx.home().selectedGroups()) {
        if (!IsBrokerageGroup(group.number))
            sets.push_back(FundGroupSet(group.number));
    }
    sets.push_back(SetCode::Stocks);
    sets.push_back(SetCode::Bonds);
    auto list = std::make_shared<BrowsingList>(1, [sets](Context& ctx, int row) {
        const auto setCount = static_cast<int>(sets.size());
        if (row <= setCount)
            showAccounts(ctx, sets[static_cast<std::size_t>(row - 1)]);
        else if (row == setCount + 1)
            leaveBrowsing(ctx);
    });
    for (SetCode setCode : sets)
        list->addChoice(ctx.portfolio().setName(setCode));
    list->addChoice("Exit this procedure");
    list->drawRows(ctx);
    ShowTextIn(ctx, kRed, "Click on the desired account", 100, 650, 1);
    SetListScreen(ctx, std::move(list));
}

}  // namespace tallowmere
