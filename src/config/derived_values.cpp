#include "config/derived_values.h"

#include "base/context.h"

namespace tallowmere {

void ApplyConfiguration(Context& ctx)
{
    const Configuration& values = ctx.config.values;
    ctx.shell.portName = "COM" + std::to_string(values.modemPort);
    for (size_t i = 0; i < kUserGroups.size(); ++i)
        ctx.shell.groupTable[static_cast<size_t>(kUserGroups[i])] = values.userFundNames[i];
}

std::vector<SelectedGroup> SelectedGroups(const std::array<int, kGroupCount + 1>& selection,
                                          const std::array<std::string, kGroupCount + 1>& groupTable)
{
    std::vector<int> working;
    for (int group = 1; group <= kGroupCount; ++group) {
        if (selection[static_cast<size_t>(group)] != 0)
            working.push_back(selection[static_cast<size_t>(group)]);
    }
    // Selection numbers 0, 3, 0, 1 compact to 3, 1: group 3 matches, and the 1
    // after it is never reached because the groups only count upwards.
    std::vector<SelectedGroup> selected;
    size_t next = 0;
    for (int group = 1; group <= kGroupCount; ++group) {
        if (next < working.size() && working[next] == group) {
            selected.push_back({group, groupTable[static_cast<size_t>(group)]});
            ++next;
        }
    }
    return selected;
}

}  // namespace tallowmere
