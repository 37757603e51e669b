#include "framework/localization/Localization.h"
#include "framework/ui/GameUI.h"
#include "game/combat/unit/UnitContainer.h"
#include "game/content/GameAssets.h"
#include "game/content/GameLocalization.h"
#include "game/model/balance/GameBalance.h"
#include "game/model/drop/IncomeLoot.h"
#include "game/model/items/ItemData.h"
#include "game/session/GameModel.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/MainGameWindow.h"
#include "game/ui/windows/LootItemUI.h"
#include "game/ui/windows/LoseWindow.h"
#include "game/ui/windows/PauseWindow.h"
#include "game/ui/windows/WinWindow.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiText.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/TextsFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace maskfire::test {
namespace {

using Setting = std::tuple<std::string, std::string>; // language, device

// Every text of the level screens, filled with the longest things they show, fits its box in
// every language on the full screen and on the narrowest phone, and stays on the screen.
class ScreenFittingTest : public GameFixture, public ::testing::WithParamInterface<Setting> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        InitLocalization(std::get<0>(GetParam()));
        ASSERT_TRUE(Screen::SetDevice(std::get<1>(GetParam())));
        ASSERT_TRUE(StartGame());
        game = Get<GameModel>();
        ASSERT_NE(game, nullptr);
        // The first level's fight would pay its money into the widest numbers set here.
        game->EnemyContainer()->ClearAll();
        balance = game->Balance;
        ASSERT_NE(balance, nullptr);
    }

    // Every visible, non-empty text below `root`.
    void ExpectTextsFit(const Script& root, const std::string& what) {
        Tick(40); // window animations end and the interface lays itself out
        ExpectEveryTextFits(root, what);
    }

    GameModel* game = nullptr;
    const GameBalance* balance = nullptr;
};

TEST_P(ScreenFittingTest, MenuWithEveryStage) {
    HUD* hud = GameUI::Get<HUD>();
    ASSERT_NE(hud, nullptr);
    game->CurrentData->GetParam(GameParamType::Soft, true)->SetValue(9999999.0f);
    game->CurrentData->GetParam(GameParamType::Hard, true)
        ->SetValue(9999.0f); // nothing in the game pays hard currency yet
    hud->Open();
    for (const StageConfig& stage : balance->StageConfigs) {
        while (!stage.Regions.empty() && game->CurrentData->Region() < stage.Regions.back()) {
            game->IncreaseMapId();
        }
        hud->UpdateStageInfo();
        ExpectTextsFit(*hud, "menu");
    }
}

TEST_P(ScreenFittingTest, InLevelWindowWithEveryMaskAndBossName) {
    MainGameWindow* window = GameUI::Get<MainGameWindow>();
    ASSERT_NE(window, nullptr);
    game->CurrentData->GetParam(GameParamType::Soft, true)->SetValue(9999999.0f);
    window->Open();
    window->GetParts().BossHp->SetActive(true);
    for (const MaskConfig& mask : balance->Masks) {
        window->SetMask(mask);
        ExpectTextsFit(*window, "in-level window");
    }
    for (const EnemyConfig& enemy : balance->EnemiesConfig) {
        window->GetParts().BossName->SetValue(Localization::Localized(enemy.Name));
        ExpectTextsFit(*window, "boss bar");
    }
}

TEST_P(ScreenFittingTest, ResultScreensWithEveryLootEntry) {
    WinWindow* result = GameUI::Get<WinWindow>();
    ASSERT_NE(result, nullptr);
    IncomeLoot& income = *game->IncomeLoot();
    // Every weapon name, a few at a time, on both outcomes.
    std::vector<ItemConfig> weapons;
    for (const ItemConfig& config : balance->Items) {
        if (config.Class == ItemClass::Weapon || config.Class == ItemClass::MeleeWeapon ||
            config.Class == ItemClass::Grenade) {
            weapons.push_back(config);
        }
    }
    ASSERT_FALSE(weapons.empty());
    bool win = true;
    for (size_t first = 0; first < weapons.size(); first += 2) {
        income.ClearAll();
        for (size_t i = first; i < std::min(first + 2, weapons.size()); ++i) {
            income.Push(LootType::Weapon, std::make_shared<ItemData>(weapons[i].Class, weapons[i].Type));
        }
        income.Push(LootType::Soft, 99999);
        income.Push(LootType::Hard, 999);
        income.Push(LootType::Experience, 99999);
        result->Open(win);
        Tick(300); // every entry has appeared
        ExpectTextsFit(*result, win ? "victory screen" : "defeat screen");
        result->Close();
        win = !win;
    }
    PauseWindow* pause = GameUI::Get<PauseWindow>();
    ASSERT_NE(pause, nullptr);
    pause->Open();
    ExpectTextsFit(*pause, "pause screen");
    pause->Close();
    LoseWindow* lose = GameUI::Get<LoseWindow>();
    ASSERT_NE(lose, nullptr);
    lose->Open();
    ExpectTextsFit(*lose, "lose screen");
}

std::string SettingName(const ::testing::TestParamInfo<Setting>& info) {
    return std::get<0>(info.param) + "_" + std::get<1>(info.param);
}

// The full screen, and the phone with the narrowest safe area.
INSTANTIATE_TEST_SUITE_P(LanguagesAndDevices, ScreenFittingTest,
                         ::testing::Combine(::testing::Values("en", "ru", "de"), ::testing::Values("None", "iPhoneX")),
                         SettingName);

} // namespace
} // namespace maskfire::test
