/*
 * Checks the entry parsers that turn typed text into a number or a date age, each returning a
 * value on success and an empty optional on refusal. A refused number rings the text window bell
 * twice and shows one message at a fixed logical spot. A refused date instead clears the text
 * window and shows its own message without ringing.
 */
#include "view/entry.h"

#include <gtest/gtest.h>

#include "support/scripted_context.h"

namespace tallowmere {
namespace {

using testing::ScriptedContext;

TEST(EnteredNumber, ARefusalRingsTwiceAndShowsTheMessageWhereRefusalsGo)
{
    ScriptedContext run;
    EXPECT_EQ(EnteredNumber(run.ctx, "42.25"), 42.25);
    EXPECT_TRUE(run.texts().empty());
    EXPECT_EQ(run.backend.textWindow.buffer().bells(), 0);

    EXPECT_FALSE(EnteredNumber(run.ctx, "4x").has_value());
    // The valid entry above rang nothing, so both bells come from this single refusal.
    EXPECT_EQ(run.backend.textWindow.buffer().bells(), 2);
    const auto texts = run.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Invalid number was entered. Re-enter the sequence.");
    EXPECT_EQ(texts[0].logicalX, 50);
    EXPECT_EQ(texts[0].logicalY, 30);
    EXPECT_EQ(texts[0].sizeClass, 2);
}

TEST(EnteredValue, AValueOutOfItsRangeIsRefusedLikeANonNumber)
{
    ScriptedContext run;
    EXPECT_EQ(EnteredValue(run.ctx, "12.5", ValueKind::Price), 12.5);
    // 1e13 parses as a number but lies outside the price range, so it is refused through the same
    // message as malformed text.
    EXPECT_FALSE(EnteredValue(run.ctx, "1e13", ValueKind::Price).has_value());
    ASSERT_EQ(run.texts().size(), 1u);
    EXPECT_EQ(run.texts()[0].text, "Invalid number was entered. Re-enter the sequence.");
}

TEST(EnteredWholeNumber, AFractionIsRefused)
{
    ScriptedContext run;
    EXPECT_EQ(EnteredWholeNumber(run.ctx, "12"), 12.0);
    EXPECT_FALSE(EnteredWholeNumber(run.ctx, "12.5").has_value());
    // 3e9 has no fraction yet is still refused, so size counts as well as wholeness.
    EXPECT_FALSE(EnteredWholeNumber(run.ctx, "3e9").has_value());
    // Each of the two refusals rings twice, giving four.
    EXPECT_EQ(run.backend.textWindow.buffer().bells(), 4);
}

TEST(EnteredDateAge, AnInvalidDateClearsBothWindowsAndShowsTheDateMessage)
{
    ScriptedContext run(1996, 3, 1);
    EXPECT_EQ(EnteredDateAge(run.ctx, "01-01-96"), 59);
    // An empty entry counts as age 0 rather than as a refusal.
    EXPECT_EQ(EnteredDateAge(run.ctx, ""), 0);

    run.backend.textWindow.write("old question");
    // With 13 in the first field the date is refused.
    EXPECT_FALSE(EnteredDateAge(run.ctx, "13-01-96").has_value());
    // A last used line of 0 shows that the question written just before was cleared.
    EXPECT_EQ(run.backend.textWindow.buffer().lastUsedLine(), 0);
    const auto texts = run.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Incorrect date entered.  Re-start the procedure");
    EXPECT_EQ(run.backend.textWindow.buffer().bells(), 0);
}

}  // namespace
}  // namespace tallowmere
