#include "framework/tools/Pool.h"
#include "game/combat/view/GrenadeModel.h"
#include "game/combat/view/GrenadeView.h"
#include "platform/effects/ParticleSystem.h"
#include "tests/game/combat/FightFixture.h"

#include <cmath>

namespace maskfire::test {
namespace {

constexpr float RADIUS = 3.0f;
constexpr float DAMAGE = 5.0f;
constexpr float FLIGHT = 0.8f;

class GrenadeTest : public FightFixture {
protected:
    // A grenade item with the blast of the cases below.
    std::shared_ptr<ItemData> Grenade() {
        std::shared_ptr<ItemData> item = Weapon(ItemClass::Grenade, ItemType::FragGrenade);
        item->GetParam(GameParamType::ExplosionRadius, true)->SetValue(RADIUS);
        item->GetParam(GameParamType::Dmg, true)->SetValue(DAMAGE);
        return item;
    }
    // Thrown from 5 units behind the arena's centre onto it.
    std::shared_ptr<GrenadeModel> Throw(const ItemData& item, UnitType thrower) {
        std::shared_ptr<GrenadeModel> grenade = GrenadeModel::Create(item);
        grenade->SetThrower(thrower);
        grenade->SetPosition(ARENA + glm::vec3(0.0f, 1.5f, -5.0f));
        grenade->Throw(ARENA, 1.0f, FLIGHT);
        return grenade;
    }
};

// The blast hurts every living unit of the other side within its radius once, whether or not it
// also stands on the grenade, and nothing outside it; the dead are not hurt again.
TEST_F(GrenadeTest, BlastHurtsTheOtherSideWithinItsRadiusOnce) {
    const std::shared_ptr<ItemData> item = Grenade();
    UnitModel& onTop = AddEnemy({0.0f, 0.0f, 0.0f});
    UnitModel& edge = AddEnemy({RADIUS, 0.0f, 0.0f});
    UnitModel& outside = AddEnemy({0.0f, 0.0f, RADIUS + 0.01f});
    UnitModel& dead = AddEnemy({-1.0f, 0.0f, 0.0f});
    dead.Hit(dead.Hp() + 1.0);
    ASSERT_TRUE(dead.IsDead());
    const double deadHp = dead.Hp();
    UnitModel& player = *TheGame().Player();
    // Inside the radius, beyond the reach of the bats the blast alerts.
    player.SetPosition(ARENA + glm::vec3(-2.8f, 0.0f, 0.0f));
    const double playerHp = player.Hp();
    const double full = onTop.Hp();

    std::shared_ptr<GrenadeModel> grenade = Throw(*item, UnitType::Player);
    ASSERT_GE(FramesUntil([&] { return grenade->State() == GrenadeState::Explosion; }, 600), 0);
    // Checked before the enemies the blast alerted can strike back.
    EXPECT_DOUBLE_EQ(player.Hp(), playerHp) << "the player's own grenade spares the player";
    Frames(30); // the blast's second: limbs touching the grenade
    EXPECT_DOUBLE_EQ(onTop.Hp(), full - DAMAGE);
    EXPECT_DOUBLE_EQ(edge.Hp(), full - DAMAGE);
    EXPECT_DOUBLE_EQ(outside.Hp(), full);
    EXPECT_DOUBLE_EQ(dead.Hp(), deadHp);
    EXPECT_EQ(grenade->Victims().size(), 2u);
}

// An enemy's grenade hurts the player within its radius, and not the enemies around it.
TEST_F(GrenadeTest, EnemyGrenadeHurtsThePlayer) {
    const std::shared_ptr<ItemData> item = Grenade();
    UnitModel& enemy = AddEnemy({1.5f, 0.0f, 0.0f});
    UnitModel& player = *TheGame().Player();
    player.SetPosition(ARENA + glm::vec3(0.0f, 0.0f, 2.0f));
    const double playerHp = player.Hp();
    const double enemyHp = enemy.Hp();
    std::shared_ptr<GrenadeModel> grenade = Throw(*item, UnitType::EnemyBase);
    ASSERT_GE(FramesUntil([&] { return grenade->State() == GrenadeState::Explosion; }, 600), 0);
    Frames(2);
    EXPECT_DOUBLE_EQ(player.Hp(), playerHp - DAMAGE);
    EXPECT_DOUBLE_EQ(enemy.Hp(), enemyHp);
}

// The grenade lands after its flight, goes off ExplosionDelay later with its burst, and its view
// is back in the pool one second after the blast; the same copy serves the next throw.
TEST_F(GrenadeTest, GrenadeGoesOffAfterFlightAndDelayAndItsViewReturns) {
    const std::shared_ptr<ItemData> item = Grenade();
    const float delay = item->ParamValue(GameParamType::ExplosionDelay);
    ASSERT_GT(delay, 0.0f);
    std::shared_ptr<GrenadeModel> grenade = Throw(*item, UnitType::Player);
    GrenadeView* view = grenade->View();
    ASSERT_NE(view, nullptr);
    const int toBlast = FramesUntil([&] { return grenade->State() == GrenadeState::Explosion; }, 600);
    EXPECT_NEAR(toBlast * FRAME, FLIGHT + delay, 2.0f * FRAME);
    EXPECT_NEAR(glm::distance(view->transform()->Position(), ARENA), 0.0f, 0.05f) << "landed on its target";
    ASSERT_NE(view->ExplosionEffect(), nullptr);
    EXPECT_TRUE(view->ExplosionEffect()->IsPlaying());
    const int toPool = FramesUntil([&] { return grenade->View() == nullptr; }, 600);
    EXPECT_NEAR(toPool * FRAME, GrenadeModel::EXPLOSION_TIME, 2.0f * FRAME);
    EXPECT_FALSE(view->Owner()->ActiveSelf());
    const size_t idle = Pool::GetPoolCount<GrenadeView>();
    EXPECT_GE(idle, 1u);

    std::shared_ptr<GrenadeModel> next = Throw(*item, UnitType::Player);
    EXPECT_EQ(next->View(), view) << "the pooled copy is used again";
    EXPECT_EQ(Pool::GetPoolCount<GrenadeView>(), idle - 1);
    FramesUntil([&] { return next->View() == nullptr; }, 600);
    EXPECT_EQ(Pool::GetPoolCount<GrenadeView>(), idle);
}

} // namespace
} // namespace maskfire::test
