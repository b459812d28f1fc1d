// Reading the bond set as the bond screen and the portfolio summary use it: a
// bond bought lately carries the recent-purchase mark "1" on line 2 for 90
// days, and a reading that finds a mark that has expired clears it and writes
// the account file back. Nothing here draws.
#pragma once

#include "storage/account_set.h"

namespace tallowmere {

class Portfolio;

// The portfolio's bond set; the account file is rewritten (joining an open
// storage update) whenever a mark was seen, so that expired marks disappear
// from it. A purchase date that cannot be read keeps its mark.
AccountSet ReadBondSet(Portfolio& portfolio);

}  // namespace tallowmere
