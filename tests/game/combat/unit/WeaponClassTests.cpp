#include "framework/tools/EnumTools.h"
#include "game/combat/view/WeaponView.h"
#include "game/model/balance/EnemyConfig.h"
#include "tests/game/combat/FightFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace maskfire::test {
namespace {

// How the weapon came into the hand.
enum class Taken : int32_t { AtStart = 0, SwitchedFromGun = 1 };

// One weapon in the game player's hand, an Inmate standing within its reach.
struct WeaponCase {
    ItemClass Class;
    ItemType Type;
    float Distance;
    Taken How = Taken::AtStart;
    MaskType Mask = MaskType::None;
};

std::string CaseName(const testing::TestParamInfo<WeaponCase>& info) {
    const WeaponCase& c = info.param;
    std::string name(EnumTools::Name(c.Type));
    if (c.How == Taken::SwitchedFromGun) {
        name += "_SwitchedFromGun";
    }
    if (c.Mask != MaskType::None) {
        name += "_" + std::string(EnumTools::Name(c.Mask));
    }
    return name;
}

// The game's own player (the real template the game spawns) attacks with each weapon the
// balance has, steered by the game's input with zero steering, as in play.
class WeaponClassTest : public FightFixture, public testing::WithParamInterface<WeaponCase> {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        // The Inmate is a target that stays put and outlives every blow.
        for (EnemyConfig& config : Balance().EnemiesConfig) {
            config.Speed = 0.0f;
            config.Hp = 100000;
        }
    }

    // The weapon as the inventory makes it, in the loadout and in the hand: the only one when
    // taken at the start, else after the Gun that held the hand until now.
    std::shared_ptr<ItemData> Hold(const WeaponCase& c) {
        GameModel& game = TheGame();
        while (!game.ChosenWeapons().empty()) {
            game.RemoveWeapon(game.ChosenWeapons().front());
        }
        if (c.How == Taken::SwitchedFromGun) {
            game.ChooseWeapon(Weapon(ItemClass::Weapon, ItemType::Gun));
        }
        std::shared_ptr<ItemData> item = Weapon(c.Class, c.Type);
        game.ChooseWeapon(item);
        game.EquipItems();
        if (c.How == Taken::SwitchedFromGun) {
            Frames(10);
            game.Player()->EquipWeapon(item); // the weapon's button in the level's window
        }
        if (c.Mask != MaskType::None) {
            const MaskConfig* mask = Balance().FindMaskConfig(c.Mask);
            EXPECT_NE(mask, nullptr);
            if (mask) {
                game.Player()->EquipMask(*mask);
            }
        }
        return item;
    }
};

// Every blow is the damage of a weapon in hand (a shotgun's pellets may land together), the
// case's weapon lands its blows on its cadence, and the hand shows the weapon's kind.
TEST_P(WeaponClassTest, TheWeaponInHandHurtsATargetInReachByItsOwnDamage) {
    const WeaponCase c = GetParam();
    UnitModel& player = *TheGame().Player();
    ASSERT_NE(player.View(), nullptr);
    player.SetPosition(ARENA);
    const std::shared_ptr<ItemData> weapon = Hold(c);
    ASSERT_EQ(player.Weapon(), weapon);
    ASSERT_LT(c.Distance, weapon->ParamValue(GameParamType::AttackRange)) << "the case stands within reach";
    ASSERT_GT(weapon->ParamValue(GameParamType::Dmg), 0.0f);

    UnitModel& inmate = AddEnemy({0.0f, 0.0f, c.Distance});
    TheGame().InputOn();
    Frames(1);
    const WeaponView& view = *player.View()->Weapon;
    EXPECT_EQ(view.Gun()->ActiveSelf(), c.Class == ItemClass::Weapon) << "the aimed gun shows only for a firearm";

    // After a throw the hand takes the next weapon, whose blows may come before the blast.
    std::vector<std::shared_ptr<ItemData>> held{weapon};
    const auto blowOf = [&held](double lost) -> const ItemData* {
        for (const std::shared_ptr<ItemData>& item : held) {
            const double units = lost / item->ParamValue(GameParamType::Dmg);
            const int pellets = item->Type() == ItemType::Shotgun ? item->BulletPerShot() : 1;
            if (std::abs(units - std::round(units)) < 1e-6 && units > 0.5 && units < pellets + 0.5) {
                return item.get();
            }
        }
        return nullptr;
    };
    double last = inmate.Hp();
    int blows = 0;
    // Two blows of the slowest weapon fit in two seconds; a grenade lands after its flight and
    // goes off after its delay.
    const bool grenade = c.Class == ItemClass::Grenade;
    const int frames = 60 * (grenade ? 4 : 2);
    const int wanted = grenade ? 1 : 2;
    for (int frame = 0; frame < frames && blows < wanted; ++frame) {
        Frames(1);
        if (player.Weapon() && player.Weapon() != held.back()) {
            held.push_back(player.Weapon());
        }
        const double lost = last - inmate.Hp();
        last = inmate.Hp();
        if (lost <= 0.0) {
            continue;
        }
        const ItemData* by = blowOf(lost);
        EXPECT_NE(by, nullptr) << "lost " << lost << ", no blow of a weapon held";
        blows += by == weapon.get() ? 1 : 0;
    }
    EXPECT_EQ(blows, wanted) << "the " << EnumTools::Name(c.Type) << " hurt the Inmate " << c.Distance << " units away "
                             << blows << " times";
    if (grenade) {
        const ItemList& loadout = TheGame().ChosenWeapons();
        EXPECT_EQ(std::find(loadout.begin(), loadout.end(), weapon), loadout.end())
            << "the thrown grenade left the loadout";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWeaponOfTheBalance, WeaponClassTest,
    testing::Values(WeaponCase{ItemClass::Weapon, ItemType::Gun, 5.0f},
                    WeaponCase{ItemClass::Weapon, ItemType::Magnum, 5.0f},
                    WeaponCase{ItemClass::Weapon, ItemType::Uzi, 5.0f},
                    WeaponCase{ItemClass::Weapon, ItemType::AutomaticRifle, 5.0f},
                    WeaponCase{ItemClass::Weapon, ItemType::Shotgun, 3.0f},
                    WeaponCase{ItemClass::MeleeWeapon, ItemType::BaseballBat, 1.2f},
                    WeaponCase{ItemClass::MeleeWeapon, ItemType::Crowbar, 1.2f},
                    WeaponCase{ItemClass::MeleeWeapon, ItemType::Baton, 1.2f},
                    WeaponCase{ItemClass::MeleeWeapon, ItemType::Katana, 1.5f},
                    WeaponCase{ItemClass::MeleeWeapon, ItemType::Machete, 1.5f},
                    WeaponCase{ItemClass::MeleeWeapon, ItemType::Cleaver, 1.2f},
                    WeaponCase{ItemClass::Grenade, ItemType::FragGrenade, 5.0f},
                    WeaponCase{ItemClass::MeleeWeapon, ItemType::Katana, 1.5f, Taken::SwitchedFromGun},
                    WeaponCase{ItemClass::Weapon, ItemType::Shotgun, 3.0f, Taken::SwitchedFromGun},
                    WeaponCase{ItemClass::Grenade, ItemType::FragGrenade, 5.0f, Taken::SwitchedFromGun},
                    // A faster cadence than the swing's strike must still land its strikes.
                    WeaponCase{ItemClass::MeleeWeapon, ItemType::Baton, 1.2f, Taken::AtStart, MaskType::BoostShotSpeed},
                    WeaponCase{ItemClass::MeleeWeapon, ItemType::Katana, 1.5f, Taken::AtStart, MaskType::DoubleDamage}),
    CaseName);

} // namespace
} // namespace maskfire::test
