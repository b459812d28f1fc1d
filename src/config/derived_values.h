// The values formed from the configuration: the fund-group names with the five
// the user named, the list of selected fund groups and the modem port's name.
// Plain functions of the values.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "config/configuration.h"

namespace tallowmere {

// Index 1..20; index 0 unused so group numbers index directly.
using GroupTable = std::array<std::string, kGroupCount + 1>;

// The fund-group names before any configuration is read.
GroupTable InitialGroupTable();
// The same with the five user fund names of the configuration in groups 13,
// 14, 15, 19 and 20, empty names included.
GroupTable GroupNames(const Configuration& values);

// "COM" + the configured port number.
std::string PortName(const Configuration& values);

// The selected groups in increasing group number. The non-zero selection
// numbers are taken in file order; group j is appended only when the next of
// them equals j, so a number out of place stops the matching of those after it.
std::vector<SelectedGroup> SelectedGroups(const std::array<int, kGroupCount + 1>& selection,
                                          const GroupTable& groupTable);

}  // namespace tallowmere
