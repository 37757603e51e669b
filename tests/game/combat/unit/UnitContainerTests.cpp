/*
 * Covers the containers that hold the units of a level: choosing the nearest target, counting the
 * living, clearing the level on the last death and refusing an enemy without configuration.
 * Enemies are killed by direct hits of their full health, so no fight has to be simulated. The
 * dead remain in All until ClearAll, whereas the player's model outlives even that and only loses
 * its view.
 */
#include "platform/core/Log.h"
#include "tests/game/combat/unit/UnitFixture.h"

#include <vector>

namespace maskfire::test {
namespace {

class UnitContainerTest : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        // Without speed and with hardly any range, the enemies keep the positions from which the
        // distances are worked out.
        for (EnemyConfig& config : Balance().EnemiesConfig) {
            config.Speed = 0.0f;
            config.AttackRange = 0.1f;
            config.SupportRange = 0.0f;
        }
    }
};

TEST_F(UnitContainerTest, TheNearestLivingEnemyWinsWithTiesGoingToTheLaterOne) {
    StartGame();
    // The first two stand 3 units from the player on opposite sides, a tie that goes to the
    // second. The third is 5 away and becomes the target only if both are gone.
    UnitModel* first = AddEnemy(EnemyType::Inmate, {3.0f, 0.0f, 0.0f});
    UnitModel* second = AddEnemy(EnemyType::Shirt, {-3.0f, 0.0f, 0.0f});
    UnitModel* farther = AddEnemy(EnemyType::Tommy, {0.0f, 0.0f, 5.0f});
    EXPECT_EQ(first->Id(), 1);
    EXPECT_EQ(farther->Id(), 3);
    EXPECT_EQ(Game().GetEnemy(), second);

    second->Hit(second->MaxHp());
    EXPECT_EQ(Game().GetEnemy(), first);
    const std::vector<UnitModel*> alive = Enemies().GetAllAlive();
    EXPECT_EQ(alive, (std::vector<UnitModel*>{first, farther}));
    EXPECT_EQ(Enemies().All.size(), 3u) << "the dead stay until the level is cleared";

    first->Hit(first->MaxHp());
    farther->Hit(farther->MaxHp());
    EXPECT_EQ(Game().GetEnemy(), nullptr);
}

TEST_F(UnitContainerTest, OnlyTheLastEnemysDeathClearsTheLevelAndOnlyOnce) {
    StartGame();
    int clears = 0;
    Game().LevelCleared.Subscribe(this, [&clears] { ++clears; });
    std::vector<UnitModel*> enemies;
    // Places them at x = -3, 0 and 3, all at z = 6.
    for (int i = 0; i < 3; ++i) {
        enemies.push_back(AddEnemy(EnemyType::Inmate, {-3.0f + 3.0f * static_cast<float>(i), 0.0f, 6.0f}));
    }
    enemies[0]->Hit(enemies[0]->MaxHp());
    enemies[2]->Hit(enemies[2]->MaxHp());
    EXPECT_EQ(clears, 0);
    EXPECT_FALSE(Game().LevelClear());
    // The middle one dies last, so the clear follows from the number still alive, not from the
    // place in the list. The second blow lands on a corpse and must not clear the level again.
    enemies[1]->Hit(enemies[1]->MaxHp());
    enemies[1]->Hit(enemies[1]->MaxHp());
    Tick(3);
    EXPECT_EQ(clears, 1);
    EXPECT_TRUE(Game().LevelClear());
    EXPECT_EQ(Enemies().AliveCount(), 0);

    Enemies().ClearAll();
    EXPECT_TRUE(Enemies().All.empty());
    Enemies().ClearAll(); // empty: nothing
    Game().LevelCleared.Unsubscribe(this);
}

TEST_F(UnitContainerTest, AnEnemyTypeWithoutConfigurationIsRefusedNotHalfBuilt) {
    // Has to come before StartGame, as do the other changes to the balance.
    std::erase_if(Balance().EnemiesConfig, [](const EnemyConfig& config) { return config.Type == EnemyType::Tommy; });
    StartGame();
    LogCapture log;
    UnitModel* kept = AddEnemy(EnemyType::Inmate, {2.0f, 0.0f, 4.0f});
    UnitModel* refused = AddEnemy(EnemyType::Tommy, {-2.0f, 0.0f, 4.0f});
    EXPECT_NE(kept, nullptr);
    EXPECT_EQ(refused, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can`t find EnemyConfig for Tommy"));
    // The refused enemy must not be counted anywhere: one left in the list as alive would keep the
    // level from ever being cleared.
    EXPECT_EQ(Enemies().All.size(), 1u);
    EXPECT_EQ(Enemies().AliveCount(), 1);
    // Killing the one built enemy still clears the level.
    kept->Hit(kept->MaxHp());
    EXPECT_TRUE(Game().LevelClear());
}

TEST_F(UnitContainerTest, ThePlayerKeepsItsModelAndIdThroughANewView) {
    StartGame();
    UnitModel& player = Player();
    player.Hit(40.0);
    Game().PlayerContainer()->ClearAll();
    EXPECT_EQ(player.View(), nullptr);
    // The reference to the player stays valid after ClearAll because its model is kept, so the
    // same object can be given a new view below.
    EXPECT_EQ(Game().PlayerContainer()->All.size(), 2u) << "the player and the store player stay";
    Tick();
    Game().PlayerContainer()->SpawnView(player);
    ASSERT_NE(player.View(), nullptr);
    EXPECT_EQ(player.Id(), 0);
    // The 40 points of damage are gone: ending a level restores full health.
    EXPECT_EQ(player.Hp(), player.MaxHp());
    // All holds two models here, but the store player does not count as alive.
    EXPECT_EQ(Game().PlayerContainer()->AliveCount(), 1);
}

} // namespace
} // namespace maskfire::test
