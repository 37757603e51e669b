/*
 * Checks which goal the bot's pilot settles on, and where it heads, in small drawn worlds. Each
 * test puts units into the world with UseUnits, calls Steer with a frame number and then reads the
 * goal. The pilot carries memory from one Steer to the next, so the tests of patience and stalling
 * call it over many frames, while those of a single decision take a new pilot for each case. The
 * headings are not applied to the player, who stays where the test put it.
 */
#include "app/bot/BotPilot.h"
#include "app/bot/BotWorld.h"
#include "tests/support/BotPlanWorld.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace maskfire {
namespace {

// A wall stands between the left room's top rows and the right room; the bottom rows are open.
const char* const PLAN =
    "####################\n"
    "#........#.........#\n"
    "#........#.........#\n"
    "#..................#\n"
    "#PS...............X#\n"
    "####################\n";

// The player holds the starting Gun.
BotUnit Player(glm::vec2 at) {
    // This reach is below the 12 of a Rifleman's gun, so by default the player is out-ranged;
    // tests that need the opposite overwrite Range afterwards.
    return BotTestPlayer(at, 9.0f);
}

// An awake gunman unless told otherwise; melee swaps the gun for a reach of 1.6. The Id is always
// 1, so a second enemy in the same world has to be given another.
BotUnit Rifleman(glm::vec2 at, bool alerted = true, bool melee = false) {
    BotUnit enemy;
    enemy.Id = 1;
    enemy.Position = at;
    enemy.Hp = 190.0f;
    enemy.MaxHp = 190.0f;
    enemy.Range = melee ? 1.6f : 12.0f;
    enemy.Melee = melee;
    enemy.Alerted = alerted;
    enemy.AlertRange = 10.0f;
    return enemy;
}

TEST(BotPilotTest, AGunmanThatOutRangesThePlayerIsAwaitedOutOfItsSight) {
    BotWorld world = BotPlanWorld(PLAN);
    ASSERT_TRUE(world.HasLevel());
    const glm::vec2 behindWall = world.CellCenter({8, 1});
    const glm::vec2 open = world.CellCenter({8, 4});
    const glm::vec2 rifle = world.CellCenter({18, 1});
    struct Case {
        const char* Name;
        glm::vec2 Me;
        BotUnit Enemy;
        BotPilot::Goal Goal;
    };
    // From the open cell the rifle is about 10.4 away, beyond the player's 9 but within its own
    // 12, hence hiding. From {12, 4} it is about 6.7 away, so the player can shoot back and
    // strafes instead.
    const Case cases[] = {
        {"behind the wall, it comes", behindWall, Rifleman(rifle), BotPilot::Goal::Ambush},
        {"in its sight beyond reach", open, Rifleman(rifle), BotPilot::Goal::Hide},
        {"it has not noticed the player", behindWall, Rifleman(rifle, false), BotPilot::Goal::Enemy},
        {"a blade is no gunman", behindWall, Rifleman(rifle, true, true), BotPilot::Goal::Enemy},
        {"in reach and in sight", world.CellCenter({12, 4}), Rifleman(rifle), BotPilot::Goal::Strafe},
    };
    for (const Case& c : cases) {
        world.UseUnits(Player(c.Me), {c.Enemy});
        // A new pilot for each case, so that no goal or waiting time is carried over from the case
        // before.
        BotPilot pilot;
        const glm::vec2 heading = pilot.Steer(world, 1);
        EXPECT_EQ(pilot.CurrentGoal(), c.Goal) << c.Name;
        if (c.Goal == BotPilot::Goal::Ambush) {
            EXPECT_EQ(heading, glm::vec2(0.0f)) << c.Name;
        }
        if (c.Goal == BotPilot::Goal::Hide) {
            // Up the left room, behind the wall: the nearest place out of the rifle's sight.
            EXPECT_GT(glm::dot(heading, behindWall - open), 0.5f * glm::distance(behindWall, open)) << c.Name;
        }
    }
}

TEST(BotPilotTest, AnAmbushEndsWhenTheGunmanComesNoCloser) {
    BotWorld world = BotPlanWorld(PLAN);
    ASSERT_TRUE(world.HasLevel());
    const glm::vec2 me = world.CellCenter({8, 1});
    const glm::vec2 rifle = world.CellCenter({18, 1});
    // Both pilots share one world, so the units have to be set again before each Steer; otherwise
    // one pilot would see the other's rifle.
    BotPilot waiting;
    BotPilot stalled;
    // Declared outside the loops because the second one carries on the same count: up to the
    // patience both may wait, and ten frames later only the one whose gunman still approaches
    // does.
    int64_t frame = 1;
    for (; frame <= BotPilot::AMBUSH_PATIENCE; ++frame) {
        // One of them sees it come closer every frame, the other sees it stand.
        world.UseUnits(Player(me), {Rifleman(rifle - glm::vec2(0.005f * static_cast<float>(frame), 0.0f))});
        waiting.Steer(world, frame);
        world.UseUnits(Player(me), {Rifleman(rifle)});
        stalled.Steer(world, frame);
        ASSERT_EQ(stalled.CurrentGoal(), BotPilot::Goal::Ambush) << frame;
    }
    for (; frame <= BotPilot::AMBUSH_PATIENCE + 10; ++frame) {
        world.UseUnits(Player(me), {Rifleman(rifle - glm::vec2(0.005f * static_cast<float>(frame), 0.0f))});
        waiting.Steer(world, frame);
        world.UseUnits(Player(me), {Rifleman(rifle)});
        stalled.Steer(world, frame);
    }
    EXPECT_EQ(waiting.CurrentGoal(), BotPilot::Goal::Ambush);
    EXPECT_EQ(stalled.CurrentGoal(), BotPilot::Goal::Enemy); // it stopped out of sight: go to it
}

TEST(BotPilotTest, CorneredByAShorterGunThePlayerRunsAlongTheWallButStandsToABlade) {
    BotWorld world = BotPlanWorld(
        "##########\n"
        "#........#\n"
        "#........#\n"
        "#........#\n"
        "#PS.....X#\n"
        "##########\n");
    ASSERT_TRUE(world.HasLevel());
    const glm::vec2 corner = world.CellCenter({1, 1});
    const glm::vec2 near = world.CellCenter({3, 3});
    // The shotgun reaches 5.5 and stands about 2.8 away, so the player is well inside its reach
    // although the player's own gun carries further.
    BotUnit player = Player(corner);
    player.Range = 12.0f;
    BotUnit shotgun = Rifleman(near);
    shotgun.Range = 5.5f;
    const BotUnit blade = Rifleman(near, true, true);

    world.UseUnits(player, {shotgun});
    BotPilot pilot;
    const glm::vec2 heading = pilot.Steer(world, 1);
    EXPECT_EQ(pilot.CurrentGoal(), BotPilot::Goal::Retreat);
    ASSERT_NE(heading, glm::vec2(0.0f));                                // standing in the corner takes every pellet
    // The gunman stands on the diagonal, so running along either wall gives a cosine of about 0.71
    // and passes, while running straight at it gives 1 and fails.
    EXPECT_LT(glm::dot(heading, glm::normalize(near - corner)), 0.75f); // not into the gunman

    world.UseUnits(player, {blade});
    BotPilot standing;
    standing.Steer(world, 1);
    EXPECT_NE(standing.CurrentGoal(), BotPilot::Goal::Retreat); // running past a blade meets it
}

TEST(BotPilotTest, ThePlaceSearchGivesUpAfterItsSecondsOfGameTimeWhateverTheFrameTime) {
    // Two guns see the player in the open; a place round the container is better, but no shot
    // lands however long the player is there (the player does not move in this world).
    BotWorld world = BotPlanWorld(
        "############\n"
        "#..........#\n"
        "#..#.......#\n"
        "#..#.##....#\n"
        "#....##....#\n"
        "#..........#\n"
        "#PS.......X#\n"
        "############\n");
    ASSERT_TRUE(world.HasLevel());
    BotUnit player = Player(world.CellCenter({8, 3}));
    player.Range = 11.0f;
    BotUnit above = Rifleman(world.CellCenter({5, 1}));
    above.Range = 9.0f;
    // A copy keeps the shortened reach of 9; only the Id and the place must differ for it to count
    // as a second gun.
    BotUnit below = above;
    below.Id = 2;
    below.Position = world.CellCenter({5, 6});
    const std::vector<BotUnit> enemies = {above, below};
    // The same spans of game time are played at three frame rates, so a limit counted in frames
    // would fail at one of them: one second is 60, 30 or 120 steps.
    for (const float frameTime : {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 120.0f}) {
        const auto goalAfter = [&](float seconds) {
            BotPilot pilot;
            // Rounded, not cut off, because the division of floats can land just below a whole
            // number and lose a frame.
            const int64_t frames = static_cast<int64_t>(std::lround(seconds / frameTime));
            for (int64_t frame = 1; frame <= frames; ++frame) {
                // The third argument is the game time in seconds, which moves on by one frame time
                // for each step.
                world.UseUnits(player, enemies, static_cast<float>(frame) * frameTime);
                pilot.Steer(world, frame);
            }
            return pilot.CurrentGoal();
        };
        // One second on either side of the limit: the place is still held before it and has been
        // given up after it.
        EXPECT_EQ(goalAfter(BotPilot::STAND_IDLE_SECONDS - 1.0f), BotPilot::Goal::Stand) << frameTime;
        EXPECT_NE(goalAfter(BotPilot::STAND_IDLE_SECONDS + 1.0f), BotPilot::Goal::Stand) << frameTime;
    }
}

TEST(BotPilotTest, AMedpackIsTakenForASmallLossBeforeABossWithALongGunIsWokenNotBeforeOthers) {
    BotWorld world = BotPlanWorld(PLAN);
    ASSERT_TRUE(world.HasLevel());
    BotUnit me = Player(world.CellCenter({3, 3}));
    me.Hp = 130.0f; // a loss the plain heal rule leaves alone
    const glm::vec2 medpack = world.CellCenter({6, 1});
    // Set once for all cases: UseUnits below replaces the units, and the medpack has to stay in
    // the world for the first case to heal.
    world.UseItems({{medpack, BotItemKind::MedPack}});
    struct Case {
        const char* What;
        float Range;
        bool Boss;
        bool Alerted;
        bool Heals;
    };
    // Each of the last three cases changes one thing from the first (the rank, the gun's reach or
    // being awake), so each condition is shown to be needed on its own.
    const Case cases[] = {
        {"a sleeping boss with a Magnum", 10.0f, true, false, true},
        {"a sleeping common gunman", 10.0f, false, false, false},
        {"a sleeping boss with a shotgun", 5.5f, true, false, false},
        {"an awake boss: the fight is on", 10.0f, true, true, false},
    };
    for (const Case& c : cases) {
        BotUnit enemy = Rifleman(world.CellCenter({16, 2}), c.Alerted);
        enemy.Range = c.Range;
        enemy.Boss = c.Boss;
        // Kept short so that noticing plays no part: the medpack is about 10.05 from the enemy,
        // right at the edge of the default range of 10.
        enemy.AlertRange = 3.0f;
        world.UseUnits(me, {enemy});
        BotPilot pilot;
        pilot.Steer(world, 1);
        EXPECT_EQ(pilot.CurrentGoal() == BotPilot::Goal::Heal, c.Heals) << c.What;
        if (c.Heals) {
            EXPECT_LT(glm::distance(pilot.GoalAt(), medpack), 0.1f) << c.What;
        }
    }
}

TEST(BotPilotTest, AStalledFightWithABladeRoundTheCornerWalksToALaneOutOfItsSwing) {
    // The blade stands in a one-cell corridor round the corner of the opening below it: from the
    // room no shot reaches it, and it does not come (it stops short, as a stopped chaser does).
    BotWorld world = BotPlanWorld(
        "##########\n"
        "#........#\n"
        "####....##\n"
        "#........#\n"
        "#PS.....X#\n"
        "##########\n");
    ASSERT_TRUE(world.HasLevel());
    BotUnit player = Player(world.CellCenter({6, 3}));
    player.Range = 12.0f;
    BotUnit katana = Rifleman(world.CellCenter({2, 1}), true, true);
    katana.Range = 2.0f;
    // The setting depends on this: with a clear line from the start the player could simply shoot,
    // and there would be no stall to test.
    ASSERT_FALSE(BotPath::InSight(world, player.Position, katana.Position, 0.2f));
    // Plays the given seconds at 60 frames each with a new pilot. Neither unit moves or loses
    // health, so only the clock advances, which is what makes the fight a stalled one.
    const auto after = [&](float seconds) {
        BotPilot pilot;
        const int64_t frames = static_cast<int64_t>(std::lround(seconds * 60.0f));
        for (int64_t frame = 1; frame <= frames; ++frame) {
            world.UseUnits(player, {katana}, static_cast<float>(frame) / 60.0f);
            pilot.Steer(world, frame);
        }
        return std::pair(pilot.CurrentGoal(), pilot.GoalAt());
    };
    // The early run shows that the walk to a lane comes from the stall and is not the pilot's
    // first choice here.
    const auto [early, earlyAt] = after(BotPilot::STALL_SECONDS - 2.0f);
    EXPECT_NE(early, BotPilot::Goal::Stand);
    const auto [stalled, lane] = after(BotPilot::STALL_SECONDS + 1.0f);
    EXPECT_EQ(stalled, BotPilot::Goal::Stand);
    // The same margin as in the check of the starting place, so the lane offers just what that
    // place lacked. The two distances below bound it from both sides: outside the blade's swing
    // and within the gun's reach of 12.
    EXPECT_TRUE(BotPath::InSight(world, lane, katana.Position, 0.2f));
    EXPECT_GE(glm::distance(lane, katana.Position), BotUnit::MELEE_KEEP); // not into its swing
    EXPECT_LE(glm::distance(lane, katana.Position), player.Range);
}

} // namespace
} // namespace maskfire
