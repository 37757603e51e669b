/*
 * Drives the inventory window of a started game with simulated taps and checks its slots, its
 * list, its item panel and the loadout kept by the game model. The fixture starts the game,
 * fetches models and windows and brings up the menu; a test then adds weapons, opens the window,
 * taps and compares. Slots and list are read back as raw item pointers, so one comparison covers
 * both content and order. A test that restarts the game goes through SetUp again, which renews the
 * pointers to models and windows.
 */
#include "framework/tools/EnumTools.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/GameUI.h"
#include "game/model/items/ItemData.h"
#include "game/model/items/ItemsModel.h"
#include "game/session/GameData.h"
#include "game/session/GameModel.h"
#include "game/ui/hud/GamePlayElementUI.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/inventory/InventoryItem.h"
#include "game/ui/inventory/InventoryItemActions.h"
#include "game/ui/inventory/InventoryWindow.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "tests/game/support/GameFixture.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace maskfire::test {
namespace {

using ItemPtr = std::shared_ptr<ItemData>;

// The running game in the menu of its second level, with the inventory window of the real templates.
class InventoryWindowTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Start();
    }
    // Fills in all the fixture's pointers, so a second SetUp inside a test points them at the new
    // run. A fatal failure during the regular SetUp keeps GoogleTest from running the test body.
    void Start() {
        ASSERT_TRUE(StartGame());
        game = Get<GameModel>();
        items = Get<ItemsModel>();
        hud = GameUI::Get<HUD>();
        window = GameUI::Get<InventoryWindow>();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(items, nullptr);
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(window, nullptr);
        // The expected slot vectors below have four elements, and the full loadout is the Gun plus
        // three more weapons.
        ASSERT_EQ(window->GetParts().Weapons.size(), 4u);
        actions = window->GetParts().ItemActions;
        ASSERT_NE(actions, nullptr);
        // The first level plays at once; the next one starts in the menu.
        if (!hud->IsOpened()) {
            // Skipped when the menu is already up, so that such a start does not move on by a
            // further level.
            game->NextLevel();
        }
        // Lets the menu finish opening before a test taps in it.
        Tick(30);
        ASSERT_TRUE(hud->IsOpened());
    }
    // A new game owns the Gun, in the loadout; these come on top of it.
    std::vector<ItemPtr> Own(std::initializer_list<ItemType> types) {
        // Adds to the inventory without choosing, so the weapons belong to the list until a test
        // takes them on. The result keeps the order of the types: Own({Uzi, Shotgun}) gives the
        // Uzi at index 0 and the Shotgun at 1.
        std::vector<ItemPtr> added;
        for (const ItemType type : types) {
            added.push_back(items->Add(ItemClass::Weapon, type));
        }
        return added;
    }
    // Relies on additions going to the end of the inventory, which leaves the starting Gun in
    // front. Looked up on each call, so it also finds the Gun of a restarted game.
    ItemPtr Gun() const { return items->Items().front(); }
    void OpenInventory() {
        window->Open();
        Tick(30);
    }
    std::vector<ItemData*> Slots() const {
        std::vector<ItemData*> shown;
        // An empty slot adds nullptr and keeps its position, so a gap between two weapons shows in
        // the comparison.
        for (const InventoryItem* slot : window->GetParts().Weapons) {
            shown.push_back(slot->Item().get());
        }
        return shown;
    }
    std::vector<ItemData*> Listed() const {
        std::vector<ItemData*> shown;
        for (const InventoryItem* entry : window->Items()) {
            // An entry that went back to the pool must not be among the shown ones. This is EXPECT
            // because ASSERT cannot be used in a function that returns a value.
            EXPECT_TRUE(entry->Owner()->ActiveInHierarchy());
            shown.push_back(entry->Item().get());
        }
        return shown;
    }
    InventoryItem* ListedEntry(const ItemPtr& item) const {
        // Searches the current page, so a weapon on another page gives nullptr just like one that
        // sits in a slot.
        for (InventoryItem* entry : window->Items()) {
            if (entry->Item() == item) {
                return entry;
            }
        }
        return nullptr;
    }
    InventoryItem* SlotOf(const ItemPtr& item) const {
        // Matches the item itself, not its type, so two Uzis stay apart. A null item would match
        // the first empty slot.
        for (InventoryItem* slot : window->GetParts().Weapons) {
            if (slot->Item() == item) {
                return slot;
            }
        }
        return nullptr;
    }
    BaseButton& Action() const { return *actions->GetParts().ActionButton; }
    // Taps the entry, then the panel's action, with real pointer input.
    void TapEntryThenAction(const InventoryItem* entry) {
        // A failed lookup arrives here as null and is reported instead of dereferenced. The fatal
        // checks end this helper, not the test that called it.
        ASSERT_NE(entry, nullptr);
        Tap(*entry);
        ASSERT_TRUE(actions->IsShown());
        Tap(Action());
    }

    GameModel* game = nullptr;
    ItemsModel* items = nullptr;
    HUD* hud = nullptr;
    InventoryWindow* window = nullptr;
    InventoryItemActions* actions = nullptr;
};

TEST_F(InventoryWindowTest, FiveOwnedThreeChosenShowThreeSlotsAndTwoListed) {
    const auto more = Own({ItemType::Uzi, ItemType::Shotgun, ItemType::Magnum, ItemType::AutomaticRifle});
    // Gun, Uzi and Magnum form the loadout, which leaves the Shotgun and the AutomaticRifle for
    // the list.
    game->ChooseWeapon(more[0]);
    game->ChooseWeapon(more[2]);
    OpenInventory();
    // The parentheses around the vector keep the commas of its braced list from splitting the
    // macro's arguments.
    EXPECT_EQ(Slots(), (std::vector<ItemData*>{Gun().get(), more[0].get(), more[2].get(), nullptr}));
    EXPECT_EQ(Listed(), (std::vector<ItemData*>{more[1].get(), more[3].get()}));
    const InventoryItem& uziSlot = *window->GetParts().Weapons[1];
    EXPECT_EQ(uziSlot.GetParts().Name->Value(), "Uzi");
    EXPECT_EQ(uziSlot.GetParts().Level->Value(), "Lvl.:0");
    // The damage is cut to a whole number, not rounded: 12.7 would read DMG:12.
    EXPECT_EQ(uziSlot.GetParts().ParamText->Value(),
              "DMG:" + std::to_string(static_cast<int>(more[0]->ParamValue(GameParamType::Dmg))));
    EXPECT_TRUE(window->GetParts().Weapons[3]->GetParts().EmptyContainer->ActiveSelf());
    EXPECT_FALSE(window->GetParts().Weapons[3]->GetParts().Button->Interactable());

    // Taking the Uzi off empties its slot and lists it again, in inventory order.
    TapEntryThenAction(&uziSlot);
    EXPECT_FALSE(actions->IsShown());
    // The Magnum stays in the third slot: while the window is open, a freed slot remains as a gap
    // and nothing moves up.
    EXPECT_EQ(Slots(), (std::vector<ItemData*>{Gun().get(), nullptr, more[2].get(), nullptr}));
    EXPECT_EQ(Listed(), (std::vector<ItemData*>{more[0].get(), more[1].get(), more[3].get()}));
    // The loadout and the item's own flag both record the choice, so both have to change.
    EXPECT_FALSE(game->ChosenWeapon(*more[0]));
    EXPECT_FALSE(more[0]->Chosen());
    // The next opening lays the slots out from the loadout again.
    window->Close();
    Tick(20);
    OpenInventory();
    // The gap is gone: the loadout holds the Gun and the Magnum, and they take the first two
    // slots.
    EXPECT_EQ(Slots(), (std::vector<ItemData*>{Gun().get(), more[2].get(), nullptr, nullptr}));
}

TEST_F(InventoryWindowTest, TakingOnFillsTheFirstFreeSlot) {
    const auto more = Own({ItemType::Uzi, ItemType::Shotgun});
    OpenInventory();
    ASSERT_EQ(Listed(), (std::vector<ItemData*>{more[0].get(), more[1].get()}));
    ASSERT_NE(ListedEntry(more[1]), nullptr);
    Tap(*ListedEntry(more[1]));
    ASSERT_TRUE(actions->IsShown());
    EXPECT_EQ(actions->Item(), more[1]);
    EXPECT_EQ(actions->GetParts().ReadOnlyItem->Item(), more[1]);
    // The copy on the panel is read-only.
    EXPECT_FALSE(actions->GetParts().ReadOnlyItem->GetParts().Button->Interactable());
    EXPECT_EQ(Action().Text(), "Take on");
    EXPECT_TRUE(Action().Interactable());
    Tap(Action());
    // The Shotgun is second in the list, yet it goes right behind the Gun, because the place
    // depends on the free slots and not on the list position.
    EXPECT_EQ(Slots(), (std::vector<ItemData*>{Gun().get(), more[1].get(), nullptr, nullptr}));
    EXPECT_EQ(Listed(), (std::vector<ItemData*>{more[0].get()}));
    // A weapon taken on goes to the end of the loadout.
    EXPECT_EQ(game->ChosenWeapons().back(), more[1]);
    EXPECT_TRUE(more[1]->Chosen());
    EXPECT_FALSE(window->GetParts().NothingListed->Owner()->ActiveSelf());
    // With everything taken on, the list says why it is empty.
    TapEntryThenAction(ListedEntry(more[0]));
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(window->GetParts().NothingListed->Owner()->ActiveInHierarchy());
}

TEST_F(InventoryWindowTest, TheLastWeaponCannotBeTakenOff) {
    OpenInventory();
    ASSERT_EQ(Slots(), (std::vector<ItemData*>{Gun().get(), nullptr, nullptr, nullptr}));
    EXPECT_TRUE(window->IsLast(*Gun()));
    Tap(*SlotOf(Gun()));
    ASSERT_TRUE(actions->IsShown());
    EXPECT_EQ(Action().Text(), "Take off");
    EXPECT_FALSE(Action().Interactable());
    EXPECT_EQ(Action().Image()->Color, actions->GetParts().GreyedColor) << "greyed out";
    // Three routes to the same action: a tap, a simulated click and the handler itself. The last
    // does not pass through the button, so disabling the button is not enough and the action has
    // to refuse as well.
    Tap(Action());
    Action().SimulateClick();
    actions->OnPressedAction();
    EXPECT_EQ(game->ChosenWeapons().size(), 1u);
    EXPECT_TRUE(Gun()->Chosen());
    EXPECT_EQ(SlotOf(Gun()), window->GetParts().Weapons[0]);
    // With a second weapon in the loadout the first may go.
    window->Close();
    Tick(20);
    const auto more = Own({ItemType::Uzi});
    OpenInventory();
    TapEntryThenAction(ListedEntry(more[0]));
    // The Uzi makes two weapons in the loadout, so the Gun is no longer the last one and its
    // button becomes active.
    EXPECT_FALSE(window->IsLast(*Gun()));
    Tap(*SlotOf(Gun()));
    EXPECT_TRUE(Action().Interactable());
    EXPECT_EQ(Action().Image()->Color, actions->GetParts().ActionColor);
}

TEST_F(InventoryWindowTest, NothingIsTakenOnIntoAFullLoadout) {
    const auto more = Own({ItemType::Uzi, ItemType::Shotgun, ItemType::Magnum, ItemType::Katana});
    // The Gun and these three fill the four places; the Katana is left over as the one listed
    // weapon.
    for (size_t i = 0; i < 3; ++i) {
        game->ChooseWeapon(more[i]);
    }
    OpenInventory();
    EXPECT_FALSE(window->HasPlace());
    ASSERT_NE(ListedEntry(more[3]), nullptr);
    Tap(*ListedEntry(more[3]));
    EXPECT_EQ(Action().Text(), "Take on");
    EXPECT_FALSE(Action().Interactable());
    Tap(Action());
    // Called past the disabled button to check that the limit does not rest on the button alone.
    actions->OnPressedAction();
    EXPECT_EQ(game->ChosenWeapons().size(), 4u);
    EXPECT_FALSE(more[3]->Chosen());
    EXPECT_EQ(Listed(), (std::vector<ItemData*>{more[3].get()}));
    // A slot's panel still offers taking that weapon off.
    Tap(*actions->GetParts().ItemButton);
    ASSERT_FALSE(actions->IsShown());
    Tap(*SlotOf(more[1]));
    EXPECT_EQ(Action().Text(), "Take off");
    EXPECT_TRUE(Action().Interactable());
}

TEST_F(InventoryWindowTest, TheFrameAndTheCopyHideThePanel) {
    Own({ItemType::Uzi});
    OpenInventory();
    // The casts give the list one element type whatever the two buttons' own types are.
    for (const Script* closer : {static_cast<const Script*>(actions->GetParts().ItemButton),
                                 static_cast<const Script*>(actions->GetParts().FrameButton)}) {
        Tap(*window->Items().front());
        ASSERT_TRUE(actions->IsShown());
        if (closer == actions->GetParts().FrameButton) {
            // Beside the card: the frame's corner.
            const auto corners = actions->GetParts().FrameButton->GetRectTransform()->Geometry().ScreenCorners();
            const glm::vec2 corner = corners[0] + glm::vec2(10.0f, 10.0f);
            // Press and release get a frame each, so the UI handles them one after the other.
            PressPointer(corner);
            Tick();
            ReleasePointer(corner);
            Tick();
        } else {
            Tap(*closer);
        }
        EXPECT_FALSE(actions->IsShown());
        // Hiding the panel is not an action: the loadout still holds just the Gun.
        EXPECT_EQ(game->ChosenWeapons().size(), 1u);
    }
}

TEST_F(InventoryWindowTest, ShowsThePlayersLevelExperienceAndMoney) {
    GameData& data = *game->CurrentData;
    // Set before the window opens, so the texts show that opening reads the current values. Whole
    // amounts appear without decimals: 1234.0 reads 1234.
    data.GetParam(GameParamType::Soft, true)->SetValue(1234.0f);
    data.GetParam(GameParamType::Hard, true)->SetValue(56.0f);
    OpenInventory();
    const auto& parts = window->GetParts();
    EXPECT_EQ(parts.Soft->Value(), "1234");
    EXPECT_EQ(parts.Hard->Value(), "56");
    EXPECT_EQ(parts.Level->Value(), std::to_string(data.GetParam(GameParamType::PlayerLevel, true)->Level()));
    const auto experience = data.GetProgress(GameParamType::PlayerLevel);
    ASSERT_NE(experience, nullptr);
    EXPECT_EQ(parts.Exp->Value(), fmt::format("{}/{}", experience->CurrentValue(), experience->TargetValue()));
}

TEST_F(InventoryWindowTest, TheMenuButtonsOpenAndCloseItAndPlayTakesItAway) {
    ASSERT_FALSE(window->IsOpened());
    Tap(*hud->GetParts().InventoryButton);
    Tick(30);
    EXPECT_TRUE(window->IsOpened());
    // The window stays out of the stack: the menu's map button still takes taps.
    Tap(*hud->GetParts().MapButton);
    Tick(30);
    // Going to the map puts the inventory away, while the menu itself stays open.
    EXPECT_FALSE(window->IsOpened());
    EXPECT_TRUE(hud->IsOpened());
    Tap(*hud->GetParts().InventoryButton);
    Tick(30);
    ASSERT_TRUE(window->IsOpened());
    // No Tick follows, so the window has to count as closed at once and not after an animation.
    hud->OnPressedPlay();
    EXPECT_FALSE(window->IsOpened());
}

TEST_F(InventoryWindowTest, TheTutorialFindsTheFirstListedWeaponAndTheAction) {
    const auto more = Own({ItemType::Uzi, ItemType::Shotgun, ItemType::Magnum});
    // The first opening tags the Uzi. The second takes it on, so the Shotgun moves to the front,
    // and the third finds the Shotgun there from the outset.
    for (int opening = 0; opening < 3; ++opening) {
        OpenInventory();
        // Redraws in between must not move the tag to an entry that went back to the pool.
        if (opening == 1) {
            TapEntryThenAction(ListedEntry(more[0]));
        }
        BaseUIBehaviour* weapon = hud->GetGameplayElement(GamePlayElement::InventoryWeapon);
        ASSERT_NE(weapon, nullptr);
        EXPECT_TRUE(weapon->Owner()->ActiveInHierarchy()) << "opening " << opening;
        // The owners are compared because the tagged behaviour and the list entry may be different
        // components of one object.
        EXPECT_EQ(weapon->Owner(), window->Items().front()->Owner()) << "opening " << opening;
        window->Close();
        Tick(20);
    }
    const size_t tags = hud->GamePlayElements.size();
    OpenInventory();
    EXPECT_EQ(hud->GamePlayElements.size(), tags) << "entries are registered once";
    BaseUIBehaviour* action = hud->GetGameplayElement(GamePlayElement::ActionButton);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->Owner(), Action().Owner());
    EXPECT_NE(hud->GetGameplayElement(GamePlayElement::Inventory), nullptr);
    EXPECT_NE(hud->GetGameplayElement(GamePlayElement::MapButton), nullptr);
}

TEST_F(InventoryWindowTest, ALongListIsPaged) {
    for (int i = 0; i < 14; ++i) {
        // Gives seven Uzis and seven Katanas. The Gun sits in the loadout, so the list holds
        // exactly these 14.
        items->Add(ItemClass::Weapon, i % 2 ? ItemType::Katana : ItemType::Uzi);
    }
    OpenInventory();
    const auto& parts = window->GetParts();
    const int pageSize = parts.Columns * parts.Rows;
    ASSERT_LT(pageSize, 14);
    // Two pages for 14 entries mean 7 to 13 on a page; with 12, the second page would hold 2.
    EXPECT_EQ(window->PageCount(), 2);
    EXPECT_EQ(window->Items().size(), static_cast<size_t>(pageSize));
    EXPECT_TRUE(parts.NextPage->Owner()->ActiveInHierarchy());
    EXPECT_FALSE(parts.PreviousPage->Interactable());
    EXPECT_EQ(parts.PageText->Value(), "1/2");
    // Index 0 of the inventory is the Gun, which sits in a slot, so the list starts at index 1.
    EXPECT_EQ(window->Items().front()->Item(), items->Items()[1]);
    Tap(*parts.NextPage);
    EXPECT_EQ(window->Page(), 1);
    EXPECT_EQ(window->Items().size(), static_cast<size_t>(14 - pageSize));
    EXPECT_EQ(window->Items().front()->Item(), items->Items()[1 + pageSize]);
    EXPECT_FALSE(parts.NextPage->Interactable());
    // Taking the last page's only entries on shrinks the list to one page.
    while (!window->Items().empty() && window->HasPlace()) {
        // The front entry is fetched anew on each pass because an action redraws the list. The Gun
        // leaves three free places, so at most three weapons are taken on.
        TapEntryThenAction(window->Items().front());
    }
    // The page index has to follow the shrinking list; staying at 1 with one page left would show
    // nothing.
    EXPECT_EQ(window->Page(), window->PageCount() - 1);
    EXPECT_FALSE(window->Items().empty());
}

TEST_F(InventoryWindowTest, TheChoiceSurvivesASaveAndALoad) {
    const auto more = Own({ItemType::Uzi, ItemType::Shotgun, ItemType::Magnum});
    OpenInventory();
    TapEntryThenAction(ListedEntry(more[1]));
    TapEntryThenAction(ListedEntry(more[2]));
    // The Gun may go because two other weapons are in by now, which leaves the Shotgun and the
    // Magnum in that order.
    TapEntryThenAction(SlotOf(Gun()));
    ASSERT_EQ(game->ChosenWeapons().size(), 2u);

    // The same data folder, a new run.
    TearDown();
    // This renews the fixture's pointers, but the local vector still holds items of the old run,
    // so the checks below go by type.
    SetUp();
    // Three added weapons and one Gun: loading must not hand out a second starting weapon.
    ASSERT_EQ(items->Items().size(), 4u);
    std::vector<std::string> chosen;
    for (const ItemPtr& item : game->ChosenWeapons()) {
        EXPECT_TRUE(item->Chosen());
        chosen.push_back(std::string(EnumTools::Name(item->Type())));
    }
    EXPECT_EQ(chosen, (std::vector<std::string>{"Shotgun", "Magnum"}));
    OpenInventory();
    ASSERT_EQ(window->Items().size(), 2u);
    EXPECT_EQ(window->Items()[0]->Item()->Type(), ItemType::Gun);
    EXPECT_EQ(window->Items()[1]->Item()->Type(), ItemType::Uzi);
}

TEST_F(InventoryWindowTest, ASavedLoadoutWithoutAWeaponIsArmedAgainOnLoad) {
    // Neither is chosen, so removing the Gun empties the loadout although three items are still
    // owned.
    const auto more = Own({ItemType::FragGrenade, ItemType::Katana});
    // What a thrown last grenade does: the loadout goes empty and is saved so.
    game->RemoveWeapon(Gun());
    ASSERT_TRUE(game->ChosenWeapons().empty());

    TearDown();
    SetUp();
    ASSERT_EQ(game->ChosenWeapons().size(), 1u);
    EXPECT_EQ(game->ChosenWeapons().front()->Type(), ItemType::Gun);
    OpenInventory();
    EXPECT_EQ(Slots(), (std::vector<ItemData*>{Gun().get(), nullptr, nullptr, nullptr}));
}

} // namespace
} // namespace maskfire::test
