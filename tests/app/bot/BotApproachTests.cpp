/*
 * Checks how far ahead on its walk to a fixed place a chaser comes into that place's view, by
 * spreading the walk from the place once and then asking for the depth at several cells.
 */
#include "app/bot/BotApproach.h"
#include "app/bot/BotWorld.h"
#include "tests/support/BotPlanWorld.h"

#include <gtest/gtest.h>

namespace maskfire {
namespace {

TEST(BotApproachTest, AChaserComesIntoFireAsFarOutAsThePlaceSeesDownItsWay) {
    const BotWorld world = BotPlanWorld(CORNER_PLAN);
    ASSERT_TRUE(world.HasLevel());
    const int width = world.Plan().Width;
    BotApproach approach;
    ASSERT_TRUE(approach.Spread(world, world.CellCenter({13, 5})));
    struct Case {
        MapCell At;
        float Reach;
        float Low, High;
        const char* What;
    };
    // A cell is one unit wide: from {9, 1} the turn at x 13 is 13 - 9 = 4 away, and from {13, 3}
    // the place at {13, 5} is 2 away.
    const Case cases[] = {
        {{9, 1}, 12.0f, 3.9f, 4.2f, "near the corner: it turns into the corridor four cells away"},
        {{1, 1}, 11.6f, 10.9f, 11.1f, "at the far end: the whole corridor, as far as the reach goes"},
        {{1, 1}, 6.0f, 5.9f, 6.1f, "the same place with a short gun"},
        {{13, 3}, 12.0f, 1.9f, 2.1f, "in the column: it is in sight down to its own cell"},
    };
    for (const Case& c : cases) {
        const float depth = approach.Depth(world, c.At.y * width + c.At.x, c.Reach);
        EXPECT_GE(depth, c.Low) << c.What;
        EXPECT_LE(depth, c.High) << c.What;
    }
    // A pocket its way does not reach.
    EXPECT_FLOAT_EQ(approach.Depth(world, 6 * width + 1, 12.0f), 0.0f);
}

} // namespace
} // namespace maskfire
