/*
 * Checks the bot's geometry questions and its walking search on small drawn maps. The first test
 * compares the line for shots with the line for walking between the same two cells, since low
 * cover stops only the second. The other marks goal cells in a grid and checks which one the
 * search picks, how long the walk is and when it gives up.
 */
#include "app/bot/BotPath.h"
#include "app/bot/BotWorld.h"
#include "tests/support/BotPlanWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace maskfire {
namespace {

TEST(BotPathTest, TheBotReadsLowCoverAsOpenForShotsButNotWallsWhileWalksPassNeither) {
    const BotWorld world = BotPlanWorld(
        "#########\n"
        "#.......#\n"
        "#..=..#.#\n"
        "#PS....X#\n"
        "#########\n");
    ASSERT_TRUE(world.HasLevel());
    struct Case {
        MapCell From;
        MapCell To;
        bool Sight;
        bool Walk;
    };
    const Case cases[] = {
        {{1, 2}, {5, 2}, true, false},  // low cover between
        {{5, 2}, {7, 2}, false, false}, // a wall between
        {{1, 1}, {7, 1}, true, true},   // open floor
    };
    for (const Case& c : cases) {
        const glm::vec2 from = world.CellCenter(c.From);
        const glm::vec2 to = world.CellCenter(c.To);
        EXPECT_EQ(BotPath::InSight(world, from, to, 0.08f), c.Sight) << c.From.x << "," << c.From.y;
        EXPECT_EQ(BotPath::Clear(world, from, to), c.Walk) << c.From.x << "," << c.From.y;
    }
}

TEST(BotPathTest, TheNearestMarkedCellIsNearestByTheWalkNotByTheCrowFlight) {
    const BotWorld world = BotPlanWorld(
        "########\n"
        "#P#...X#\n"
        "#.#.#.##\n"
        "#....S.#\n"
        "########\n");
    ASSERT_TRUE(world.HasLevel());
    const int width = world.Plan().Width;
    // One byte per cell, row after row, so a cell's place is y * width + x, as in the lambda
    // below.
    std::vector<uint8_t> goals(static_cast<size_t>(width * world.Plan().Height), 0);
    const auto mark = [&](MapCell cell) { goals[static_cast<size_t>(cell.y * width + cell.x)] = 1; };
    mark({3, 1}); // two cells away across the wall, six by the walk
    mark({2, 3}); // a little farther as the crow flies, three by the walk
    BotPath path;
    std::vector<glm::vec2> points;
    const glm::vec2 start = world.CellCenter({1, 1});
    ASSERT_TRUE(path.FindNearest(world, start, goals, 20.0f, points));
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(world.CellAt(points.back()), MapCell(2, 3));
    // Down two cells and right one makes 3, while the cell at {3, 1} costs 2 down, 2 right and 2
    // up.
    EXPECT_NEAR(path.Length(), 3.0f, 1e-4f);
    // Every step of the walk is open ground.
    glm::vec2 at = start;
    for (const glm::vec2 point : points) {
        EXPECT_TRUE(BotPath::Clear(world, at, point, 0.0f));
        at = point;
    }
    // The limit is on the length of the walk: 2.5 falls short of the 3 needed, though the goal is
    // only about 2.24 away in a straight line.
    EXPECT_FALSE(path.FindNearest(world, start, goals, 2.5f, points)) << "nothing marked within that walk";
    std::fill(goals.begin(), goals.end(), 0);
    EXPECT_FALSE(path.FindNearest(world, start, goals, 20.0f, points)) << "nothing marked at all";
}

} // namespace
} // namespace maskfire
