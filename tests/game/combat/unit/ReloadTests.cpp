/*
 * Measures how long a firearm's reload takes, in frames, and compares it with the duration in the
 * weapon's configuration. Each test leaves one cartridge in the magazine, waits until it is fired,
 * then counts the frames until the magazine is full again. The player's case runs for several
 * weapons and frame rates and also follows the bar in the level window, frame by frame. The
 * enemy's case uses the same count at the fixed frame time.
 */
#include "framework/tools/EnumTools.h"
#include "framework/ui/GameUI.h"
#include "game/combat/unit/AttackComponent.h"
#include "game/model/balance/EnemyConfig.h"
#include "game/ui/hud/MainGameItem.h"
#include "game/ui/hud/MainGameWindow.h"
#include "platform/ui/UiSlider.h"
#include "tests/game/combat/FightFixture.h"

#include <cmath>
#include <string>

namespace maskfire::test {
namespace {

struct ReloadCase {
    ItemType Type;
    float FrameRate;
};

// GoogleTest accepts only letters, digits and underscores in these names and needs each to be
// unique, so the rate is cut to an integer: Gun at 30.0 becomes Gun_30fps.
std::string CaseName(const testing::TestParamInfo<ReloadCase>& info) {
    return std::string(EnumTools::Name(info.param.Type)) + "_" +
           std::to_string(static_cast<int>(info.param.FrameRate)) + "fps";
}

// The game's player with one firearm and its last cartridge, a target standing in reach.
class ReloadTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        for (EnemyConfig& config : Balance().EnemiesConfig) {
            config.Speed = 0.0f;
            // The target must outlive the shots before and after the reload, and with no speed it
            // stays in reach.
            config.Hp = 100000;
        }
    }
};
// The parameter is added in a class of its own, so that the enemy's test can use ReloadTest as a
// plain fixture.
class FirearmReloadTest : public ReloadTest, public testing::WithParamInterface<ReloadCase> {};

// The reload lasts the weapon's own reload duration, which the level window's bar runs for: the
// bar is (all but) full in the frame before the magazine is, at every frame rate. No shot leaves
// during the reload; shots resume after it.
TEST_P(FirearmReloadTest, TheReloadEndsWhereTheWeaponsBarEnds) {
    const ReloadCase c = GetParam();
    const float frame = 1.0f / c.FrameRate;
    GameModel& game = TheGame();
    // Removes the front item until none is left, since each removal changes the list that is being
    // read.
    while (!game.ChosenWeapons().empty()) {
        game.RemoveWeapon(game.ChosenWeapons().front());
    }
    const std::shared_ptr<ItemData> weapon = Weapon(ItemClass::Weapon, c.Type);
    game.ChooseWeapon(weapon);
    game.EquipItems();
    MainGameWindow* window = GameUI::Get<MainGameWindow>();
    ASSERT_NE(window, nullptr);
    window->ShowItems();
    MainGameItem* slot = window->GetGameItem(weapon.get());
    ASSERT_NE(slot, nullptr);
    UiSlider* bar = slot->GetParts().Slider;
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(weapon->Config(), nullptr);
    const float duration = weapon->Config()->ReloadAnimationDuration;
    ASSERT_GT(duration, 0.0f);
    const float full = weapon->ParamValue(GameParamType::MaxAmmunition);
    weapon->FillItemParam(GameParamType::Ammunition, 1.0f);

    UnitModel& player = *game.Player();
    player.SetPosition(ARENA);
    AddEnemy({0.0f, 0.0f, 4.0f});
    game.InputOn();
    const auto shots = [&game] { return game.Projectiles().size(); };

    // The reload's length plus three seconds, in frames: a reload of 2 s at 60 frames a second
    // gives 300.
    const int limit = static_cast<int>(c.FrameRate * (duration + 3.0f));
    const int emptied =
        FramesUntil([&] { return weapon->ParamValue(GameParamType::Ammunition) == 0.0f; }, limit, frame);
    ASSERT_GE(emptied, 0) << "the last cartridge was never fired";
    EXPECT_EQ(player.Attack()->State(), AttackComponent::AttackState::Reload);
    float barBefore = -1.0f;
    // The count of projectiles falls when one lands, so each frame is compared with the frame
    // before it. Only a rise means a new shot.
    size_t inFlight = shots();
    bool shotWhileReloading = false;
    const int refilled = FramesUntil(
        [&] {
            // Returning before the samples below keeps barBefore at the bar's value in the last
            // frame when the magazine was not yet full.
            if (weapon->ParamValue(GameParamType::Ammunition) == full) {
                return true;
            }
            shotWhileReloading = shotWhileReloading || shots() > inFlight;
            inFlight = shots();
            barBefore = bar->Value();
            return false;
        },
        limit, frame);
    ASSERT_GE(refilled, 0) << "the reload never ended";
    EXPECT_FALSE(shotWhileReloading);
    const float seconds = static_cast<float>(refilled) * frame;
    // The end can only be seen at a frame boundary, so one frame of error is allowed, plus one
    // percent of a frame for rounding.
    EXPECT_NEAR(seconds, duration, frame * 1.01f) << "the reload of a " << EnumTools::Name(c.Type);
    // Allows the bar to be two frames short: with a reload of 2 s at 60 frames a second it must
    // have reached about 0.983.
    EXPECT_GE(barBefore, 1.0f - 2.0f * frame / duration) << "the bar had run its course";

    // Ammunition below full is the sign of a new shot, which has two seconds to come.
    const int resumed = FramesUntil([&] { return weapon->ParamValue(GameParamType::Ammunition) < full; },
                                    static_cast<int>(c.FrameRate * 2.0f), frame);
    EXPECT_GE(resumed, 0) << "shots resume after the reload";
}

INSTANTIATE_TEST_SUITE_P(FirearmsAndFrameRates, FirearmReloadTest,
                         testing::Values(ReloadCase{ItemType::Gun, 30.0f}, ReloadCase{ItemType::Gun, 60.0f},
                                         ReloadCase{ItemType::Gun, 144.0f}, ReloadCase{ItemType::Magnum, 60.0f},
                                         ReloadCase{ItemType::Uzi, 144.0f}, ReloadCase{ItemType::AutomaticRifle, 30.0f},
                                         ReloadCase{ItemType::Shotgun, 60.0f}, ReloadCase{ItemType::Shotgun, 144.0f}),
                         CaseName);

// An enemy's reload follows the duration of the weapon it holds too.
TEST_F(ReloadTest, AnEnemysReloadLastsItsWeaponsDuration) {
    // The enemy starts 5 units from the player and has no speed, so it must fire from where it
    // stands.
    TheGame().Player()->SetPosition(ARENA);
    UnitModel& tommy = AddEnemy({0.0f, 0.0f, 5.0f}, EnemyType::Tommy);
    const std::shared_ptr<ItemData> gun = tommy.Weapon();
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(gun->Config(), nullptr);
    const float duration = gun->Config()->ReloadAnimationDuration;
    const float full = gun->ParamValue(GameParamType::MaxAmmunition);
    gun->FillItemParam(GameParamType::Ammunition, 1.0f);
    const auto ammunition = [&gun] { return gun->ParamValue(GameParamType::Ammunition); };
    // The count for the reload starts at the frame in which the magazine is seen empty, as in the
    // player's test.
    ASSERT_GE(FramesUntil([&] { return ammunition() == 0.0f; }, 600), 0) << "Tommy never fired";
    const int refilled = FramesUntil([&] { return ammunition() == full; }, 600);
    ASSERT_GE(refilled, 0);
    EXPECT_NEAR(static_cast<float>(refilled) * FRAME, duration, FRAME * 1.01f);
}

} // namespace
} // namespace maskfire::test
