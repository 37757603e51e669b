#include "framework/tools/AppEventsProvider.h"
#include "framework/tools/GameEvents.h"
#include "framework/ui/GameUI.h"
#include "game/combat/view/CompleteLevelCollider.h"
#include "game/combat/view/Door.h"
#include "game/combat/view/WeaponView.h"
#include "game/model/drop/IncomeLoot.h"
#include "game/ui/windows/WinWindow.h"
#include "platform/animation/Rig.h"
#include "platform/animation/TwoBoneReach.h"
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

// The door waits for the clear level (and on the tutorial level for an item picked up, before or
// after the clear); then the player walking in kicks it: the aiming rig lets go for the kick and
// the kick's moment opens the door (its colliders off); the level completes 1.5 s after that
// moment, not after the kick began, and the player aims again.
TEST_F(LevelExitTest, DoorOpensOnlyAfterTheLevelIsClearAndThenCompletesIt) {
    enum class Loot { None, BeforeClear, AfterClear };
    struct Case {
        const char* Name;
        bool Tutorial;
        Loot Pickup;
    };
    const Case cases[] = {
        {"ordinary level", false, Loot::None},
        {"tutorial, item picked up first", true, Loot::BeforeClear},
        {"tutorial, item picked up after the clear", true, Loot::AfterClear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const int tutorial = Balance().TutorialLevelID;
        TheGame().SetGameData(c.Tutorial ? tutorial : tutorial + 1);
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
        EXPECT_EQ(door.AwaitLoot(), c.Tutorial);
        const glm::vec3 doorway = AHEAD - glm::vec3(0.0f, 0.0f, 0.6f);

        Walk(player, doorway);
        EXPECT_FALSE(door.Opened()) << "an enemy is alive";
        EXPECT_FALSE(door.Area()->IsPlaying());
        Back(player);
        if (c.Pickup == Loot::BeforeClear) {
            TheGame().IncomeLoot()->OnGetItem();
            EXPECT_TRUE(door.Area()->IsPlaying()) << "an item picked up marks the door at once";
        }
        TheGame().SetLevelClear();
        if (c.Pickup == Loot::AfterClear) {
            EXPECT_FALSE(door.Area()->IsPlaying()) << "waits for an item";
            Walk(player, doorway);
            EXPECT_FALSE(door.Opened()) << "waits for an item";
            Back(player);
            TheGame().IncomeLoot()->OnGetItem();
        }
        EXPECT_TRUE(door.Area()->IsPlaying()) << "ready to kick";
        Walk(player, doorway);
        ASSERT_TRUE(door.Opened()) << "the kick began";
        EXPECT_TRUE(door.Colliders().front()->Enabled()) << "the leaf opens only at the kick's moment";
        EXPECT_LT(rig->Weight(), 1.0f) << "the rig lets go for the kick";

        const int toOpen = FramesUntil([&] { return !door.Colliders().front()->Enabled(); }, 120);
        ASSERT_GT(toOpen, 0);
        EXPECT_FLOAT_EQ(rig->Weight(), 0.0f);
        for (const TwoBoneReach* hand : player.View()->HandReaches()) {
            ASSERT_NE(hand, nullptr);
            EXPECT_FLOAT_EQ(hand->Weight(), 0.0f) << "the hands leave the gun's grips to the kick";
        }
        EXPECT_FALSE(door.Area()->IsPlaying());
        EXPECT_EQ(_completed, 0);
        const int toComplete = FramesUntil([&] { return _completed > 0; }, 200);
        EXPECT_NEAR(toComplete * FRAME, Door::COMPLETE_DELAY, 2.0f * FRAME);
        Frames(120);
        EXPECT_EQ(_completed, 1);
        EXPECT_FLOAT_EQ(rig->Weight(), 1.0f) << "aiming again after the kick";
        for (const TwoBoneReach* hand : player.View()->HandReaches()) {
            EXPECT_FLOAT_EQ(hand->Weight(), 1.0f) << "holding the gun again";
        }

        _completed = 0;
        // The result screen shows one level end; the next case is a new level.
        if (WinWindow* result = GameUI::Get<WinWindow>(); result && result->IsOpened()) {
            result->Close();
        }
        GetScene().Destroy(door.Owner());
        ClearArena();
    }
}

} // namespace
} // namespace maskfire::test
