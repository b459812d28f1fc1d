// The fund groups the quote import and the symbol change go through: the
// configuration's selection list read afresh, its non-zero entries in the order
// they stand in funds.cfg, without the brokerage files 16 and 18.
#pragma once

#include <vector>

namespace tallowmere {

class DataHome;
struct Configuration;

// The group numbers of the selection in list order; numbers outside 1..20 and
// repeats are passed over.
std::vector<int> GroupsInSelectionOrder(const Configuration& configuration);

// The same after funds.cfg has been loaded again (a malformed file throws
// DataFileError).
std::vector<int> ReloadGroupSelection(DataHome& home);

}  // namespace tallowmere
