// The values formed from the configuration when it is loaded at start: the
// modem port name, the user fund names in the group table and the list of
// selected fund groups.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "config/configuration.h"

namespace tallowmere {

struct Context;

// "COM" + port number into ctx.shell.portName; the five user fund names into
// groups 13, 14, 15, 19 and 20 of ctx.shell.groupTable, empty names included.
void ApplyConfiguration(Context& ctx);

// The selected groups in increasing group number. The non-zero selection
// numbers are taken in file order; group j is appended only when the next of
// them equals j, so a number out of place stops the matching of those after it.
std::vector<SelectedGroup> SelectedGroups(const std::array<int, kGroupCount + 1>& selection,
                                          const std::array<std::string, kGroupCount + 1>& groupTable);

}  // namespace tallowmere
