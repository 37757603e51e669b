#include "framework/tools/Pool.h"
#include "game/combat/view/GrenadeModel.h"
#include "game/combat/view/GrenadeView.h"
#include "game/combat/view/ProgressBarView.h"
#include "game/combat/view/ProjectileView.h"
#include "platform/tween/TweenService.h"
#include "tests/game/combat/FightFixture.h"
#include "tests/game/support/GameFixture.h"

#include <algorithm>
#include <vector>

namespace maskfire::test {
namespace {

using LevelCycleTest = FightFixture;

struct PoolSizes {
    size_t Shots = 0; // in the pool or in the air
    size_t Bars = 0;
    size_t Grenades = 0;
    size_t LiveBars = 0; // bars out of the pool under the world-space canvas
    size_t Objects = 0;

    bool operator==(const PoolSizes&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PoolSizes& sizes) {
    return out << "shots " << sizes.Shots << ", bars " << sizes.Bars << ", grenades " << sizes.Grenades
               << ", live bars " << sizes.LiveBars << ", objects " << sizes.Objects;
}

// A fight in every level: enemies hurt (bars), one killed (ragdoll), shots in the air and a
// grenade thrown as the level is restarted. After a few rounds every pool and the scene stay the
// size they are: nothing is lost and nothing is made anew, level after level.
TEST_F(LevelCycleTest, HundredRestartsInTheMiddleOfAFightLeaveThePoolsFlat) {
    UnitModel& player = AddUnit(true, EnemyType::None, {0.0f, 0.0f, -3.0f});
    std::shared_ptr<ItemData> grenade = Weapon(ItemClass::Grenade, ItemType::FragGrenade);
    grenade->GetParam(GameParamType::ExplosionDelay, true)->SetValue(0.1f);
    auto sizes = [&] {
        PoolSizes now;
        // The player here fires on through the restarts: its shots in the air count with the pool.
        now.Shots = Pool::GetPoolCount<ProjectileView>() + TheGame().Projectiles().size();
        now.Bars = Pool::GetPoolCount<ProgressBarView>();
        now.Grenades = Pool::GetPoolCount<GrenadeView>();
        std::vector<ProgressBarView*> bars;
        MainGame::WorldSpaceCanvas->Owner().GetScriptsInChildren(bars);
        now.LiveBars = bars.size();
        now.Objects = GetScene().ObjectCount();
        return now;
    };
    std::vector<PoolSizes> rounds;
    for (int round = 0; round < 100; ++round) {
        std::vector<UnitModel*> enemies;
        for (const float x : {-2.0f, 0.0f, 2.0f}) {
            enemies.push_back(&AddEnemy({x, 0.0f, 5.0f}));
        }
        enemies[0]->Hit(1.0);
        enemies[1]->Hit(1.0);
        enemies[2]->Hit(enemies[2]->Hp() + 1.0);
        for (const float x : {-2.0f, 0.0f, 2.0f}) {
            ProjectileView* shot = TheGame().SpawnProjectile(ItemType::Gun, ARENA + glm::vec3(x, 1.3f, -2.0f),
                                                             Transform::LookRotation({0.0f, 0.0f, 1.0f}), 1.0f, player);
            ASSERT_NE(shot, nullptr);
            shot->OnDestroy.Subscribe(this, [this](ProjectileView& ended) {
                ended.OnDestroy.Unsubscribe(this);
                TheGame().RemoveProjectile(ended);
            });
        }
        Frames(8);
        const std::shared_ptr<GrenadeModel> thrown = GrenadeModel::Create(*grenade);
        thrown->SetPosition(ARENA + glm::vec3(0.0f, 1.5f, -2.0f));
        thrown->Throw(ARENA + glm::vec3(0.0f, 0.0f, 5.0f), 1.0f, 0.2f);
        Frames(4);
        TheGame().RestartLevel();
        // The restarted first level brings its own fight, whose shots in the air would blur the counts.
        Enemies().ClearAll();
        TheGame().InputOff();
        Frames(2);
        rounds.push_back(sizes());
    }
    // Warm-up: the first rounds fill the pools to their working sizes.
    const PoolSizes settled = rounds[9];
    for (size_t round = 10; round < rounds.size(); ++round) {
        ASSERT_EQ(rounds[round], settled) << "round " << round;
    }
    EXPECT_GT(settled.Shots, 0u);
    EXPECT_GT(settled.Bars, 0u) << "the enemies' bars are back when their level ends";
}

// The shipped levels one after another, each fought on its own map: every unit hurt (each shows
// its bar), then every enemy killed. The bars are all made when the level starts, and neither the
// bars nor the tweens are made after the fight's first frame; restarts keep the pools flat.
class LevelPoolsTest : public GameFixture {
protected:
    GameModel& TheGame() const { return *Get<GameModel>(); }

    static size_t ShownBars() {
        std::vector<ProgressBarView*> bars;
        MainGame::WorldSpaceCanvas->Owner().GetScriptsInChildren(bars);
        return bars.size();
    }
    static size_t AllBars() { return Pool::GetPoolCount<ProgressBarView>() + ShownBars(); }

    // The level's fight; returns the number of units in it.
    size_t Fight() {
        const size_t barsAtStart = AllBars();
        Tick(1);
        const size_t tweens = TweenService::Instance().PoolSize();
        UnitModel& player = *TheGame().Player();
        const std::vector<UnitModel*> enemies = TheGame().EnemyContainer()->GetAllAlive();
        for (UnitModel* enemy : enemies) {
            enemy->Hit(1.0);
        }
        player.Hit(1.0);
        Tick(5);
        EXPECT_EQ(ShownBars(), enemies.size() + 1) << "every unit hurt shows its bar";
        EXPECT_EQ(AllBars(), barsAtStart) << "a bar was made in the fight";
        for (UnitModel* enemy : enemies) {
            enemy->Hit(enemy->Hp() + 1.0);
        }
        Tick(30);
        EXPECT_EQ(AllBars(), barsAtStart) << "a bar was made in the fight";
        EXPECT_EQ(TweenService::Instance().PoolSize(), tweens) << "a tween was made in the fight";
        return enemies.size() + 1;
    }
};

TEST_F(LevelPoolsTest, BarsAreMadeAtTheLevelStartAndRestartsKeepThePoolsFlat) {
    ASSERT_TRUE(StartGame());
    size_t largest = 0;
    for (int level = 1; level <= 10; ++level) {
        ASSERT_EQ(TheGame().GetCurrentRegion(), level);
        largest = std::max(largest, Fight());
        if (HasFailure()) {
            FAIL() << "level " << level;
        }
        TheGame().NextLevel();
        Tick(2);
    }
    EXPECT_GE(largest, 9u) << "a level with a boss and eight enemies";

    struct Sizes {
        size_t Bars;
        size_t Tweens;
        size_t Shots;
        bool operator==(const Sizes&) const = default;
    };
    std::vector<Sizes> rounds;
    for (int round = 0; round < 20; ++round) {
        Fight();
        TheGame().RestartLevel();
        Tick(2);
        rounds.push_back({AllBars(), TweenService::Instance().PoolSize(), Pool::GetPoolCount<ProjectileView>()});
    }
    for (size_t round = 1; round < rounds.size(); ++round) {
        EXPECT_TRUE(rounds[round] == rounds[0]) << "round " << round << ": bars " << rounds[round].Bars << " tweens "
                                                << rounds[round].Tweens << " shots " << rounds[round].Shots;
    }
}

} // namespace
} // namespace maskfire::test
