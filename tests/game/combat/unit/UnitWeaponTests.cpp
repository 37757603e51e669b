/*
 * Plays short fights between the player and one enemy, and checks the attack state, the magazine,
 * the loadout, the projectiles and the enemy's hit points. A test that needs other numbers changes
 * the balance first and starts the game or chooses the weapon afterwards. StartWithEnemy then puts
 * the enemy at a distance and ticks until the player has it as target. From there two things move
 * a fight on: Tick advances time and with it the attack state, while ExecuteEvent plays the
 * animation events by hand, so a shot, blow, throw or finished reload happens exactly where the
 * test wants it.
 */
#include "game/model/balance/MaskConfig.h"
#include "tests/game/combat/unit/UnitFixture.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <vector>

namespace maskfire::test {
namespace {

using AttackState = AttackComponent::AttackState;

// Writes through to the passed list, into each entry of that parameter on each item of the type.
// An item without the parameter gets no new entry and no failure is raised, so the balance must
// already hold the parameter for the call to have an effect.
void SetItemParam(std::vector<ItemConfig>& items, ItemType type, GameParamType param, float value) {
    for (ItemConfig& item : items) {
        if (item.Type != type) {
            continue;
        }
        for (auto& entry : item.Params) {
            if (entry.ParamType == param) {
                entry.Value = value;
            }
        }
    }
}

// Returns a reference into the list, so a change made through it is a change of the balance
// itself; it stays valid only while the list isn't resized. A miss marks the test as failed but
// still has to return something, so it falls back to the first item, which needs a list that isn't
// empty.
ItemConfig& ItemOf(std::vector<ItemConfig>& items, ItemType type) {
    for (ItemConfig& item : items) {
        if (item.Type == type) {
            return item;
        }
    }
    ADD_FAILURE() << "no item config";
    return items.front();
}

// The player with one standing, unseeing enemy in front of it.
class UnitWeaponTest : public UnitFixture {
protected:
    // Set for all enemy types before a test adds one: without speed the enemy keeps the distance
    // the test gave it, and a reach of 0.1 is shorter than the distances used here, so the
    // player's own attack is what gets measured.
    void SetUp() override {
        UnitFixture::SetUp();
        for (EnemyConfig& config : Balance().EnemiesConfig) {
            config.Speed = 0.0f;
            config.AttackRange = 0.1f;
        }
    }

    // The game has to run before an enemy can be placed in it. The distance lies along +z, and the
    // pointer is kept in _enemy for tests that compare it with the player's target.
    UnitModel& StartWithEnemy(float distance) {
        StartGame();
        _enemy = AddEnemy(EnemyType::Inmate, {0.0f, 0.0f, distance});
        Tick(2); // the player picks its target and measures the distance
        return *_enemy;
    }

    float Ammunition(const ItemData& item) const { return item.ParamValue(GameParamType::Ammunition); }

    UnitModel* _enemy = nullptr;
};

// --- cadence ---

class AttackCadenceTest : public UnitWeaponTest, public ::testing::WithParamInterface<int> {};

// Runs three seconds at each frame rate. At 60 frames a second with a 0.5 s wait, the attacks are
// expected on frames 2, 33, 64 and so on, 31 frames apart; at 30 they come every 16 frames, at 144
// every 73.
TEST_P(AttackCadenceTest, AttacksAtOnceThenOnTheFrameAfterEachWaitRunsOut) {
    const float dt = 1.0f / static_cast<float>(GetParam());
    SetItemParam(Balance().Items, ItemType::Gun, GameParamType::AttackSpeed, 0.5f);
    StartGame();
    AddEnemy(EnemyType::Inmate, {0.0f, 0.0f, 5.0f});
    AttackComponent& attack = *Player().Attack();

    std::vector<int> attacks;
    AttackState last = attack.State();
    for (int frame = 1; frame <= GetParam() * 3; ++frame) {
        Tick(1, dt);
        // The step into Wait marks an attack. Comparing with the state of the frame before counts
        // a wait of many frames once.
        if (attack.State() == AttackState::Wait && last != AttackState::Wait) {
            attacks.push_back(frame);
        }
        last = attack.State();
    }
    ASSERT_GE(attacks.size(), 4u);
    // The first frame only finds the target (steering runs after the unit's update).
    EXPECT_EQ(attacks.front(), 2);
    int waits = 0;
    // The wait is counted by taking dt off again and again, not by dividing, so that rounding
    // falls as in a frame-by-frame countdown. With dt = 1/60 it takes 30 steps to bring 0.5 to
    // zero or below.
    for (double cd = 0.5; cd > 0.0; cd -= dt) {
        ++waits;
    }
    for (size_t i = 1; i < attacks.size(); ++i) {
        const int gap = attacks[i] - attacks[i - 1];
        // The extra frame is the one after the wait has run out: the state leaves Wait on one
        // frame and the attack comes on the next.
        EXPECT_EQ(gap, waits + 1);
        // The same gap in seconds: never shorter than the configured wait, and less than two
        // frames longer. At 30 frames a second, 16 frames are 0.533 s, under the limit of 0.567 s.
        EXPECT_GE(static_cast<float>(gap) * dt, 0.5f - 1e-4f);
        EXPECT_LT(static_cast<float>(gap) * dt, 0.5f + 2.0f * dt);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, AttackCadenceTest, ::testing::Values(30, 60, 144));

TEST_F(UnitWeaponTest, NoAttackBeyondTheWeaponsRange) {
    // Read from the balance, so the enemy stands half a unit out of reach whatever range the gun
    // is given.
    const float range = ItemOf(Balance().Items, ItemType::Gun).FindParam(GameParamType::AttackRange)->Value;
    StartWithEnemy(range + 0.5f);
    for (int frame = 0; frame < 30; ++frame) {
        Tick();
        EXPECT_NE(Player().Attack()->State(), AttackState::Wait);
    }
    // The two calls answer different questions: Target still names the enemy picked, while
    // HasTarget is false as long as that enemy is out of the weapon's range.
    EXPECT_EQ(Player().Target(), _enemy);
    EXPECT_FALSE(Player().HasTarget());
}

// --- ammunition and reloading ---

TEST_F(UnitWeaponTest, TheLastCartridgeStartsAReloadThatOnlyTheReloadEventEnds) {
    StartWithEnemy(4.0f);
    UnitModel& player = Player();
    const std::shared_ptr<ItemData> gun = player.Weapon();
    const float full = gun->ParamValue(GameParamType::MaxAmmunition);
    // One cartridge left, so the next Shoot event both fires and empties the magazine, and the
    // reload starts within that same event.
    gun->FillItemParam(GameParamType::Ammunition, 1.0f);

    player.ExecuteEvent(AnimationEventType::Shoot);
    EXPECT_EQ(Game().Projectiles().size(), 1u);
    EXPECT_EQ(Ammunition(*gun), 0.0f);
    EXPECT_EQ(player.Attack()->State(), AttackState::Reload);
    Tick(120);
    EXPECT_EQ(player.Attack()->State(), AttackState::Reload) << "no attack while reloading";
    EXPECT_EQ(Ammunition(*gun), 0.0f);

    // The event fills the magazine up to MaxAmmunition and puts the state back to Attack. The
    // attack itself follows on the next tick, which is why Wait is expected only after it.
    player.ExecuteEvent(AnimationEventType::Reload);
    EXPECT_EQ(Ammunition(*gun), full);
    EXPECT_EQ(player.Attack()->State(), AttackState::Attack);
    Tick();
    EXPECT_EQ(player.Attack()->State(), AttackState::Wait);
}

TEST_F(UnitWeaponTest, AnEmptyWeaponFoundAtTheAttackReloadsInsteadOfAttacking) {
    StartWithEnemy(4.0f);
    Player().Weapon()->FillItemParam(GameParamType::Ammunition, 0.0f);
    // Puts the attack component out of any reload directly, without the Reload event that would
    // fill the magazine. The next tick then wants to attack with zero cartridges and has to turn
    // to Reload.
    Player().Attack()->EndReload();
    Tick();
    EXPECT_EQ(Player().Attack()->State(), AttackState::Reload);
}

TEST_F(UnitWeaponTest, TheLastCartridgeSwitchesToAnotherLoadedWeaponAndAnEnemyAlwaysReloads) {
    StartWithEnemy(4.0f);
    UnitModel& player = Player();
    const std::shared_ptr<ItemData> gun = player.Weapon();
    // The Uzi joins the loadout while the gun stays in the hand, so the emptying shot below still
    // comes from the gun and the player has a loaded weapon to change to.
    const std::shared_ptr<ItemData> uzi = Choose(ItemClass::Weapon, ItemType::Uzi);
    gun->FillItemParam(GameParamType::Ammunition, 1.0f);
    player.ExecuteEvent(AnimationEventType::Shoot);
    EXPECT_EQ(player.Weapon(), uzi);
    EXPECT_NE(player.Attack()->State(), AttackState::Reload);
    EXPECT_EQ(Ammunition(*gun), 0.0f) << "the gun waits for its reload";

    UnitModel& enemy = *_enemy;
    // The same last shot as the player's, but the enemy is expected to reload and not to look for
    // another weapon.
    enemy.Weapon()->FillItemParam(GameParamType::Ammunition, 1.0f);
    enemy.ExecuteEvent(AnimationEventType::Shoot);
    EXPECT_EQ(enemy.Attack()->State(), AttackState::Reload);
}

TEST_F(UnitWeaponTest, TheButtonOfTheWeaponInHandReloadsItOnlyWhenItIsPartlyUsed) {
    StartWithEnemy(4.0f);
    UnitModel& player = Player();
    const std::shared_ptr<ItemData> gun = player.Weapon();
    const std::shared_ptr<ItemData> uzi = Choose(ItemClass::Weapon, ItemType::Uzi);

    player.EquipWeapon(gun); // full: nothing
    EXPECT_NE(player.Attack()->State(), AttackState::Reload);

    // Three cartridges are neither full nor empty, the one condition here under which pressing the
    // button of the held weapon starts a reload.
    gun->FillItemParam(GameParamType::Ammunition, 3.0f);
    player.EquipWeapon(gun);
    EXPECT_EQ(player.Attack()->State(), AttackState::Reload);
    player.EquipWeapon(gun); // during the reload: nothing
    EXPECT_EQ(player.Attack()->State(), AttackState::Reload);

    // Switching cancels the reload: the gun is not refilled.
    player.EquipWeapon(uzi);
    EXPECT_EQ(player.Weapon(), uzi);
    EXPECT_EQ(player.Attack()->State(), AttackState::Attack);
    EXPECT_EQ(Ammunition(*gun), 3.0f);

    // Nothing in hand changes for a missing item.
    player.EquipWeapon(std::shared_ptr<ItemData>());
    EXPECT_EQ(player.Weapon(), uzi);
}

// --- shots ---

TEST_F(UnitWeaponTest, AShotgunSpendsOneCartridgeForAllItsPelletsEachScatteredWithinBounds) {
    // The scatter and pellet count are set before the shotgun is chosen, so the item is made with
    // these numbers in the balance.
    ItemConfig& shotgun = ItemOf(Balance().Items, ItemType::Shotgun);
    shotgun.BulletPerShoot = 5;
    shotgun.MinScatter = -0.1f;
    shotgun.MaxScatter = 0.1f;
    StartWithEnemy(4.0f);
    const std::shared_ptr<ItemData> gun = Choose(ItemClass::Weapon, ItemType::Shotgun);
    Player().EquipWeapon(gun);
    const float before = Ammunition(*gun);

    Player().ExecuteEvent(AnimationEventType::Shoot);
    EXPECT_EQ(Ammunition(*gun), before - 1.0f);
    ASSERT_EQ(Game().Projectiles().size(), 5u);
    const glm::vec3 toTarget = _enemy->View()->transform()->Position() - Player().View()->transform()->Position();
    const glm::quat aim = Transform::LookRotation(toTarget);
    // Keeps the division by w below away from zero. The scatter is checked as an offset on x, y
    // and z with w untouched, after which the quaternion was normalised. With an aim of (0, 0, 0,
    // 1) and an x offset of 0.1, normalising gives about x 0.0995 and w 0.995; scaling by 1 /
    // 0.995 brings back 0.1.
    ASSERT_GT(aim.w, 0.5f);
    std::vector<glm::quat> pellets;
    for (ProjectileView* pellet : Game().Projectiles()) {
        const glm::quat rotation = pellet->transform()->Rotation();
        // Before normalising, w was the aim's: undo the scale and read the offsets.
        const glm::quat raw = rotation * (aim.w / rotation.w);
        for (const float offset : {raw.x - aim.x, raw.y - aim.y, raw.z - aim.z}) {
            EXPECT_GE(offset, -0.1f - 1e-4f);
            EXPECT_LE(offset, 0.1f + 1e-4f);
        }
        pellets.push_back(rotation);
    }
    EXPECT_NE(pellets[0], pellets[1]) << "each pellet draws its own scatter";

    // Without scatter every pellet flies along the aim.
    for (ProjectileView* pellet : std::vector<ProjectileView*>(Game().Projectiles())) {
        // Push takes the pellet out of the game's list, as the empty list afterwards shows. The
        // loop therefore walks a copy, since removing from the list being walked would break the
        // iteration.
        pellet->Push();
    }
    EXPECT_TRUE(Game().Projectiles().empty());
    shotgun.MinScatter = 0.0f;
    shotgun.MaxScatter = 0.0f;
    const std::shared_ptr<ItemData> straight = Choose(ItemClass::Weapon, ItemType::Shotgun);
    Player().EquipWeapon(straight);
    Player().ExecuteEvent(AnimationEventType::Shoot);
    ASSERT_EQ(Game().Projectiles().size(), 5u);
    for (ProjectileView* pellet : Game().Projectiles()) {
        const glm::vec3 forward = pellet->transform()->Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        // Both vectors have length one, so the dot product is the cosine of the angle between
        // them; within 1e-5 of 1 means less than about 0.005 radians off the aim.
        EXPECT_NEAR(glm::dot(forward, glm::normalize(toTarget)), 1.0f, 1e-5f);
    }
}

TEST_F(UnitWeaponTest, AMeleeBlowHurtsATargetInReachAndMissesOneThatSteppedAway) {
    UnitModel& enemy = StartWithEnemy(1.5f);
    const std::shared_ptr<ItemData> katana = Choose(ItemClass::MeleeWeapon, ItemType::Katana);
    Player().EquipWeapon(katana);
    const double damage = katana->ParamValue(GameParamType::Dmg);
    ASSERT_GT(damage, 0.0);
    // The blow must leave the enemy alive, or the exact subtraction checked below would no longer
    // tell the damage dealt.
    ASSERT_LT(damage, enemy.MaxHp());
    Tick();
    Player().ExecuteEvent(AnimationEventType::MeleeAttack);
    EXPECT_DOUBLE_EQ(enemy.Hp(), enemy.MaxHp() - damage);

    // A knocked-back target out of the blade's reach is missed.
    enemy.View()->SetPosition({0.0f, 0.0f, katana->ParamValue(GameParamType::AttackRange) + 1.0f});
    // The player has to measure the new distance before the blow; without this tick the event
    // could still work with the old one.
    Tick();
    const double left = enemy.Hp();
    Player().ExecuteEvent(AnimationEventType::MeleeAttack);
    EXPECT_EQ(enemy.Hp(), left);
}

TEST_F(UnitWeaponTest, AThrownGrenadeLeavesTheLoadoutAndTheHandTakesTheFirstWeaponLeft) {
    StartWithEnemy(5.0f);
    UnitModel& player = Player();
    const std::shared_ptr<ItemData> gun = player.Weapon();
    const std::shared_ptr<ItemData> grenade = Choose(ItemClass::Grenade, ItemType::FragGrenade);
    player.EquipWeapon(grenade);
    EXPECT_EQ(player.Weapon(), grenade);
    player.ExecuteEvent(AnimationEventType::ThrowGrenade);
    EXPECT_EQ(Game().ChosenWeapons(), (std::vector<std::shared_ptr<ItemData>>{gun}));
    EXPECT_EQ(player.Weapon(), gun);

    // The last thing in the loadout thrown: the hand is empty and nothing is thrown twice.
    Game().RemoveWeapon(gun);
    const std::shared_ptr<ItemData> last = Choose(ItemClass::Grenade, ItemType::FragGrenade);
    player.EquipWeapon(last);
    player.ExecuteEvent(AnimationEventType::ThrowGrenade);
    EXPECT_TRUE(Game().ChosenWeapons().empty());
    EXPECT_EQ(player.Weapon(), nullptr);
    // Events can still arrive with an empty hand. Nothing is asserted after these calls: getting
    // through them and ten more ticks without a crash is the check.
    player.ExecuteEvent(AnimationEventType::ThrowGrenade);
    player.ExecuteEvent(AnimationEventType::Shoot);
    Tick(10);
}

// --- masks ---

MaskConfig Mask(MaskType type, float boost, float duration = 2.0f) {
    MaskConfig mask;
    mask.Type = type;
    mask.BoostK = boost;
    mask.Duration = duration;
    return mask;
}

TEST_F(UnitWeaponTest, EveryMaskIsUndoneExactlyWhenItRunsOut) {
    StartWithEnemy(9.5f);
    UnitModel& player = Player();
    const std::shared_ptr<ItemData> gun = player.Weapon();
    const auto speed = player.GetParam(GameParamType::Speed, 0.0f, false);
    struct Case {
        MaskType Type;
        GameParamType Param;
        float Factor; // on the parameter's start value
    };
    const Case cases[] = {
        {MaskType::BoostSpeed, GameParamType::Speed, 1.5f},
        {MaskType::BoostShotSpeed, GameParamType::AttackSpeed, 1.5f},
        {MaskType::DoubleDamage, GameParamType::Dmg, 2.0f}, // BoostK 1.5 is not used
        {MaskType::BoostAttackRange, GameParamType::AttackRange, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumTools::Name(c.Type));
        // Speed belongs to the player, the other three parameters to the gun in hand.
        GameParam& param = c.Param == GameParamType::Speed ? *speed : *gun->GetParam(c.Param);
        // Value and start value are both kept, since both must be back afterwards. They are
        // compared exactly, so a boost undone with a small rounding error would fail.
        const float value = param.Value();
        const float start = param.StartValue();
        player.EquipMask(Mask(c.Type, 1.5f));
        EXPECT_FLOAT_EQ(param.Value(), start * c.Factor);
        EXPECT_EQ(player.CurrentMaskType(), c.Type);
        // The mask lasts 2 seconds. After 119 ticks it must still be on and after 121 it must be
        // gone, which fits a step of 1/60 s and leaves one tick of slack on either side of the
        // 120th.
        Tick(119);
        EXPECT_EQ(player.CurrentMaskType(), c.Type);
        Tick(2);
        EXPECT_EQ(player.CurrentMaskType(), MaskType::None);
        EXPECT_EQ(param.Value(), value);
        EXPECT_EQ(param.StartValue(), start);
    }
    EXPECT_TRUE(player.LocalBoosts().empty());
}

TEST_F(UnitWeaponTest, DisableReloadingKeepsTheMagazineAndANewMaskEndsTheRunningOne) {
    StartWithEnemy(4.0f);
    UnitModel& player = Player();
    const std::shared_ptr<ItemData> gun = player.Weapon();
    const float full = Ammunition(*gun);
    player.EquipMask(Mask(MaskType::DisableReloading, 1.0f, 5.0f));
    player.ExecuteEvent(AnimationEventType::Shoot);
    player.ExecuteEvent(AnimationEventType::Shoot);
    EXPECT_EQ(Ammunition(*gun), full);

    // A second mask first undoes the first: shots count again, and the two never add up.
    const float damage = gun->GetParam(GameParamType::Dmg)->StartValue();
    player.EquipMask(Mask(MaskType::DoubleDamage, 3.0f, 5.0f));
    player.ExecuteEvent(AnimationEventType::Shoot);
    EXPECT_EQ(Ammunition(*gun), full - 1.0f);
    EXPECT_FLOAT_EQ(gun->ParamValue(GameParamType::Dmg), damage * 2.0f);
    // Putting on the same mask again must also start from the plain damage. With a damage of 10
    // the result stays 20; boosting the boosted value would give 40. The BoostK of 3 plays no
    // part.
    player.EquipMask(Mask(MaskType::DoubleDamage, 3.0f, 5.0f));
    EXPECT_FLOAT_EQ(gun->ParamValue(GameParamType::Dmg), damage * 2.0f);
    // Ends the mask directly instead of ticking through its 5 seconds.
    player.OnMaskEnded();
    EXPECT_FLOAT_EQ(gun->ParamValue(GameParamType::Dmg), damage);
}

} // namespace
} // namespace maskfire::test
