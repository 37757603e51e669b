#include "framework/tools/AppEventsProvider.h"
#include "framework/tools/GameEvents.h"
#include "game/combat/view/CompleteLevelCollider.h"
#include "game/combat/view/Door.h"
#include "game/combat/view/WeaponView.h"
#include "platform/animation/Rig.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "tests/game/combat/FightFixture.h"

namespace maskfire::test {
namespace {

// The doorway and the exit stand 6 units ahead of the player.
constexpr glm::vec3 AHEAD{0.0f, 0.0f, 6.0f};

class LevelExitTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        AppEventsProvider::Action.Subscribe(this, [this](const EnumValue& action, const EventParameters&) {
            if (action == EnumValue::Of(GameEvents::LevelComplete)) {
                ++_completed;
            }
        });
    }
    void TearDown() override {
        AppEventsProvider::Action.Unsubscribe(this);
        FightFixture::TearDown();
    }

    template <typename T>
    T& Place(glm::vec3 offset) {
        T* source = TemplateRegistry::LoadTemplate<T>();
        EXPECT_NE(source, nullptr);
        GameObject* copy = GetScene().Instantiate(*source->Owner(), MainGame::Root, false, true);
        copy->GetTransform().SetPosition(ARENA + offset);
        T& script = *copy->GetScript<T>();
        script.StartMe();
        return script;
    }
    // The player's body walks into the trigger at ARENA + offset (and out again after).
    void Walk(UnitModel& unit, glm::vec3 offset) {
        unit.View()->transform()->SetPosition(ARENA + offset);
        Frames(3);
    }
    // The player goes back to the start, out of every trigger.
    void Back(UnitModel& unit) { Walk(unit, {0.0f, 0.0f, 0.0f}); }

    int _completed = 0;
};

// With an enemy alive the exit does nothing; once the level is clear, walking in again completes it
// once. Enemies and the player's hit colliders walking in do nothing.
TEST_F(LevelExitTest, ExitCompletesTheClearedLevelOnlyForThePlayersBody) {
    UnitModel& player = AddUnit(true, EnemyType::None, {0.0f, 0.0f, 0.0f});
    UnitModel& enemy = AddEnemy({3.0f, 0.0f, 0.0f});
    Place<CompleteLevelCollider>(AHEAD);
    Walk(player, AHEAD);
    EXPECT_EQ(_completed, 0) << "an enemy is alive";
    Back(player);

    TheGame().SetLevelClear();
    // The enemy's body and limbs are no player's body.
    enemy.View()->transform()->SetPosition(ARENA + AHEAD);
    Frames(3);
    EXPECT_EQ(_completed, 0);
    Walk(player, AHEAD);
    EXPECT_EQ(_completed, 1);
    Back(player);
    Walk(player, AHEAD);
    EXPECT_EQ(_completed, 1) << "an exit completes its level once";
}

// The door waits for the clear level; then the player walking in kicks it: the aiming rig lets go
// for the kick and the gun goes to the hand, the kick's moment opens the door (its colliders off)
// and the level completes 1.5 s after that moment, not after the kick began.
TEST_F(LevelExitTest, DoorOpensOnlyAfterTheLevelIsClearAndThenCompletesIt) {
    UnitModel& player = AddUnit(true, EnemyType::None, {0.0f, 0.0f, 0.0f});
    player.EquipWeapon(Weapon(ItemClass::Weapon, ItemType::Gun));
    Frames(30);
    Rig* rig = player.View()->AimRig();
    ASSERT_NE(rig, nullptr);
    EXPECT_FLOAT_EQ(rig->Weight(), 1.0f) << "a gun is held aimed";
    AddEnemy({3.0f, 0.0f, 0.0f});
    Door& door = Place<Door>(AHEAD);
    ASSERT_NE(door.Area(), nullptr);
    ASSERT_FALSE(door.Colliders().empty());

    Walk(player, AHEAD - glm::vec3(0.0f, 0.0f, 0.6f));
    EXPECT_FALSE(door.Opened()) << "an enemy is alive";
    EXPECT_FALSE(door.Area()->IsPlaying());
    Back(player);

    TheGame().SetLevelClear();
    EXPECT_TRUE(door.Area()->IsPlaying()) << "ready to kick";
    Walk(player, AHEAD - glm::vec3(0.0f, 0.0f, 0.6f));
    ASSERT_TRUE(door.Opened()) << "the kick began";
    EXPECT_TRUE(door.Colliders().front()->Enabled()) << "the leaf is open only at the kick's moment";
    EXPECT_LT(rig->Weight(), 1.0f) << "the rig lets go for the kick";
    const WeaponView* weapon = player.View()->Weapon;
    ASSERT_NE(weapon, nullptr);

    // Frames until the kick's moment opens the door.
    const int toOpen = FramesUntil([&] { return !door.Colliders().front()->Enabled(); }, 120);
    ASSERT_GT(toOpen, 0);
    EXPECT_FLOAT_EQ(rig->Weight(), 0.0f);
    EXPECT_FALSE(door.Area()->IsPlaying());
    EXPECT_EQ(_completed, 0);
    const int toComplete = FramesUntil([&] { return _completed > 0; }, 200);
    EXPECT_NEAR(toComplete * FRAME, Door::COMPLETE_DELAY, 2.0f * FRAME);
    Frames(120);
    EXPECT_EQ(_completed, 1);
    EXPECT_FLOAT_EQ(rig->Weight(), 1.0f) << "aiming again after the kick";
}

} // namespace
} // namespace maskfire::test
