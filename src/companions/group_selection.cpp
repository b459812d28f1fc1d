/*
 * Turns the configuration's selection list into fund group numbers in list order, and can read
 * funds.cfg again before doing so. Slot 0 is skipped, as are numbers outside 1 to kGroupCount, the
 * two brokerage groups and repeats.
 */
#include "companions/group_selection.h"

#include <algorithm>

#include "storage/data_home.h"
#include "config/configuration_file.h"
#include "storage/portfolio_files.h"

namespace tallowmere {

std::vector<int> GroupsInSelectionOrder(const Configuration& configuration)
{
    std::vector<int> groups;
    for (std::size_t slot = 1; slot < configuration.selection.size(); ++slot) {
        const int group = configuration.selection[slot];
        if (group < 1 || group > kGroupCount || group == kFidelityBrokerageGroup || group == kVanguardBrokerageGroup)
            continue;
        // Only the first occurrence is kept, so a selection of 3, 5, 3 in slots 1 to 3 gives {3,
        // 5}.
        if (std::find(groups.begin(), groups.end(), group) == groups.end())
            groups.push_back(group);
    }
    return groups;
}

std::vector<int> ReloadGroupSelection(DataHome& home)
{
    LoadConfiguration(home);
    return GroupsInSelectionOrder(home.configuration());
}

}  // namespace tallowmere
