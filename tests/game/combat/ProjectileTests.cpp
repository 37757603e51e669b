#include "framework/tools/Pool.h"
#include "game/combat/view/ProjectileView.h"
#include "platform/effects/ParticleSystem.h"
#include "tests/game/combat/FightFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace maskfire::test {
namespace {

constexpr float DAMAGE = 7.0f;
// Chest height of an ordinary unit: where shots fly.
constexpr float CHEST = 1.3f;

class ProjectileTest : public FightFixture {
protected:
    // A shot of `type` from `shooter`, started at ARENA + offset along `direction`; it goes back to
    // the pool through the game model when it ends, as a unit's shots do.
    ProjectileView* Fire(UnitModel& shooter, glm::vec3 offset, glm::vec3 direction, ItemType type = ItemType::Gun) {
        ProjectileView* shot =
            TheGame().SpawnProjectile(type, ARENA + offset, Transform::LookRotation(direction), DAMAGE, shooter);
        if (shot) {
            shot->OnDestroy.Subscribe(this, [this](ProjectileView& ended) {
                ++_ended;
                ended.OnDestroy.Unsubscribe(this);
                TheGame().RemoveProjectile(ended);
            });
        }
        return shot;
    }
    bool Listed(const ProjectileView* shot) const {
        const auto& live = TheGame().Projectiles();
        return std::find(live.begin(), live.end(), shot) != live.end();
    }
    // Sets every projectile configuration's speed (the balance is shared by the whole test).
    void SetSpeed(float speed) {
        for (ProjectileConfig& config : const_cast<BattleSettings&>(Battle()).Projectiles) {
            config.Speed = speed;
        }
    }

    int _ended = 0;
};

// The shot meets the first unit of the other side on its way, hurts it once and is released at
// once; the unit behind it is untouched, and units of the shooter's side are flown through.
TEST_F(ProjectileTest, ShotHurtsTheFirstUnitOfTheOtherSideOnce) {
    struct Case {
        const char* Name;
        bool PlayerShoots;
    };
    for (const Case c : {Case{"player's shot", true}, Case{"enemy's shot", false}}) {
        SCOPED_TRACE(c.Name);
        UnitModel& player = AddUnit(true, EnemyType::None, {0.0f, 0.0f, c.PlayerShoots ? 0.0f : 8.0f});
        UnitModel& ally = AddEnemy({0.0f, 0.0f, 4.0f});
        UnitModel& first = c.PlayerShoots ? ally : player;
        UnitModel& behind = AddEnemy({0.0f, 0.0f, 12.0f});
        UnitModel& shooter = c.PlayerShoots ? player : AddEnemy({0.0f, 0.0f, -2.0f});
        const double firstHp = first.Hp();
        const double behindHp = behind.Hp();
        const double shooterHp = shooter.Hp();
        const int endedBefore = _ended;
        // From inside the shooter's own body: its limbs are flown through.
        ProjectileView* shot = Fire(shooter, {0.0f, CHEST, c.PlayerShoots ? 0.0f : -2.0f}, {0.0f, 0.0f, 1.0f});
        ASSERT_NE(shot, nullptr);
        ASSERT_GE(FramesUntil([&] { return _ended > endedBefore; }, 120), 0);
        Frames(30);
        EXPECT_DOUBLE_EQ(first.Hp(), firstHp - DAMAGE);
        EXPECT_DOUBLE_EQ(behind.Hp(), behindHp);
        EXPECT_DOUBLE_EQ(shooter.Hp(), shooterHp);
        EXPECT_EQ(_ended, endedBefore + 1) << "released once";
        EXPECT_FALSE(Listed(shot));
        EXPECT_FALSE(shot->Owner()->ActiveSelf()) << "back in the pool";
        ClearArena();
    }
}

// However far a shot travels in one frame, the unit on its way is hit: from the balance's speeds
// up to a shot that crosses its whole range in a single frame, at 30 and 144 frames a second.
TEST_F(ProjectileTest, FastShotsDoNotPassThroughUnits) {
    float fastest = 0.0f;
    for (const ProjectileConfig& config : Battle().Projectiles) {
        fastest = std::max(fastest, config.Speed);
    }
    ASSERT_GT(fastest, 0.0f);
    for (const float speed : {fastest, fastest * 5.0f, 3000.0f}) {
        for (const float fps : {30.0f, 144.0f}) {
            SCOPED_TRACE(testing::Message() << "speed " << speed << " at " << fps << " fps");
            SetSpeed(speed);
            UnitModel& player = AddUnit(true, EnemyType::None, {0.0f, 0.0f, 0.0f});
            // Near the end of the range, where the last step also ends the flight.
            UnitModel& enemy = AddEnemy({0.0f, 0.0f, 19.6f});
            const double hp = enemy.Hp();
            const int endedBefore = _ended;
            ASSERT_NE(Fire(player, {0.0f, CHEST, 0.5f}, {0.0f, 0.0f, 1.0f}), nullptr);
            ASSERT_GE(FramesUntil([&] { return _ended > endedBefore; }, 200, 1.0f / fps), 0);
            EXPECT_DOUBLE_EQ(enemy.Hp(), hp - DAMAGE);
            ClearArena();
        }
    }
}

// A wall stops the shot on its face with the impact shown; the unit behind is never reached, and
// the shot is released PushDelay seconds later, not before.
TEST_F(ProjectileTest, WallStopsTheShotWhichIsReleasedAfterThePushDelay) {
    UnitModel& player = AddUnit(true, EnemyType::None, {0.0f, 0.0f, 0.0f});
    UnitModel& enemy = AddEnemy({0.0f, 0.0f, 8.0f});
    Wall({0.0f, 1.5f, 5.0f}, {4.0f, 3.0f, 0.2f});
    const double hp = enemy.Hp();
    ProjectileView* shot = Fire(player, {0.0f, CHEST, 0.5f}, {0.0f, 0.0f, 1.0f});
    ASSERT_NE(shot, nullptr);
    const float pushDelay = Battle().FindProjectile(ItemType::Gun)->PushDelay;
    ASSERT_GE(FramesUntil([&] { return shot->State() == ProjectileState::Stopped; }, 120), 0);
    EXPECT_NEAR(shot->GetTransform()->Position().z, ARENA.z + 4.9f, 0.05f) << "on the wall's near face";
    const glm::vec3 stoppedAt = shot->GetTransform()->Position();
    ParticleSystem* impact = shot->Owner()->GetScriptInChildren<ParticleSystem>(true);
    ASSERT_NE(impact, nullptr);
    EXPECT_TRUE(impact->IsPlaying());
    EXPECT_TRUE(Listed(shot));
    // A frame short of the delay it still waits, stopped where it hit.
    const int waitFrames = static_cast<int>(pushDelay / FRAME);
    Frames(waitFrames - 1);
    EXPECT_EQ(_ended, 0);
    EXPECT_EQ(shot->GetTransform()->Position(), stoppedAt);
    ASSERT_GE(FramesUntil([&] { return _ended == 1; }, 4), 0);
    EXPECT_DOUBLE_EQ(enemy.Hp(), hp);
}

// A shot that meets nothing is released on the frame it reaches the end of its range, 20 units on.
TEST_F(ProjectileTest, ShotIsReleasedOnTheFrameItReachesTheEndOfItsRange) {
    UnitModel& player = AddUnit(true, EnemyType::None, {0.0f, 0.0f, 0.0f});
    ProjectileView* shot = Fire(player, {0.0f, CHEST, 0.5f}, {0.0f, 0.0f, 1.0f});
    ASSERT_NE(shot, nullptr);
    const glm::vec3 end = shot->EndPoint();
    EXPECT_NEAR(end.z - (ARENA.z + 0.5f), ProjectileView::FLIGHT_DISTANCE, 1e-3f);
    const float speed = shot->Speed();
    const int expected = static_cast<int>(std::ceil(ProjectileView::FLIGHT_DISTANCE / (speed * FRAME) - 1e-4f));
    EXPECT_EQ(FramesUntil([&] { return _ended == 1; }, 200), expected);
}

// Shots fired and released again and again are served by the same few pooled copies.
TEST_F(ProjectileTest, ReleasedShotsGoBackToThePoolAndAreReused) {
    UnitModel& player = AddUnit(true, EnemyType::None, {0.0f, 0.0f, 0.0f});
    AddEnemy({0.0f, 0.0f, 6.0f});
    Wall({3.0f, 1.5f, 5.0f}, {2.0f, 3.0f, 0.2f});
    auto volley = [&] {
        for (const float x : {0.0f, 3.0f, -3.0f}) {
            Fire(player, {x, CHEST, 0.5f}, {0.0f, 0.0f, 1.0f});
        }
        FramesUntil([&] { return TheGame().Projectiles().empty(); }, 120);
    };
    volley();
    const size_t objects = GetScene().ObjectCount();
    const size_t idle = Pool::GetPoolCount<ProjectileView>();
    for (int i = 0; i < 20; ++i) {
        volley();
    }
    EXPECT_EQ(_ended, 63);
    EXPECT_EQ(Pool::GetPoolCount<ProjectileView>(), idle);
    EXPECT_EQ(GetScene().ObjectCount(), objects);
}

} // namespace
} // namespace maskfire::test
