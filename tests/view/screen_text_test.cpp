/*
 * Tests the helpers that draw text and status on screen. ShowText converts logical coordinates to
 * pixels using the client size from the last MeasureClient call. The font depends on size class
 * and screen size, and a text is drawn in the current colour and cut at 255 characters. The date
 * line is also sent to the printer when the printer switch is on. The busy box is cleared only
 * after a half second measured on the clock, and the not-available warning replaces the whole
 * page.
 */
#include <gtest/gtest.h>

#include "view/screen_text.h"
#include "view/timing.h"
#include "support/scripted_context.h"

namespace tallowmere {
namespace {

TEST(ShowText, ScalesTheLogicalGridToTheMeasuredClientArea)
{
    testing::ScriptedContext run;
    run.backend.screen.setClientSize({2048, 1428});
    ShowText(run.ctx, "before", 512, 357, 1);
    MeasureClient(run.ctx);
    // Measuring a 2048 by 1428 client doubles every position: 512 becomes 1024 and 357 becomes
    // 714, so the logical grid is 1024 by 714.
    ShowText(run.ctx, "after", 512, 357, 1);
    // Setting a new client size alone changes nothing; the 640 by 480 size takes effect only at
    // the next MeasureClient.
    run.backend.screen.setClientSize({640, 480});
    MeasureClient(run.ctx);
    ShowText(run.ctx, "small", 100, 100, 2);
    const auto texts = run.texts();
    ASSERT_EQ(texts.size(), 3u);
    // Until measured again the old scale holds.
    EXPECT_EQ(texts[0].pixelX, 512);
    EXPECT_EQ(texts[0].pixelY, 357);
    EXPECT_EQ(texts[1].pixelX, 1024);
    EXPECT_EQ(texts[1].pixelY, 714);
    // 100 * 640 / 1024 = 62.5 and 100 * 480 / 714 = 67.2: halves round away from zero.
    EXPECT_EQ(texts[2].pixelX, 63);
    EXPECT_EQ(texts[2].pixelY, 67);
}

TEST(ShowText, ChoosesTheFontBySizeClassAndScreenSize)
{
    struct Case {
        bool largeScreen;
        int sizeClass;
        const char* face;
        int points;
    };
    // Only a large screen at size class 2 switches the face to Helvetica, and every case asks for
    // weight 800.
    const Case cases[] = {
        {false, 1, "Courier New", 9},
        {false, 2, "Courier New", 10},
        {true, 1, "Courier New", 11},
        {true, 2, "Helvetica", 12},
    };
    for (const auto& c : cases) {
        // The trace value is the size class plus 10 on a large screen, so 12 marks the large class
        // 2 case.
        SCOPED_TRACE(c.sizeClass + (c.largeScreen ? 10 : 0));
        const FontRequest font = FontForClass(c.sizeClass, c.largeScreen);
        EXPECT_EQ(font.face, c.face);
        EXPECT_EQ(font.pointSize, c.points);
        EXPECT_EQ(font.weight, 800);
    }
}

TEST(ShowText, DrawsInTheCurrentColourAndCutsAt255Characters)
{
    testing::ScriptedContext run;
    ShowTextIn(run.ctx, kRed, std::string(300, 'x'), 1, 1, 2);
    ShowText(run.ctx, "plain", 1, 40, 1);
    const auto texts = run.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].colour, kRed);
    // The 300-character string arrives cut to its first 255.
    EXPECT_EQ(texts[0].text.size(), 255u);
    // The red text does not change the current colour: the plain ShowText that follows still draws
    // in black.
    EXPECT_EQ(texts[1].colour, kBlack);
}

TEST(ShowDateTime, WritesTheDateLineAndPrintsItWhileTheSwitchIsOn)
{
    struct Case {
        int year, month, day;
        const char* line;
    };
    // The day is padded with a space to two places, as in Dec  5.
    const Case cases[] = {
        {1996, 12, 5, "Date: Dec  5, 1996"},
        {2005, 1, 15, "Date: Jan 15, 2005"},
        {2060, 7, 4, "Date: Jul  4, 2060"},
        // Past 2060 the two-digit year reads as the 1900s.
        {2061, 7, 4, "Date: Jul  4, 1961"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        testing::ScriptedContext run(c.year, c.month, c.day);
        ShowDateTime(run.ctx);
        const auto texts = run.texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.line);
        EXPECT_EQ(texts[0].logicalX, 750);
        EXPECT_EQ(texts[0].logicalY, 5);
        EXPECT_EQ(texts[0].sizeClass, 2);
        // With the printer switch off, nothing reaches the printer even while the date is shown.
        EXPECT_TRUE(run.backend.printer.received().empty());
    }

    testing::ScriptedContext run;
    run.backend.printer.open();
    run.ctx.shell.printerSwitch = PrinterSwitch::On;
    ShowDateTime(run.ctx);
    // The printed copy is indented nine spaces and ends with a carriage return and line feed; the
    // default scripted date gives Dec  5, 1996.
    EXPECT_EQ(run.backend.printer.received(), "         Date: Dec  5, 1996\r\n");
}

TEST(ShowBusy, ShowsTheGreenBoxAndClearsItAfterHalfASecond)
{
    testing::ScriptedContext run;
    // Showing the busy state draws the green box and then the red message, sets the hourglass
    // pointer and captures the pointer.
    ShowBusy(run.ctx, "working", true);
    const auto& items = run.backend.screen.displayList().items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].box.fill, kGreen);
    EXPECT_EQ(items[0].box.left, 300);  // device pixels on a small screen
    EXPECT_EQ(items[1].text.text, "working");
    EXPECT_EQ(items[1].text.colour, kRed);
    EXPECT_EQ(run.backend.screen.pointer(), PointerShape::Hourglass);
    EXPECT_TRUE(run.backend.screen.captured());

    const ClockReading before = run.backend.clock.now();
    ShowBusy(run.ctx, "working", false);
    const ClockReading after = run.backend.clock.now();
    // Clearing waits on the clock before removing the box, which the 50 hundredths between the two
    // readings show.
    EXPECT_EQ(ElapsedHundredths(before.second, before.hundredths, after.second, after.hundredths), 50);
    EXPECT_EQ(run.backend.screen.pointer(), PointerShape::Arrow);
    EXPECT_FALSE(run.backend.screen.captured());
    const auto texts = run.texts();
    ASSERT_FALSE(texts.empty());
    // The message is overwritten by four spaces, and the current colour is left black.
    EXPECT_EQ(texts.back().text, "    ");
    EXPECT_EQ(run.ctx.shell.textColour, kBlack);
}

TEST(ShowNotAvailable, ClearsAndWarns)
{
    testing::ScriptedContext run;
    ShowText(run.ctx, "old page", 1, 1, 1);
    ShowNotAvailable(run.ctx);
    const auto& items = run.backend.screen.displayList().items();
    ASSERT_EQ(items.size(), 2u);
    // The old page is gone: only the exclamation icon and the warning remain, and one bell rings.
    EXPECT_EQ(items[0].icon.icon, IconKind::Exclamation);
    EXPECT_EQ(items[1].text.text, "This option is not available for this group of funds.");
    EXPECT_EQ(items[1].text.colour, kRed);
    EXPECT_EQ(run.ctx.shell.textColour, kBlack);
    EXPECT_EQ(run.backend.textWindow.buffer().bells(), 1);
}

}  // namespace
}  // namespace tallowmere
