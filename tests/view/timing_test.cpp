/*
 * Tests the timing helpers built on clock readings of seconds and hundredths. Because only seconds
 * and hundredths are compared, elapsed time wraps every minute. Pause measures its wait that way,
 * so it can never wait a full minute and ends at its top instead. The scripted clock's idle
 * advances time by one hundredth per call, which is how the tests move the clock and how waits
 * pass.
 */
#include <gtest/gtest.h>

#include "view/timing.h"
#include "support/scripted_context.h"

namespace tallowmere {
namespace {

TEST(ElapsedHundredths, MeasuresWithinAMinuteAcrossItsWrap)
{
    struct Case {
        int startSecond, startHundredths, second, hundredths, expected;
    };
    const Case cases[] = {
        {10, 0, 11, 50, 150},
        {59, 90, 0, 10, 20},   // across the full minute
        {58, 90, 1, 20, 230},  // (1 - 58) mod 60 = 3 seconds, less 70 hundredths
        {30, 50, 30, 40, 90},  // a negative sum gets 100 added
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ElapsedHundredths(c.startSecond, c.startHundredths, c.second, c.hundredths), c.expected);
    }
}

TEST(Pause, WaitsTheRequestedTimeAndShowsTheSeconds)
{
    testing::ScriptedContext run(1996, 12, 5, 10, 0, 59);
    // Starting at 10:00:59.00, the 150 hundredth wait ends at 10:01:00.50 and crosses the minute.
    EXPECT_EQ(Pause(run.ctx, 150, PauseDisplay::Seconds), 150);
    const ClockReading now = run.backend.clock.now();
    EXPECT_EQ(now.minute, 1);
    EXPECT_EQ(now.second, 0);
    EXPECT_EQ(now.hundredths, 50);
    const auto texts = run.texts();
    ASSERT_EQ(texts.size(), 1u) << "the running seconds overwrite each other";
    // The running seconds stand at logical 480, 30: the value divided by 100, right-aligned in six
    // characters with two decimals, then sec.
    EXPECT_EQ(texts[0].text, "  1.50 sec.");
    EXPECT_EQ(texts[0].logicalX, 480);
    EXPECT_EQ(texts[0].logicalY, 30);
}

TEST(Pause, WithoutDisplayDrawsNothingAndLongWaitsEnd)
{
    testing::ScriptedContext run;
    EXPECT_EQ(Pause(run.ctx, 20, PauseDisplay::Off), 20);
    EXPECT_TRUE(run.texts().empty());
    // A minute or more could never be measured, and starting 20 hundredths into a
    // second the measure tops out at 5979: the wait still ends, at its top.
    EXPECT_EQ(Pause(run.ctx, 6000, PauseDisplay::Off), 5979);
    run.backend.clock.set(1996, 12, 5, 10, 0, 0);
    for (int i = 0; i < 40; ++i)
        run.backend.clock.idle();
    EXPECT_EQ(Pause(run.ctx, 5990, PauseDisplay::Off), 5959);  // 59.99 s less the 0.40 start
}

TEST(SecondsText, IsSixCharactersAndSec)
{
    EXPECT_EQ(SecondsText(150), "  1.50 sec.");
    EXPECT_EQ(SecondsText(5999), " 59.99 sec.");
}

TEST(Beep, WaitsAndRingsInTheTextWindow)
{
    testing::ScriptedContext run;
    run.backend.textWindow.write("question");
    Beep(run.ctx);
    EXPECT_EQ(run.backend.textWindow.buffer().bells(), 1);
    EXPECT_EQ(run.backend.textWindow.whereY(), 2);
    EXPECT_EQ(run.backend.textWindow.whereX(), 1);
}

TEST(Stopwatch, BorrowsAcrossUnitsAndFormatsMinutesAndSeconds)
{
    testing::ScriptedContext run(1996, 12, 5, 10, 58, 59);
    for (int i = 0; i < 90; ++i)
        run.backend.clock.idle();  // 10:58:59.90
    Stopwatch(run.ctx, StopwatchMode::Start);
    run.backend.clock.set(1996, 12, 5, 11, 1, 5);
    for (int i = 0; i < 10; ++i)
        run.backend.clock.idle();  // 11:01:05.10
    // Borrowing from 10:58:59.90 to 11:01:05.10: 10 - 90 gives 20 hundredths with one second
    // borrowed, 5 - 59 - 1 gives 5 seconds with one minute borrowed, and 1 - 58 - 1 gives 2
    // minutes with the hour borrowed. That makes 2:05 and 125.20 seconds.
    Stopwatch(run.ctx, StopwatchMode::Read);
    EXPECT_EQ(run.ctx.shell.stopwatch.text, "2:05");
    EXPECT_NEAR(run.ctx.shell.stopwatch.elapsedSeconds, 125.2, 1e-9);
}

TEST(PromptEnter, PutsTheHintAndTheQuestionMark)
{
    testing::ScriptedContext run;
    run.backend.textWindow.write("Amount");
    PromptEnter(run.ctx, PromptStyle::WithEnterHint);
    const auto& buffer = run.backend.textWindow.buffer();
    // The hint starts at index 59, which is column 60 counting from 1.
    EXPECT_EQ(buffer.lineText(2).substr(59, 17), "and press <ENTER>");
    // 60 + 17 - 45: the question mark stands at column 32, the cursor on it.
    EXPECT_EQ(buffer.lineText(2)[31], '?');
    EXPECT_EQ(buffer.column(), 32);
    EXPECT_EQ(buffer.line(), 2);

    run.backend.textWindow.clear();
    PromptEnter(run.ctx, PromptStyle::QuestionMarkOnly);
    // In the cleared window, QuestionMarkOnly puts just the question mark at column 1 of the first
    // line, with the cursor on it.
    EXPECT_EQ(buffer.lineText(1)[0], '?');
    EXPECT_EQ(buffer.column(), 1);
}

}  // namespace
}  // namespace tallowmere
