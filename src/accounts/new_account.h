// New accounts: the "Enter new account" command adds one account with its
// opening holding to the current account set, through the dialog of the set's
// kind, logs the opening purchase and, for funds and stocks, its price. A set
// holds at most 30 accounts.
#pragma once

namespace tallowmere {

struct Context;

// Command 244, for the current account set.
void EnterNewAccount(Context& ctx);

// Counts the holdings of the current set: true when another account fits;
// otherwise shows the refusal on a cleared window and returns false. Nothing
// is written either way.
bool CheckRoomForAccount(Context& ctx);

}  // namespace tallowmere
