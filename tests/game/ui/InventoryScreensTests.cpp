#include "framework/ui/BaseButton.h"
#include "framework/ui/GameUI.h"
#include "game/content/GameAssets.h"
#include "game/model/items/ItemData.h"
#include "game/model/items/ItemsModel.h"
#include "game/session/GameData.h"
#include "game/session/GameModel.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/inventory/InventoryItem.h"
#include "game/ui/inventory/InventoryItemActions.h"
#include "game/ui/inventory/InventoryWindow.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiText.h"
#include "platform/window/Window.h"
#include "tests/game/support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace maskfire::test {
namespace {

using Setting = std::tuple<std::string, std::string>; // language, device

// The inventory drawn by the real renderer offscreen, in every language on the full screen and on
// the phone with the narrowest safe area: every text fits its box and the screen, and the pictures
// go to $MASKFIRE_SCREENSHOT_DIR when it is set.
class InventoryScreensTest : public GameFixture, public ::testing::WithParamInterface<Setting> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        WindowSettings settings;
        settings.Visible = false;
        if (!_window.Open(settings, error)) {
            GTEST_SKIP() << "no offscreen window: " << error;
        }
        _renderer = AttachRenderSystem(GetEngine(), _window, error);
        if (!_renderer) {
            GTEST_SKIP() << "no offscreen GL context: " << error;
        }
        Screen::SetSize(settings.Width, settings.Height);
        InitLocalization(std::get<0>(GetParam()));
        ASSERT_TRUE(Screen::SetDevice(std::get<1>(GetParam())));
        ASSERT_TRUE(StartGame());
        const char* dir = std::getenv("MASKFIRE_SCREENSHOT_DIR");
        _out = dir ? std::filesystem::path(dir) : DataDir().Path();
    }
    void TearDown() override {
        GameFixture::TearDown();
        _window.Close();
    }
    std::string Name(const std::string& what) const {
        return what + "_" + std::get<0>(GetParam()) + "_" + std::get<1>(GetParam());
    }
    void Shoot(const std::string& name) {
        Tick();
        Image image;
        ASSERT_TRUE(_renderer->ReadPixels(image));
        std::string error;
        EXPECT_TRUE(WritePng(_out / (name + ".png"), image, error)) << error;
    }
    void ExpectTextsFit(const Script& root, const std::string& what) {
        std::vector<UiText*> texts;
        root.Owner()->GetScriptsInChildren(texts);
        const glm::vec2 screen = Screen::Size();
        for (const UiText* text : texts) {
            if (text->Value().empty() || !text->Owner()->ActiveInHierarchy()) {
                continue;
            }
            const RectTransform* rect = text->Owner()->GetScript<RectTransform>();
            ASSERT_NE(rect, nullptr);
            const glm::vec2 box = rect->RectSize();
            const glm::vec2 needed = text->PreferredSize(text->Wrap ? box.x : 0.0f);
            const std::string where = what + " \"" + text->Value() + "\" (" + text->Owner()->Name() + ")";
            EXPECT_LE(needed.x, box.x + 1.0f) << where << " is too wide";
            EXPECT_LE(needed.y, box.y + 1.0f) << where << " is too tall";
            for (const glm::vec2 corner : rect->Geometry().ScreenCorners()) {
                EXPECT_GE(corner.x, -0.5f) << where << " leaves the screen";
                EXPECT_LE(corner.x, screen.x + 0.5f) << where << " leaves the screen";
                EXPECT_GE(corner.y, -0.5f) << where << " leaves the screen";
                EXPECT_LE(corner.y, screen.y + 0.5f) << where << " leaves the screen";
            }
        }
    }
    void Tap(const Script& target) {
        const auto corners = target.Owner()->GetScript<RectTransform>()->Geometry().ScreenCorners();
        const glm::vec2 middle = (corners[0] + corners[2]) * 0.5f;
        PressPointer(middle);
        Tick();
        ReleasePointer(middle);
        Tick();
    }

    Window _window;
    RenderSystem* _renderer = nullptr;
    std::filesystem::path _out;
};

TEST_P(InventoryScreensTest, TheInventoryWithItsLongestTextsAndTheActionPanel) {
    GameModel* game = Get<GameModel>();
    ItemsModel* items = Get<ItemsModel>();
    HUD* hud = GameUI::Get<HUD>();
    InventoryWindow* window = GameUI::Get<InventoryWindow>();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(window, nullptr);
    game->NextLevel(); // the first level plays at once; the next one starts in the menu
    Tick(30);
    ASSERT_TRUE(hud->IsOpened());

    // A new game: the starting gun in the loadout and nothing else.
    Tap(*hud->GetParts().InventoryButton);
    Tick(40);
    ASSERT_TRUE(window->IsOpened());
    ExpectTextsFit(*window, "new game's inventory");
    Shoot(Name("inventory_new_game"));
    Tap(*hud->GetParts().MapButton);
    Tick(30);
    ASSERT_FALSE(window->IsOpened());

    game->CurrentData->GetParam(GameParamType::Soft, true)->SetValue(9999999.0f);
    game->CurrentData->GetParam(GameParamType::Hard, true)->SetValue(9999.0f);
    // The longest weapon names in every language, two of them in the loadout.
    game->ChooseWeapon(items->Add(ItemClass::MeleeWeapon, ItemType::BaseballBat));
    game->ChooseWeapon(items->Add(ItemClass::Grenade, ItemType::FragGrenade));
    for (const ItemType type : {ItemType::AutomaticRifle, ItemType::Shotgun, ItemType::Cleaver, ItemType::Crowbar,
                                ItemType::Magnum, ItemType::Katana}) {
        items->Add(type == ItemType::Cleaver || type == ItemType::Crowbar || type == ItemType::Katana
                       ? ItemClass::MeleeWeapon
                       : ItemClass::Weapon,
                   type);
    }
    Tap(*hud->GetParts().InventoryButton);
    Tick(40);
    ASSERT_TRUE(window->IsOpened());
    ExpectTextsFit(*window, "inventory");
    ExpectTextsFit(*hud, "menu under the inventory");
    Shoot(Name("inventory"));

    // The panel of the last listed entry stays on the window.
    ASSERT_FALSE(window->Items().empty());
    Tap(*window->Items().back());
    InventoryItemActions& actions = *window->GetParts().ItemActions;
    ASSERT_TRUE(actions.IsShown());
    Tick(5);
    ExpectTextsFit(actions, "action panel");
    Shoot(Name("inventory_actions"));
    Tap(*actions.GetParts().ActionButton);
    EXPECT_EQ(game->ChosenWeapons().size(), 4u) << "the action button takes the tap where it is drawn";
}

std::string SettingName(const ::testing::TestParamInfo<Setting>& info) {
    return std::get<0>(info.param) + "_" + std::get<1>(info.param);
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndDevices, InventoryScreensTest,
                         ::testing::Combine(::testing::Values("en", "ru", "de"), ::testing::Values("None", "iPhoneX")),
                         SettingName);

} // namespace
} // namespace maskfire::test
