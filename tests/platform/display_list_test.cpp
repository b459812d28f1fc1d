/*
 * Checks DisplayList, which drops earlier text items that a later opaque text or a box fully
 * hides, and TextBuffer, an 80-column grid with 1-based positions. The buffer wraps, scrolls at
 * its last line, calls a bell handler on BEL and ignores cursor moves outside its bounds.
 * ColourName gives a name for known colours and #rrggbb hex otherwise.
 */
#include <gtest/gtest.h>

#include "platform/display_list.h"
#include "platform/text_buffer.h"

namespace tallowmere {
namespace {

// All items share one font, so only position and text length decide what covers what.
TextItem textAt(int x, int y, std::string text)
{
    TextItem item;
    item.pixelX = x;
    item.pixelY = y;
    item.font = {"Courier New", 9, 800};
    item.text = std::move(text);
    return item;
}

TEST(DisplayList, AnOpaqueTextHidesWhatItCompletelyCovers)
{
    DisplayList list;
    list.addText(textAt(10, 10, "abc"));
    list.addText(textAt(10, 10, "xyz"));   // same length: replaces
    list.addText(textAt(10, 10, "q"));     // shorter: the rest stays visible
    list.addText(textAt(20, 10, "other"));
    // abc was replaced, xyz survives under the shorter q, and other stands at a different
    // position.
    ASSERT_EQ(list.items().size(), 3u);
    EXPECT_EQ(list.items()[0].text.text, "xyz");
    EXPECT_EQ(list.items()[1].text.text, "q");
}

TEST(DisplayList, ABoxCoversTextsStartingInsideIt)
{
    DisplayList list;
    list.addText(textAt(310, 20, "working"));
    list.addText(textAt(400, 20, "outside"));
    // The text starting inside the box's area is dropped, the one at x 400 stays, and the box is
    // appended after it.
    list.addBox({300, 10, 360, 40, kCyan, {}});
    ASSERT_EQ(list.items().size(), 2u);
    EXPECT_EQ(list.items()[0].text.text, "outside");
    EXPECT_EQ(list.items()[1].kind, DisplayItem::Kind::Box);
}

TEST(DisplayList, NamesColours)
{
    EXPECT_EQ(ColourName(kBlack), "black");
    EXPECT_EQ(ColourName(kRed), "red");
    // An unnamed colour gives two lower-case hex digits per component, so 0, 255, 10 becomes
    // #00ff0a.
    EXPECT_EQ(ColourName({0, 255, 10}), "#00ff0a");
}

TEST(TextBuffer, WrapsAtEightyColumnsAndScrollsAtTheLastLine)
{
    TextBuffer buffer;
    buffer.write(std::string(80, 'a'));
    EXPECT_EQ(buffer.line(), 2);
    EXPECT_EQ(buffer.column(), 1);
    buffer.write("b");
    EXPECT_EQ(buffer.lineText(2).substr(0, 1), "b");

    buffer.gotoXY(1, TextBuffer::kLines);
    buffer.write("last");
    buffer.lineEnd();
    EXPECT_EQ(buffer.line(), TextBuffer::kLines);
    EXPECT_EQ(buffer.lineText(TextBuffer::kLines - 1).substr(0, 4), "last");
    EXPECT_EQ(buffer.lineText(1).substr(0, 1), "b") << "the first line scrolled away";
}

TEST(TextBuffer, BellRingsAndLeavesNoCharacter)
{
    TextBuffer buffer;
    int rung = 0;
    buffer.setBellHandler([&] { ++rung; });
    // BEL calls the handler and counts in bells() but takes no column, so b directly follows a.
    buffer.write("a\ab");
    EXPECT_EQ(rung, 1);
    EXPECT_EQ(buffer.bells(), 1);
    EXPECT_EQ(buffer.lineText(1).substr(0, 2), "ab");
}

TEST(TextBuffer, IgnoresPositionsOutsideTheBuffer)
{
    TextBuffer buffer;
    buffer.gotoXY(5, 3);
    buffer.gotoXY(0, 1);
    buffer.gotoXY(81, 1);
    buffer.gotoXY(1, 701);
    EXPECT_EQ(buffer.column(), 5);
    EXPECT_EQ(buffer.line(), 3);
    // clear returns the cursor to column 1, and lastUsedLine reports 0.
    buffer.clear();
    EXPECT_EQ(buffer.column(), 1);
    EXPECT_EQ(buffer.lastUsedLine(), 0);
}

}  // namespace
}  // namespace tallowmere
