/*
 * Derives the fund-group names and the selected groups from the configuration. GroupNames overlays
 * the user's five fund names on the fixed table. SelectedGroups pairs the matched group numbers
 * with names from such a table.
 */
#include "config/derived_values.h"

namespace tallowmere {

GroupTable InitialGroupTable()
{
    // Twenty-one entries, with the empty name at index 0.
    return {"",           "Vanguard",      "Fidelity", "T.Rowe Price", "Scudder",         "Capitol",
            "Oppenheimer", "Franklin",     "20th Century", "Keystone", "Merrill Lynch",   "Benham",
            "Value Line", "Fund1",         "Fund2",    "Fund3",        "_Fidel Broker",   "Broker Cash",
            "_Vanguard Broker", "Fund4",   "Fund5"};
}

GroupTable GroupNames(const Configuration& values)
{
    GroupTable names = InitialGroupTable();
    for (size_t i = 0; i < kUserGroups.size(); ++i)
        names[static_cast<size_t>(kUserGroups[i])] = values.userFundNames[i];
    return names;
}

std::string PortName(const Configuration& values)
{
    // A modemPort of 2 gives "COM2".
    return "COM" + std::to_string(values.modemPort);
}

std::vector<SelectedGroup> SelectedGroups(const std::array<int, kGroupCount + 1>& selection,
                                          const GroupTable& groupTable)
{
    std::vector<int> working;
    for (int group = 1; group <= kGroupCount; ++group) {
        // Zero entries are dropped; the rest keep their order by group index.
        if (selection[static_cast<size_t>(group)] != 0)
            working.push_back(selection[static_cast<size_t>(group)]);
    }
    // Selection numbers 0, 3, 0, 1 compact to 3, 1: group 3 matches, and the 1
    // after it is never reached because the groups only count upwards.
    std::vector<SelectedGroup> selected;
    size_t next = 0;
    for (int group = 1; group <= kGroupCount; ++group) {
        // Selection numbers 1, 2, 5 match groups 1 and 2, then 5 when the loop reaches group 5.
        if (next < working.size() && working[next] == group) {
            selected.push_back({group, groupTable[static_cast<size_t>(group)]});
            ++next;
        }
    }
    return selected;
}

}  // namespace tallowmere
