/*
 * Drives a real game to the first region that offers masks, opens the choice window with the play
 * button and checks that its texts fit. The first offer is then refilled with each configured mask
 * in turn, under the language and device the fixture has set.
 */
#include "framework/tools/Random.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/GameUI.h"
#include "game/model/balance/GameBalance.h"
#include "game/session/GameData.h"
#include "game/session/GameModel.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/masks/ChooseMaskWindow.h"
#include "game/ui/masks/MaskItem.h"
#include "tests/game/ui/OffscreenScreens.h"

#include <gtest/gtest.h>

namespace maskfire::test {
namespace {

class MaskScreensTest : public OffscreenScreensTest {};

// Pressing play on the first level that offers masks opens the window over the level; every mask's
// texts fit an offer, in every language and on both screens.
TEST_P(MaskScreensTest, TheMaskWindowWithEveryMask) {
    GameModel* game = Get<GameModel>();
    HUD* hud = GameUI::Get<HUD>();
    ChooseMaskWindow* window = GameUI::Get<ChooseMaskWindow>();
    ASSERT_NE(window, nullptr);
    while (game->GetCurrentRegion() < game->Balance->ShowMaskLevel) {
        game->NextLevel();
    }
    Tick(30);
    ASSERT_TRUE(hud->IsOpened());
    // Seven digits of soft and four of hard currency put wide numbers on the screen before the fit
    // is checked.
    game->CurrentData->GetParam(GameParamType::Soft, true)->SetValue(9999999.0f);
    game->CurrentData->GetParam(GameParamType::Hard, true)->SetValue(9999.0f);
    Tap(*hud->GetParts().PlayButton);
    Tick(40);
    ASSERT_TRUE(window->IsOpened());
    ExpectTextsFit(*window, "mask window");
    Shoot(Name("mask_window"));
    // The window draws its offers at random, so each mask is put into one offer by hand instead of
    // waiting for it to come up.
    MaskItem& offer = *window->GetParts().Masks[0];
    for (const MaskConfig& mask : game->Balance->Masks) {
        offer.Show(mask);
        ExpectTextsFit(offer, "mask offer");
    }
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndDevices, MaskScreensTest,
                         ::testing::Combine(::testing::Values("en", "ru", "de"), ::testing::Values("None", "iPhoneX")),
                         SettingName);

} // namespace
} // namespace maskfire::test
