/*
 * Walks through the inventory as a player would, tapping the real buttons, and checks at each stop
 * that texts fit and a picture is taken. It starts from a new game's nearly empty inventory, then
 * fills it with long names and large balances, and ends on the action panel of one item. The same
 * walk runs for each pairing of language and device, and each stage relies on the state left by
 * the one before.
 */
#include "framework/ui/BaseButton.h"
#include "framework/ui/GameUI.h"
#include "game/model/items/ItemData.h"
#include "game/model/items/ItemsModel.h"
#include "game/session/GameData.h"
#include "game/session/GameModel.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/inventory/InventoryItem.h"
#include "game/ui/inventory/InventoryItemActions.h"
#include "game/ui/inventory/InventoryWindow.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "tests/game/ui/OffscreenScreens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace maskfire::test {
namespace {

// Adds nothing to its base; the separate name gives these screens their own parameterised suite.
class InventoryScreensTest : public OffscreenScreensTest {};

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
    // The map button closes the inventory, so the next opening starts with the new items already
    // in place.
    Tap(*hud->GetParts().MapButton);
    Tick(30);
    ASSERT_FALSE(window->IsOpened());

    // Wide balances put the currency texts to the test; both numbers are small enough for a float
    // to hold exactly.
    game->CurrentData->GetParam(GameParamType::Soft, true)->SetValue(9999999.0f);
    game->CurrentData->GetParam(GameParamType::Hard, true)->SetValue(9999.0f);
    // The longest weapon names in every language, two of them in the loadout.
    game->ChooseWeapon(items->Add(ItemClass::MeleeWeapon, ItemType::BaseballBat));
    game->ChooseWeapon(items->Add(ItemClass::Grenade, ItemType::FragGrenade));
    // These are added but not chosen, so the loadout stays at three: the starting gun, the bat and
    // the grenade. Each type must be paired with its own class, hence the split between melee and
    // the rest.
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
    // Three weapons were chosen before the tap, so a fourth proves that the button was hit and
    // equipped the listed item.
    EXPECT_EQ(game->ChosenWeapons().size(), 4u) << "the action button takes the tap where it is drawn";
}

// Three languages by two devices make six runs, each named by SettingName.
INSTANTIATE_TEST_SUITE_P(LanguagesAndDevices, InventoryScreensTest,
                         ::testing::Combine(::testing::Values("en", "ru", "de"), ::testing::Values("None", "iPhoneX")),
                         SettingName);

} // namespace
} // namespace maskfire::test
