// The list of an account screen: one row per account of the set, with the cells
// the screen draws and the printed copy prints, and the set as it was read for
// the screen. A click on a value cell changes that value (value_change.h), on the
// copy of the set that the screen shows, never on state another command replaced.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "view/list_screen.h"
#include "base/value_ranges.h"
#include "storage/account_set.h"

namespace tallowmere {

class AccountListScreen : public ListScreen {
public:
    AccountListScreen(PickMode mode, double top, double pitch, std::vector<ListColumn> columns, AccountSet set);

    const AccountSet& set() const { return m_set; }
    void pick(Context& ctx, const ListPick& pick) override;
    std::string helpOutsideRows() const override { return "transactions"; }

private:
    AccountSet m_set;
};

// The cells of a number: `width` on screen and `printWidth` printed, with
// `decimals`; a value outside the range of its kind shows the marker instead.
ListCell NumberCell(double value, ValueKind kind, int width, int printWidth, int decimals);
// A money amount on screen (13 characters, the configured currency) and printed
// (`printWidth`, `printDecimals`); an amount too large to show gives the marker.
ListCell MoneyCell(const Context& ctx, double amount, int printWidth, int printDecimals);
// A text shown as it is and printed right-aligned in `printWidth`.
ListCell TextCell(std::string_view text, int printWidth);

// Whether an amount can be shown as money; the total of a screen that holds one
// that cannot shows the marker.
bool ShowableAmount(double amount);
// A screen's total as money, or the marker when it cannot be shown.
std::string TotalText(const Context& ctx, double total);

// The printed copy of a list screen, while the printer switch is on: the title, a
// blank line, the heading lines, a blank line, one line per row, a form feed.
void PrintListCopy(Context& ctx, std::string_view title, std::initializer_list<std::string_view> headings,
                   const ListScreen& screen);

}  // namespace tallowmere
