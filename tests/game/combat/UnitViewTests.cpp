#include "framework/tools/Pool.h"
#include "game/combat/view/ProgressBarView.h"
#include "game/combat/view/ProjectileView.h"
#include "game/combat/view/WeaponView.h"
#include "game/model/balance/MaskType.h"
#include "platform/animation/AnimationController.h"
#include "platform/animation/TwoBoneReach.h"
#include "platform/character/Humanoid.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/combat/FightFixture.h"

#include <cmath>

namespace maskfire::test {
namespace {

using UnitViewTest = FightFixture;

struct Clock {
    float FrameRate;
    float TimeScale;
};

// A gun's shot leaves the muzzle in the frame the attack is played, whatever the frame rate and
// time scale: the shot's event opens the weapon's clip. One attack, one shot.
TEST_F(UnitViewTest, ShotLeavesTheMuzzleInTheFrameOfTheAttack) {
    UnitModel& player = AddUnit(true, EnemyType::None, {0.0f, 0.0f, 0.0f});
    player.EquipWeapon(Weapon(ItemClass::Weapon, ItemType::Gun));
    Frames(30);
    const Clock clocks[] = {{30.0f, 1.0f}, {60.0f, 1.0f}, {144.0f, 1.0f}, {60.0f, 0.5f}, {60.0f, 3.0f}, {30.0f, 3.0f}};
    for (const Clock c : clocks) {
        SCOPED_TRACE(testing::Message() << c.FrameRate << " fps at time scale " << c.TimeScale);
        GetEngine().GetClock().SetTimeScale(c.TimeScale);
        const float frame = 1.0f / c.FrameRate;
        Frames(2, frame);
        ASSERT_TRUE(TheGame().Projectiles().empty());
        const glm::vec3 muzzle = player.View()->Weapon->Point->Position();
        player.View()->PlayAnimation(UnitAnimationType::Attack);
        Frames(1, frame);
        ASSERT_EQ(TheGame().Projectiles().size(), 1u);
        const ProjectileView& shot = *TheGame().Projectiles().front();
        // Started at the muzzle and moved on by at most one step of this frame.
        const float step = shot.Speed() * frame * c.TimeScale;
        EXPECT_LE(glm::distance(shot.GetTransform()->Position(), muzzle), step + 0.05f);
        FramesUntil([&] { return TheGame().Projectiles().empty(); }, 2000, frame);
        EXPECT_TRUE(TheGame().Projectiles().empty()) << "no second shot from one attack";
    }
    GetEngine().GetClock().SetTimeScale(1.0f);
}

// A hit turns the body white for the blink duration; a second hit during the blink does not make
// it longer.
TEST_F(UnitViewTest, HitBlinksTheBodyWhiteForTheBlinkDuration) {
    UnitModel& enemy = AddEnemy({0.0f, 0.0f, 4.0f});
    const MaterialsContainer& body = enemy.View()->MaterialsContainers().front();
    ASSERT_NE(body.SkinRenderer, nullptr);
    const Material own = body.Materials.front();
    auto white = [&] { return body.SkinRenderer->Materials().front() != own; };
    const float duration = Balance().BlinkDuration;
    ASSERT_GT(duration, 4.0f * FRAME);

    enemy.Hit(1.0);
    EXPECT_TRUE(white());
    const int half = static_cast<int>(duration / 2.0f / FRAME);
    Frames(half);
    EXPECT_TRUE(white());
    enemy.Hit(1.0);
    const int left = FramesUntil([&] { return !white(); }, 200);
    EXPECT_NEAR((half + left) * FRAME, duration, 2.0f * FRAME) << "the first hit's timer ends the blink";
    EXPECT_EQ(body.SkinRenderer->Materials().front(), own);
}

// The first hit takes a health bar from the pool above the unit; the killing blow gives it back.
// On death the unit falls as a ragdoll: its colliders go to the dead layer, the animation stops,
// the bodies take over; an enemy's corpse freezes after the delay, the player's stays live.
TEST_F(UnitViewTest, KilledUnitsGiveBackTheirBarAndFallAsRagdolls) {
    for (const bool player : {false, true}) {
        SCOPED_TRACE(player ? "player" : "enemy");
        UnitModel& unit = AddUnit(player, EnemyType::Inmate, {0.0f, 0.0f, 4.0f});
        UnitView& view = *unit.View();
        if (!player) {
            EXPECT_EQ(view.ProgressBar(), nullptr) << "no bar before the first hit";
        }
        const size_t idleBars = Pool::GetPoolCount<ProgressBarView>();
        unit.Hit(1.0);
        ASSERT_NE(view.ProgressBar(), nullptr);
        EXPECT_TRUE(view.ProgressBar()->Owner()->ActiveSelf());
        EXPECT_GT(view.ProgressBar()->transform()->Position().y, view.transform()->Position().y + 1.5f);

        unit.Hit(unit.Hp() + 1.0);
        ASSERT_TRUE(unit.IsDead());
        EXPECT_EQ(view.ProgressBar(), nullptr);
        // The player's bar was taken when it started, before the count.
        EXPECT_EQ(Pool::GetPoolCount<ProgressBarView>(), idleBars + (player ? 1 : 0));
        EXPECT_FALSE(view.Animator()->Enabled());
        ASSERT_FALSE(view.AllColliders().empty());
        for (const Collider* collider : view.AllColliders()) {
            EXPECT_EQ(collider->Layer(), PhysicsLayers::DEAD) << collider->Owner()->Name();
        }
        ASSERT_FALSE(view.AllBodies().empty());
        for (const Rigidbody* body : view.AllBodies()) {
            EXPECT_FALSE(body->IsKinematic());
        }
        Frames(static_cast<int>(Balance().DisableUnitPhysicsDelay / FRAME) + 5);
        for (const Rigidbody* body : view.AllBodies()) {
            EXPECT_EQ(body->IsKinematic(), !player) << "only an enemy's corpse freezes";
        }
        for (const Collider* collider : view.AllColliders()) {
            EXPECT_EQ(collider->Enabled(), player);
        }
    }
}

// The player's ring shows the weapon's range (twice the range across); masks are worn one at a
// time and None takes them off; an enemy's ring marks it as the target.
TEST_F(UnitViewTest, RingsShowRangeAndTargetAndMasksAreWornOneAtATime) {
    UnitModel& player = AddUnit(true, EnemyType::None, {0.0f, 0.0f, 0.0f});
    const std::shared_ptr<ItemData> gun = Weapon(ItemClass::Weapon, ItemType::Gun);
    player.EquipWeapon(gun);
    const float range = gun->ParamValue(GameParamType::AttackRange);
    ASSERT_GT(range, 0.0f);
    ParticleSystem* ring = player.View()->Cycle();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->GetTransform()->LocalScale(), glm::vec3(2.0f * range));
    EXPECT_TRUE(ring->IsPlaying());

    auto worn = [&](MaskType type) {
        int shown = 0;
        for (const MaskPreset& preset : player.View()->MaskPresets()) {
            for (const GameObject* mask : preset.Masks) {
                if (mask->ActiveSelf()) {
                    ++shown;
                    EXPECT_EQ(preset.Type, type);
                }
            }
        }
        return shown;
    };
    EXPECT_EQ(worn(MaskType::None), 0);
    player.View()->ShowMask(MaskType::DoubleDamage);
    EXPECT_EQ(worn(MaskType::DoubleDamage), 1);
    player.View()->ShowMask(MaskType::Immortal);
    EXPECT_EQ(worn(MaskType::Immortal), 1);
    player.View()->ShowMask(MaskType::None);
    EXPECT_EQ(worn(MaskType::None), 0);

    UnitModel& enemy = AddEnemy({0.0f, 0.0f, 5.0f});
    GameObject& enemyRing = *enemy.View()->Cycle()->Owner();
    EXPECT_FALSE(enemyRing.ActiveSelf());
    enemy.View()->ShowEnemyCycle();
    EXPECT_TRUE(enemyRing.ActiveSelf());
    enemy.View()->HideEnemyCycle();
    EXPECT_FALSE(enemyRing.ActiveSelf());
}

// With a firearm aimed at a target both hands sit on the gun's grips, wherever the aim bends the
// body; a melee weapon lowers the gun and lets the arms go back to their clips.
TEST_F(UnitViewTest, HandsHoldTheAimedGunAndLetGoForAMeleeWeapon) {
    UnitModel& player = AddUnit(true, EnemyType::None, {0.0f, 0.0f, 0.0f});
    player.EquipWeapon(Weapon(ItemClass::Weapon, ItemType::AutomaticRifle));
    const Humanoid* body = player.View()->Owner()->GetScriptInChildren<Humanoid>();
    ASSERT_NE(body, nullptr);
    const WeaponView& weapon = *player.View()->Weapon;
    const auto gap = [&](HumanBodyBone hand, const Transform* grip) {
        return glm::distance(body->Bone(hand)->Position(), grip->Position());
    };
    for (const glm::vec3 at :
         {glm::vec3(0.0f, 0.0f, 6.0f), glm::vec3(4.0f, 0.0f, 4.0f), glm::vec3(-3.0f, 0.0f, 5.0f)}) {
        SCOPED_TRACE(testing::Message() << "target at " << at.x << ", " << at.z);
        UnitModel& enemy = AddEnemy(at, EnemyType::Shirt);
        player.SetTarget();
        Frames(30);
        ASSERT_EQ(player.Target(), &enemy);
        for (const TwoBoneReach* reach : player.View()->HandReaches()) {
            ASSERT_NE(reach, nullptr);
            EXPECT_FLOAT_EQ(reach->Weight(), 1.0f);
        }
        EXPECT_LT(gap(HumanBodyBone::RightHand, weapon.RightHandTarget()), 0.02f);
        EXPECT_LT(gap(HumanBodyBone::LeftHand, weapon.LeftHandTarget()), 0.02f);
        ClearEnemies();
        Frames(1);
    }

    player.EquipWeapon(Weapon(ItemClass::MeleeWeapon, ItemType::Katana));
    Frames(30);
    for (const TwoBoneReach* reach : player.View()->HandReaches()) {
        EXPECT_FLOAT_EQ(reach->Weight(), 0.0f);
    }
    EXPECT_GT(gap(HumanBodyBone::LeftHand, weapon.LeftHandTarget()), 0.05f) << "the left hand is let go";
}

} // namespace
} // namespace maskfire::test
