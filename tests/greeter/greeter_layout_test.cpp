/*
 * Checks LayoutTitle, which scales a title position on a 1024 x 714 logical grid to the real
 * window size, rounding to the nearest pixel. It uses a 48-pixel font only when the width exceeds
 * 900 and the height exceeds 560, and 32 otherwise.
 */
#include <gtest/gtest.h>

#include "greeter/greeter_layout.h"

namespace tallowmere::greeter {
namespace {

TEST(GreeterTitle, LargeFontOnlyAbove900By560)
{
    struct Case {
        int width, height, fontHeight;
    };
    // Both limits are exclusive: 900 wide, or 560 high, keeps the small font even when the other
    // side is large.
    const Case cases[] = {
        {901, 561, 48}, {900, 700, 32}, {1200, 560, 32}, {1920, 1080, 48}, {640, 480, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(LayoutTitle(c.width, c.height).fontHeight, c.fontHeight);
    }
}

TEST(GreeterTitle, StandsAtTheScaledLogicalPosition)
{
    // (180, 50) on the 1024 x 714 grid: 180 * 2048 / 1024 and 50 * 1428 / 714.
    const TitleLayout doubled = LayoutTitle(2048, 1428);
    EXPECT_EQ(doubled.x, 360);
    EXPECT_EQ(doubled.y, 100);
    // 180 * 800 / 1024 = 140.6 and 50 * 600 / 714 = 42.0, rounded.
    const TitleLayout small = LayoutTitle(800, 600);
    EXPECT_EQ(small.x, 141);
    EXPECT_EQ(small.y, 42);
}

}  // namespace
}  // namespace tallowmere::greeter
