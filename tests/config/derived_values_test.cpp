/*
 * Checks how selected groups, group names and the port name are derived from configuration values.
 * SelectedGroups walks a selection array indexed by group line against a group table and returns
 * numbered, named groups. GroupNames lays the user fund names over the initial table, and PortName
 * turns the modem port into text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "config/derived_values.h"
#include "support/scripted_context.h"

namespace tallowmere {
namespace {

// Reduces the result to its numbers in returned order, so a whole case compares as one vector and
// an ordering difference shows up.
std::vector<int> numbers(const std::vector<SelectedGroup>& groups)
{
    std::vector<int> found;
    for (const auto& group : groups)
        found.push_back(group.number);
    return found;
}

struct SelectionCase {
    const char* name;
    std::vector<std::pair<int, int>> entries;  // group line -> selection number
    // Expected group numbers, in the order SelectedGroups returns them.
    std::vector<int> selected;
};

TEST(SelectedGroups, FollowTheMatchingRule)
{
    const std::vector<SelectionCase> cases{
        {"groups 1 and 3", {{1, 1}, {3, 3}}, {1, 3}},
        {"a number out of place stops the matching after it", {{2, 3}, {4, 1}}, {3}},
        {"nothing selected", {}, {}},
        {"Fidelity with its brokerage and cash", {{2, 2}, {16, 16}, {17, 17}}, {2, 16, 17}},
        {"a user group", {{2, 2}, {13, 13}, {20, 20}}, {2, 13, 20}},
        {"a larger number first hides the smaller after it", {{1, 5}, {2, 3}}, {5}},
        {"every group", {{1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},
                         {8, 8},   {9, 9},   {10, 10}, {11, 11}, {12, 12}, {13, 13}, {14, 14},
                         {15, 15}, {16, 16}, {17, 17}, {18, 18}, {19, 19}, {20, 20}},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
    };
    const auto table = InitialGroupTable();
    for (const auto& selectionCase : cases) {
        SCOPED_TRACE(selectionCase.name);
        // Sized kGroupCount + 1 so group lines index it directly from 1; entries left at zero are
        // the unselected lines, as the empty case shows.
        std::array<int, kGroupCount + 1> selection{};
        for (const auto& [group, number] : selectionCase.entries)
            selection[static_cast<size_t>(group)] = number;
        EXPECT_EQ(numbers(SelectedGroups(selection, table)), selectionCase.selected);
    }
}

TEST(SelectedGroups, CarryTheNamesOfTheGroupTable)
{
    auto table = InitialGroupTable();
    // Changing one table entry proves the names are taken from the table passed in, not from the
    // initial one.
    table[13] = "Janus";
    std::array<int, kGroupCount + 1> selection{};
    selection[3] = 3;
    selection[13] = 13;
    const auto selected = SelectedGroups(selection, table);
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0].name, "T.Rowe Price");
    EXPECT_EQ(selected[1].name, "Janus");
}

TEST(GroupNames, UserFundNamesReplaceTheInitialNamesEvenWhenEmpty)
{
    Configuration values;
    values.userFundNames = {"Janus", "", "Twentieth", "", ""};
    // Port 2 should come out as the text COM2.
    values.modemPort = 2;
    const GroupTable table = GroupNames(values);
    EXPECT_EQ(table[13], "Janus");
    EXPECT_EQ(table[14], "");
    EXPECT_EQ(table[15], "Twentieth");
    EXPECT_EQ(table[19], "");
    EXPECT_EQ(table[20], "");
    EXPECT_EQ(table[12], "Value Line");
    EXPECT_EQ(table[16], "_Fidel Broker");
    EXPECT_EQ(PortName(values), "COM2");
}

}  // namespace
}  // namespace tallowmere
