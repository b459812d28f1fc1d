// Changing a quantity, a yield or a price by clicking on it on an account
// screen: the new value is typed into the input box, shared with the other
// accounts of the same fund, logged and written back, and the screen redrawn.
#pragma once

#include "accounts/holding_change.h"

namespace tallowmere {

struct Context;
struct ListPick;
class AccountListScreen;

// `pick` is where the click fell on `screen`'s list: a row from 1 to the row
// count and a value column (1 quantity, 2 yield, 3 price). The change works on
// the set the screen shows.
void ChangeValueByClick(Context& ctx, const AccountListScreen& screen, const ListPick& pick);

}  // namespace tallowmere
