// Changing a quantity, a yield or a price by clicking on it on an account
// screen: the new value is typed into the input box, shared with the other
// accounts of the same fund, logged and written back, and the screen redrawn.
#pragma once

#include "accounts/holding_change.h"

namespace tallowmere {

struct Context;
struct ListPick;
class AccountListScreen;

// What the value change says when the value clicked is no longer the one the
// screen showed (after the account's description).
inline constexpr const char* kChangedByAnotherProgram = "changed by another program; the screen is shown again";

// `pick` is where the click fell on `screen`'s list: a row from 1 to the row
// count and a value column (1 quantity, 2 yield, 3 price). The change is made
// on the set as its files hold it when the new value has been typed: when
// another program has changed the clicked value since the screen was drawn,
// nothing is written, the screen is drawn again from the files and says so.
void ChangeValueByClick(Context& ctx, const AccountListScreen& screen, const ListPick& pick);

}  // namespace tallowmere
