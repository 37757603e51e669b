#include "app/bot/BotOpening.h"
#include "app/bot/BotPath.h"
#include "app/bot/BotWorld.h"
#include "tests/support/BotPlanWorld.h"

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace maskfire {
namespace {

BotUnit Sleeper(int32_t id, glm::vec2 at, float notice = 7.0f, float support = 6.0f) {
    BotUnit enemy;
    enemy.Id = id;
    enemy.Position = at;
    enemy.Hp = enemy.MaxHp = 100.0f;
    enemy.Range = 8.0f;
    enemy.AlertRange = notice;
    enemy.SupportRange = support;
    return enemy;
}

// The properties every opening spot must have: the gun reaches and sees the target over open
// floor, the target is the nearest enemy there, and no sleeper notices the player on the spot.
void ExpectSound(const BotWorld& world, const BotOpening::Choice& choice) {
    const BotUnit* target = nullptr;
    for (const BotUnit& enemy : world.Enemies()) {
        if (enemy.Id == choice.TargetId) {
            target = &enemy;
        }
    }
    ASSERT_NE(target, nullptr);
    const float distance = glm::distance(choice.Spot, target->Position);
    EXPECT_LE(distance, world.Player().Range - BotOpening::REACH_MARGIN);
    EXPECT_TRUE(BotPath::Clear(world, choice.Spot, target->Position, BotPath::FIRE_CLEARANCE));
    for (const BotUnit& enemy : world.Enemies()) {
        EXPECT_GE(glm::distance(choice.Spot, enemy.Position), enemy.AlertRange + BotUnit::NOTICE_MARGIN)
            << "noticed by " << enemy.Id;
        if (enemy.Id != choice.TargetId) {
            EXPECT_GT(glm::distance(choice.Spot, enemy.Position), distance) << "the gun would aim at " << enemy.Id;
        }
        if (!enemy.Melee) {
            EXPECT_GE(glm::distance(choice.Spot, enemy.Position), world.Player().KeepFrom(enemy))
                << "in the reach of " << enemy.Id;
        }
    }
}

TEST(BotOpeningTest, OpensOnTheLoneSleeperBeforeThePairFromBeyondItsNoticeAndNotOverLowCover) {
    // A pair to the left (one wakes the other) and a lone sleeper about as far to the right; low
    // cover in front of the lone one holds the gun's fire from every spot below it.
    BotWorld world = BotPlanWorld(
        "########################################\n"
        "#......................................#\n"
        "#.......................============...#\n"
        "#......................................#\n"
        "#......................................#\n"
        "#......................................#\n"
        "#PS...................................X#\n"
        "########################################\n");
    ASSERT_TRUE(world.HasLevel());
    BotUnit player = BotTestPlayer(world.CellCenter({20, 6}), 12.0f);
    const BotUnit pairA = Sleeper(1, world.CellCenter({3, 1}));
    const BotUnit pairB = Sleeper(2, world.CellCenter({6, 1}));
    const BotUnit lone = Sleeper(3, world.CellCenter({37, 1}));
    world.UseUnits(player, {pairA, pairB, lone});

    BotOpening opening;
    BotOpening::Choice choice;
    ASSERT_TRUE(opening.Plan(world, choice));
    EXPECT_EQ(choice.TargetId, lone.Id);
    ExpectSound(world, choice);

    // With the lone one gone, the pair is opened on, and still soundly.
    world.UseUnits(player, {pairA, pairB});
    ASSERT_TRUE(opening.Plan(world, choice));
    ExpectSound(world, choice);

    // Nothing to plan once an enemy is awake, or with a gun too short to outreach the notice.
    BotUnit awake = lone;
    awake.Alerted = true;
    world.UseUnits(player, {pairA, pairB, awake});
    EXPECT_FALSE(opening.Plan(world, choice));
    player.Range = 6.0f;
    world.UseUnits(player, {lone});
    EXPECT_FALSE(opening.Plan(world, choice));
}

TEST(BotOpeningTest, AShorterGunIsOpenedOnFromBeyondItsReach) {
    // A rifleman whose reach (11) lies between its notice (10 and the margin) and the player's
    // (12): the one band to open from is its reach and a margin out to the player's.
    BotWorld world = BotPlanWorld(
        "##############################\n"
        "#............................#\n"
        "#............................#\n"
        "#............................#\n"
        "#............................#\n"
        "#............................#\n"
        "#............................#\n"
        "#............................#\n"
        "#PS.........................X#\n"
        "##############################\n");
    ASSERT_TRUE(world.HasLevel());
    BotUnit player = BotTestPlayer(world.CellCenter({3, 8}), 12.0f);
    BotUnit rifle = Sleeper(1, world.CellCenter({26, 7}), 10.0f, 8.0f);
    rifle.Range = 11.0f;
    world.UseUnits(player, {rifle});

    BotOpening opening;
    BotOpening::Choice choice;
    ASSERT_TRUE(opening.Plan(world, choice));
    ExpectSound(world, choice);
}

} // namespace
} // namespace maskfire
