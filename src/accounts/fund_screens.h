// The mutual-fund side of the account screens: the list of selected fund groups
// and the pick of one, the account screen of a fund group with values and
// total, the "Accounts screen" command that redraws the current set, and the
// choice of account sets for the capital-gains methods.
#pragma once

#include <optional>
#include <vector>

#include "config/configuration.h"
#include "storage/set_code.h"
#include "view/list_screen.h"

namespace tallowmere {

struct Context;

// The groups in ascending byte order of their names (upper case before lower
// case, so the brokerage groups "_..." come after every capitalised name). An
// exchange sort: each position takes every later, smaller name in turn.
std::vector<SelectedGroup> SortGroupsByName(std::vector<SelectedGroup> groups);

// What a click on the row of a brokerage group (16 or 18) opens: the brokerage
// menu of the telephone part, given by the application.
using BrokerageMenuOpener = std::function<void(Context& ctx, int group)>;

// Command 110: the selected fund groups as a pickable list.
void ShowFundGroups(Context& ctx, const BrokerageMenuOpener& openBrokerage);
// The account screen of the current fund group, read afresh from its files.
void ShowFundAccounts(Context& ctx);
// Command 231: measures the window and redraws the current set's screen (fund
// group, stocks or bonds; nothing for the bank set).
void ShowCurrentSet(Context& ctx);
// One row of the set choice: an account set with the name listed, or, with
// no code, "Exit this procedure".
struct SetChoice {
    std::optional<SetCode> code;
    std::string name;
};
using SetChoiceFunction = std::function<void(Context& ctx, const SetChoice& choice)>;

// The list of account sets the capital-gains methods choose from: the selected
// fund groups but the two brokerage groups, then "Stocks", "Bonds" and "Exit
// this procedure". A click on a row starts `onPick` with its choice; a click
// below the list does nothing.
void ShowSetChoice(Context& ctx, SetChoiceFunction onPick);

}  // namespace tallowmere
