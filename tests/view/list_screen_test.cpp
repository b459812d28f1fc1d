/*
 * Tests how ListScreen maps pointer coordinates to a row, a gap or a column, how it draws rows on
 * screen and prints them from the same cell table, and how the context holds the current list
 * screen. The pick mode is read from whichever list screen the context holds, and clearing the
 * screen drops that list, leaving no pick mode.
 */
#include "view/list_screen.h"

#include <gtest/gtest.h>

#include "view/screen_text.h"
#include "support/scripted_context.h"
#include "support/list_on_screen.h"

namespace tallowmere {
namespace {

class RecordingList : public ListScreen {
public:
    // Row r's texts stand at y 120 + 40r. The column pairs are x and width, so column 1 spans 560
    // to 669, column 2 spans 670 to 749 and column 3 spans 750 to 879.
    RecordingList()
        : ListScreen(kPickFundAccount, 0, 120, 40, 1, {{10, 0}, {560, 110}, {670, 80}, {750, 130}, {840, 0}})
    {
    }
    // Picks are recorded rather than acted on, so a test can see exactly what reached the list.
    void pick(Context&, const ListPick& pick) override { picks.push_back(pick); }
    std::vector<ListPick> picks;
};

TEST(ListScreen, BandsStartAnEighthPitchAboveEachRowAndTheGapsCountAsTheNextRow)
{
    RecordingList list;
    struct Case {
        double y;
        bool onRow;
        int row;
    } cases[] = {
        // Row r's texts stand at 120 + 40 r; its band is [115 + 40 r, 145 + 40 r).
        // The gap [145 + 40 r, 155 + 40 r) belongs to row r + 1.
        {160, true, 1}, {155, true, 1}, {144.9, true, 0}, {145, false, 1}, {154.9, false, 1},
        {175, true, 1}, {184.9, true, 1}, {185, false, 2}, {195, true, 2},
        {100, true, -1}, {120, true, 0}, {30, false, -2},
    };
    // Worked out by hand from the band rule: (y - 120 + 5) / 40, on a row when the
    // fraction is below 3/4, else in the gap before the next row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        // Negative rows follow the same rule with a floored quotient: y 30 gives -85 / 40 =
        // -2.125, which floors to -3 with fraction 0.875. That puts it in the gap before row -2.
        const ListPick pick = list.hitTest(600, c.y);
        EXPECT_EQ(pick.onRow, c.onRow);
        EXPECT_EQ(pick.row, c.row);
    }
}

TEST(ListScreen, ColumnsArePickedFromTheirXForTheirWidth)
{
    RecordingList list;
    struct Case {
        double x;
        int column;
    } cases[] = {{559, 0}, {560, 1}, {669, 1}, {670, 2}, {749, 2}, {750, 3}, {879, 3}, {880, 0}, {20, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // Any x outside every span of positive width falls to column 0, which is why both 880 and
        // 20 give 0.
        EXPECT_EQ(list.hitTest(c.x, 160).column, c.column);
    }
    EXPECT_EQ(list.pickColumnX(1), 560);
    EXPECT_EQ(list.pickColumnX(3), 750);
    // Column 4 has width 0, so it has no pick position and yields -1.
    EXPECT_EQ(list.pickColumnX(4), -1);
}

TEST(ListScreen, DrawsShownCellsAndPrintsPrintedOnesFromOneTable)
{
    testing::ScriptedContext scripted;
    RecordingList list;
    // Each cell holds a screen text, a printed text and a colour, and the empty third cell still
    // counts as a column.
    list.addRow({{"A", "  A", kBlack}, {" 2500.12", "   2500.12", kBlack}, {}, {"*******", "*******", kRed}});
    list.drawRows(scripted.ctx);
    const auto texts = scripted.texts();
    ASSERT_EQ(texts.size(), 5u) << "one text per column, empty ones too";
    EXPECT_EQ(texts[0].logicalX, 10);
    EXPECT_EQ(texts[0].logicalY, 160);
    EXPECT_EQ(texts[1].text, " 2500.12");
    EXPECT_EQ(texts[1].logicalX, 560);
    EXPECT_EQ(texts[2].text, "");
    EXPECT_EQ(texts[3].colour, kRed);
    // printedRows joins the printed texts of one row with no separator, while the screen texts are
    // drawn separately at their column positions.
    EXPECT_EQ(list.printedRows(), std::vector<std::string>{"  A   2500.12*******"});
}

TEST(ListScreen, ClearingTheScreenLeavesNothingToPick)
{
    testing::ScriptedContext scripted;
    // While the list is the context's current screen, the pick mode comes from the list.
    SetListScreen(scripted.ctx, std::make_shared<RecordingList>());
    EXPECT_EQ(PickModeOnScreen(scripted.ctx), kPickFundAccount);
    ClearScreen(scripted.ctx);
    EXPECT_EQ(scripted.ctx.shell.listScreen, nullptr);
    EXPECT_EQ(PickModeOnScreen(scripted.ctx), kNoPick);
}

}  // namespace
}  // namespace tallowmere
