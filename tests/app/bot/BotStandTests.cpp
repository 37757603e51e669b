#include "app/bot/BotStand.h"
#include "app/bot/BotWorld.h"
#include "tests/support/BotPlanWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace maskfire {
namespace {

BotUnit Enemy(const BotWorld& world, int32_t id, MapCell cell, float range, bool alerted) {
    BotUnit enemy;
    enemy.Id = id;
    enemy.Position = world.CellCenter(cell);
    enemy.Range = range;
    enemy.Alerted = alerted;
    enemy.AlertRange = 2.0f;
    return enemy;
}

// A yard with a container block in the middle and a wall stub left of it.
const char* const YARD =
    "############\n"
    "#..........#\n"
    "#..#.......#\n"
    "#..#.##....#\n"
    "#....##....#\n"
    "#..........#\n"
    "#PS.......X#\n"
    "############\n";

TEST(BotStandTest, APlaceIsWorthTheShotsOfItsNearestEnemyLessTheGunsThatSeeIt) {
    const BotWorld world = BotPlanWorld(YARD);
    ASSERT_TRUE(world.HasLevel());
    const float reach = 11.0f;
    // An alerted gun right of the container, a sleeper behind the wall stub, an alerted blade.
    BotUnit blade = Enemy(world, 3, {10, 1}, 2.0f, true);
    blade.Melee = true;
    const std::vector<BotUnit> enemies = {Enemy(world, 1, {9, 3}, 8.0f, true), Enemy(world, 2, {2, 2}, 8.0f, false),
                                          blade};
    struct Case {
        MapCell At;
        bool Fires;
        float Exposure;
        const char* What;
    };
    const Case cases[] = {
        {{8, 5}, true, 1.0f, "below the gun: a duel"},
        {{4, 4}, false, 0.0f, "behind the container, the sleeper nearest and out of sight: no shot either way"},
        {{4, 2}, false, 1.0f, "the gun sees it, but the sleeper behind the stub is nearer and is aimed at"},
        {{9, 1}, true, 1.0f + BotStand::MELEE, "the blade in swing reach and the gun"},
    };
    for (const Case& c : cases) {
        const glm::vec2 at = world.CellCenter(c.At);
        EXPECT_EQ(BotStand::Fires(world, enemies, at, reach), c.Fires) << c.What;
        EXPECT_FLOAT_EQ(BotStand::Exposure(world, enemies, at), c.Exposure) << c.What;
    }
    // Out of reach of the nearest, nothing is fired.
    EXPECT_FALSE(BotStand::Fires(world, enemies, world.CellCenter({8, 5}), 1.0f));
}

TEST(BotStandTest, UnderTwoGunsTheWalkGoesRoundTheCornerWhereOnlyTheNearestSeesThePlayer) {
    const BotWorld world = BotPlanWorld(YARD);
    ASSERT_TRUE(world.HasLevel());
    // Two alerted guns, one above the container and one below it; the player stands in the open
    // right of the container where both see it.
    const std::vector<BotUnit> enemies = {Enemy(world, 1, {5, 1}, 9.0f, true), Enemy(world, 2, {5, 6}, 9.0f, true)};
    const glm::vec2 from = world.CellCenter({8, 3});
    ASSERT_FLOAT_EQ(BotStand::Exposure(world, enemies, from), 2.0f);
    BotStand stand;
    std::vector<glm::vec2> points;
    ASSERT_TRUE(stand.Choose(world, enemies, from, 11.0f, BotStand::FIRE, 5.0f, points));
    ASSERT_FALSE(points.empty());
    const glm::vec2 end = points.back();
    EXPECT_LE(BotStand::Exposure(world, enemies, end), 1.0f) << end.x << "," << end.y;
    EXPECT_TRUE(BotStand::Fires(world, enemies, end, 11.0f)) << end.x << "," << end.y;
    EXPECT_GT(stand.BestScore(), stand.HereScore() + BotStand::BETTER_BY);
    glm::vec2 at = from;
    for (const glm::vec2 point : points) {
        EXPECT_TRUE(BotPath::Clear(world, at, point, 0.0f));
        at = point;
    }
    // Where only the nearest gun sees the player and it is shot at, there is nothing better.
    EXPECT_FALSE(stand.Choose(world, enemies, end, 11.0f, BotStand::FIRE, 5.0f, points));
}

TEST(BotStandTest, AShorterGunComingRoundACornerIsAwaitedFarDownTheStretchItComesAlong) {
    BotWorld world = BotPlanWorld(CORNER_PLAN);
    ASSERT_TRUE(world.HasLevel());
    // A shotgun on its way up the column, out of sight of the corridor.
    const std::vector<BotUnit> enemies = {Enemy(world, 1, {13, 5}, 5.5f, true)};
    const glm::vec2 from = world.CellCenter({9, 1});
    BotUnit player;
    player.Position = from;
    player.Range = 12.0f;
    struct Case {
        float Range;
        float Time;
        bool Back; // walks back down the corridor to await it
        const char* What;
    };
    const Case cases[] = {
        {12.0f, 0.0f, true, "a rifle: back down the corridor, where it walks a long way under fire"},
        {9.0f, 0.0f, false, "a pistol: no room between the two reaches to speak of"},
        {12.0f, 0.0f, true, "the same chaser a moment later"},
        {12.0f, BotStand::LURE_PATIENCE_SECONDS + 1.0f, false, "it has come no closer for long: not awaited"},
    };
    BotStand stand;
    for (const Case& c : cases) {
        player.Range = c.Range;
        world.UseUnits(player, enemies, c.Time);
        std::vector<glm::vec2> points;
        const bool moves = stand.Choose(world, enemies, from, c.Range - 0.4f, BotStand::FIRE, 10.0f, points);
        const bool back = moves && !points.empty() && points.back().x < from.x - 4.0f;
        EXPECT_EQ(back, c.Back) << c.What;
    }
}

TEST(BotStandTest, AFiringPlaceThatWakesABossWithALongGunIsPassedForOneThatWakesACommonEnemy) {
    // A hall with the awake target in the middle and a sleeper behind the wall on each side,
    // whose notice covers every place on its side that the gun fires from. The player stands
    // on the left.
    const BotWorld world = BotPlanWorld(
        "#####################\n"
        "#...................#\n"
        "#...................#\n"
        "#...................#\n"
        "#####################\n"
        "#PSX...........#...##\n"
        "#####################\n");
    ASSERT_TRUE(world.HasLevel());
    const float reach = 4.0f;
    const glm::vec2 from = world.CellCenter({3, 2});
    struct Case {
        const char* What;
        float LeftRange;
        bool LeftBoss;
        bool Right; // the walk ends on the far side of the target
    };
    const Case cases[] = {
        {"two common sleepers: the near side", 8.0f, false, false},
        {"a Magnum boss on the near side: the far side", 10.0f, true, true},
        {"a shotgun boss on the near side is woken like the rest", 5.5f, true, false},
    };
    for (const Case& c : cases) {
        BotUnit left = Enemy(world, 2, {5, 5}, c.LeftRange, false);
        left.Boss = c.LeftBoss;
        left.AlertRange = 6.0f;
        BotUnit right = Enemy(world, 3, {15, 5}, 8.0f, false);
        right.AlertRange = 6.0f;
        const std::vector<BotUnit> enemies = {Enemy(world, 1, {10, 2}, 1.0f, true), left, right};
        BotStand stand;
        std::vector<glm::vec2> points;
        ASSERT_TRUE(stand.Choose(world, enemies, from, reach, BotStand::FIRE, 10.0f, points)) << c.What;
        ASSERT_FALSE(points.empty()) << c.What;
        EXPECT_EQ(points.back().x > world.CellCenter({10, 2}).x, c.Right) << c.What << ": ends at " << points.back().x;
        EXPECT_TRUE(BotStand::Fires(world, enemies, points.back(), reach)) << c.What;
    }
}

} // namespace
} // namespace maskfire
