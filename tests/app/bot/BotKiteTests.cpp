#include "app/bot/BotKite.h"
#include "app/bot/BotPilot.h"
#include "app/bot/BotWorld.h"
#include "tests/support/BotPlanWorld.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>

namespace maskfire {
namespace {

// A wide hall with a dead-end passage running east from its south-east corner.
const char* const HALL =
    "##############################\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#..................###########\n"
    "#...........................X#\n"
    "#PS................###########\n"
    "##############################\n";

BotUnit Boss(glm::vec2 at, float range = 10.0f) {
    BotUnit boss;
    boss.Id = 1;
    boss.Position = at;
    boss.Hp = 5000.0f;
    boss.MaxHp = 5000.0f;
    boss.Range = range;
    boss.Speed = 3.1f;
    boss.Boss = true;
    boss.Alerted = true;
    boss.AlertRange = 14.0f;
    return boss;
}

TEST(BotKiteTest, BacksOffFromABossIntoOpenFloorNotIntoADeadEnd) {
    BotWorld world = BotPlanWorld(HALL);
    ASSERT_TRUE(world.HasLevel());
    // At the passage's mouth with the boss to the west: straight back is down the dead end.
    const glm::vec2 mouth = world.CellCenter({18, 8});
    const glm::vec2 east = glm::normalize(world.CellCenter({25, 8}) - mouth);
    const glm::vec2 north = glm::normalize(world.CellCenter({19, 2}) - mouth);
    world.UseUnits(BotTestPlayer(mouth, 12.0f), {Boss(world.CellCenter({10, 8}))});
    BotPilot pilot;
    const glm::vec2 heading = pilot.Steer(world, 1);
    EXPECT_EQ(pilot.CurrentGoal(), BotPilot::Goal::Kite);
    EXPECT_GT(glm::dot(heading, north), 0.3f);
    EXPECT_LT(glm::dot(heading, east), 0.95f);

    // The room the player keeps: the hall's far side beats the passage's end.
    BotKite kite;
    ASSERT_TRUE(kite.SpreadChaser(world, world.CellCenter({10, 8})));
    EXPECT_GT(kite.Room(world, world.CellCenter({20, 4}), 3.85f, 3.1f, 10.0f),
              kite.Room(world, world.CellCenter({24, 8}), 3.85f, 3.1f, 10.0f));
}

TEST(BotKiteTest, CorneredByTheBossTheWayOutIsPastItOntoTheOpenFloor) {
    BotWorld world = BotPlanWorld(HALL);
    ASSERT_TRUE(world.HasLevel());
    // In the hall's north-west corner with the boss at its stop distance on the open side.
    const glm::vec2 corner = world.CellCenter({1, 1});
    const glm::vec2 boss = world.CellCenter({4, 3});
    world.UseUnits(BotTestPlayer(corner, 12.0f), {Boss(boss)});
    BotPilot pilot;
    glm::vec2 heading = pilot.Steer(world, 1);
    EXPECT_EQ(pilot.CurrentGoal(), BotPilot::Goal::Kite);
    EXPECT_EQ(heading, BotKite::WayPast(world, corner, boss));
    const glm::vec2 offset = boss - corner;
    const float along = glm::dot(offset, heading);
    EXPECT_GT(along, 0.0f);
    EXPECT_GE(std::abs(offset.x * heading.y - offset.y * heading.x), BotKite::PAST_SIDE);
    EXPECT_TRUE(BotPath::Clear(world, corner, corner + heading * (along + BotKite::PAST_BEYOND)));

    // The run goes on while the boss is not yet behind, though it is no longer close.
    glm::vec2 me = corner;
    for (int64_t frame = 2; frame < 40; ++frame) {
        me += heading * 0.09f;
        world.UseUnits(BotTestPlayer(me, 12.0f), {Boss(boss)});
        const glm::vec2 next = pilot.Steer(world, frame);
        if (glm::dot(boss - me, heading) > 0.0f) {
            EXPECT_EQ(next, heading) << "frame " << frame;
        }
    }
    EXPECT_GT(glm::distance(me, corner), 3.0f);

    // Nowhere to pass (a dead-end passage as wide as the player): no run past.
    EXPECT_EQ(BotKite::WayPast(world, world.CellCenter({27, 8}), world.CellCenter({23, 8})), glm::vec2(0.0f));
}

TEST(BotKiteTest, OnlyABossWithALongGunIsKitedAndOnlyWhileItPresses) {
    BotWorld world = BotPlanWorld(HALL);
    ASSERT_TRUE(world.HasLevel());
    const glm::vec2 me = world.CellCenter({14, 4});
    struct Case {
        const char* Name;
        BotUnit Enemy;
        bool Kited;
    };
    BotUnit common = Boss(world.CellCenter({8, 4}));
    common.Boss = false;
    BotUnit asleep = Boss(world.CellCenter({8, 4}));
    asleep.Alerted = false;
    const Case cases[] = {
        {"a boss with a long gun in reach", Boss(world.CellCenter({6, 4})), true},
        {"beyond its reach", Boss(world.CellCenter({2, 4})), false},
        {"a shotgun boss is left by the plain back-off", Boss(world.CellCenter({10, 4}), 5.5f), false},
        {"a boss that out-ranges the player", Boss(world.CellCenter({8, 4}), 12.0f), false},
        {"a common gunman", common, false},
        {"a sleeping boss", asleep, false},
    };
    for (const Case& c : cases) {
        world.UseUnits(BotTestPlayer(me, 12.0f), {c.Enemy});
        BotPilot pilot;
        const glm::vec2 heading = pilot.Steer(world, 1);
        EXPECT_EQ(pilot.CurrentGoal() == BotPilot::Goal::Kite, c.Kited) << c.Name;
        if (c.Kited) {
            // Out in the open, straight back is as good as any way.
            EXPECT_GT(glm::dot(heading, glm::normalize(me - c.Enemy.Position)), 0.5f) << c.Name;
        }
    }
}

} // namespace
} // namespace maskfire
