/*
 * Takes the started game through its level screens: menu, in-level window, pause, result and lose
 * window. The base fixture fetches the windows and records game events raised after the start; the
 * tests act through taps, direct handler calls or model changes and read texts, colours and fills
 * back. A derived fixture adds helpers that let the result screen finish listing a level's income.
 * Animations and countdowns move on with Tick, so a check on them depends on the frames run before
 * it.
 */
#include "framework/localization/Localization.h"
#include "framework/tools/AppEventsProvider.h"
#include "framework/tools/SingletonAsset.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/GameUI.h"
#include "game/model/balance/GameBalance.h"
#include "game/model/drop/DropContainer.h"
#include "game/model/drop/DropModel.h"
#include "game/model/drop/DropView.h"
#include "game/model/drop/IncomeLoot.h"
#include "game/model/items/ItemData.h"
#include "game/model/items/ItemsModel.h"
#include "game/session/GameModel.h"
#include "game/session/GameResourcesTools.h"
#include "game/session/InputModel.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/MainGameItem.h"
#include "game/ui/hud/MainGameWindow.h"
#include "game/ui/hud/MaskUI.h"
#include "game/ui/windows/LootItemUI.h"
#include "game/ui/windows/LoseWindow.h"
#include "game/ui/windows/PauseWindow.h"
#include "game/ui/windows/WinWindow.h"
#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "tests/game/support/GameFixture.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace maskfire::test {
namespace {

// The shipped game started to its first level, with the menu open and game events recorded.
class LevelWindowsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartGame());
        game = Get<GameModel>();
        hud = GameUI::Get<HUD>();
        window = GameUI::Get<MainGameWindow>();
        result = GameUI::Get<WinWindow>();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(result, nullptr);
        ASSERT_NE(game->IncomeLoot(), nullptr);
        // Subscribed after the game has started, so the start of the first level, which plays at
        // once, is not recorded. Counts of LevelStart below therefore begin with the next press of
        // play.
        AppEventsProvider::Action.Subscribe(this, [this](const EnumValue& type, const EventParameters&) {
            if (type.Is<GameEvents>()) {
                events.push_back(type.As<GameEvents>());
            }
        });
    }
    // Brings the menu up over the first level, which is already being played after SetUp, and
    // waits until its buttons can be tapped.
    void OpenMenu() {
        if (!hud->IsOpened()) {
            hud->Open();
        }
        Tick(30); // the window animation
    }
    void TearDown() override {
        // The handler captures this fixture, so it has to be removed before the fixture goes away;
        // the provider is shared and would otherwise keep calling it.
        AppEventsProvider::Action.Unsubscribe(this);
        GameFixture::TearDown();
    }

    // A null part counts as not shown. ActiveInHierarchy also covers hidden parents, so a part of
    // a closed window is not shown even if it is active itself.
    static bool Shown(const Script* script) { return script && script->Owner()->ActiveInHierarchy(); }
    int Count(GameEvents type) const {
        int count = 0;
        for (GameEvents raised : events) {
            count += raised == type ? 1 : 0;
        }
        return count;
    }
    GameData& Data() { return *game->CurrentData; }

    GameModel* game = nullptr;
    HUD* hud = nullptr;
    MainGameWindow* window = nullptr;
    WinWindow* result = nullptr;
    std::vector<GameEvents> events;
};

TEST_F(LevelWindowsTest, TappingPlayStartsTheLevelAndSwapsTheMenuForTheInLevelWindow) {
    OpenMenu();
    ASSERT_TRUE(hud->IsOpened());
    ASSERT_FALSE(game->ChosenWeapons().empty());
    BaseButton* play = hud->GetParts().PlayButton;
    ASSERT_NE(play, nullptr);
    Tap(*play);

    EXPECT_EQ(Count(GameEvents::LevelStart), 1);
    EXPECT_TRUE(window->IsOpened());
    EXPECT_FALSE(hud->IsOpened());
    EXPECT_EQ(Get<InputModel>()->State(), InputState::Play);
    // The loadout went into the slots.
    const auto& slots = window->GetParts().HudItems;
    ASSERT_FALSE(slots.empty());
    // The slot refers to the very item of the loadout, not to a copy, so later changes of its
    // rounds reach the slot.
    EXPECT_EQ(slots[0]->GetItemData(), game->ChosenWeapons()[0].get());
    EXPECT_TRUE(Shown(slots[0]->GetParts().Icon));
}

TEST_F(LevelWindowsTest, MenuShowsCurrenciesLevelExperienceAndStage) {
    Data().GetParam(GameParamType::Soft, true)->SetValue(1250.0f);
    Data().GetParam(GameParamType::Hard, true)->SetValue(7.0f);
    // The values changed behind the menu's back, so it is asked to redraw before its texts are
    // read.
    hud->Redraw();
    const HUD::Parts& parts = hud->GetParts();
    EXPECT_EQ(parts.Soft->Value(), "1250");
    EXPECT_EQ(parts.Hard->Value(), "7");
    EXPECT_EQ(parts.Level->Value(), "1");
    const auto experience = Data().GetProgress(GameParamType::PlayerLevel);
    ASSERT_NE(experience, nullptr);
    EXPECT_EQ(parts.Exp->Value(), fmt::format("{}/{}", experience->CurrentValue(), experience->TargetValue()));
    EXPECT_EQ(parts.Stage->Value(), "Stage: 1");
    const StageConfig* stage = hud->GetStageConfig();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(parts.Map->Value(), fmt::format("{}. {}", stage->Id, Localization::Localized(stage->MapText)));
}

TEST_F(LevelWindowsTest, RegionBeyondEveryStageUsesTheLastStageAndCountsPlayedFakeLevels) {
    const GameBalance& balance = *game->Balance;
    ASSERT_FALSE(balance.StageConfigs.empty());
    const StageConfig& last = balance.StageConfigs.back();
    // Walk past the last configured level: every extra level counts one fake level.
    int32_t highest = 0;
    // Takes the maximum over all stages, so the test does not depend on the order of the regions
    // in the balance.
    for (const StageConfig& stage : balance.StageConfigs) {
        for (int32_t region : stage.Regions) {
            highest = std::max(highest, region);
        }
    }
    // Stops at the first region above highest + 2: with 10 as the highest configured region, that
    // is the first one past 12.
    while (Data().Region() <= highest + 2) {
        game->IncreaseMapId();
    }
    hud->UpdateStageInfo();
    window->UpdateStageInfo();
    // Compares addresses: the menu has to hand out the balance's own last entry.
    EXPECT_EQ(hud->GetStageConfig(), &last);
    // The numbering goes on past the configured regions: 5 regions in the last stage and 3 fake
    // levels would read Stage: 8.
    const int32_t number = static_cast<int32_t>(last.Regions.size()) + game->FakeLevelID();
    EXPECT_GT(game->FakeLevelID(), 0);
    EXPECT_EQ(hud->GetParts().Stage->Value(), fmt::format("Stage: {}", number));
    EXPECT_EQ(window->GetParts().LevelInfo->Value(), fmt::format("AREA {}-{}", last.Id, number));
}

TEST_F(LevelWindowsTest, SlotsShowTheLoadoutAndEmptySlotsIgnoreTaps) {
    // Empties the loadout first, so that the Gun and the bat land in slots 0 and 1 and the
    // remaining slots stay empty.
    game->ClearChosenItems();
    const std::shared_ptr<ItemData> gun = Get<ItemsModel>()->Add(ItemClass::Weapon, ItemType::Gun);
    const std::shared_ptr<ItemData> bat = Get<ItemsModel>()->Add(ItemClass::MeleeWeapon, ItemType::BaseballBat);
    // Fills the rounds up, which is what makes the bar read exactly 1 below.
    gun->ResetAmmunition();
    game->ChooseWeapon(gun);
    game->ChooseWeapon(bat);
    window->ShowItems();
    const auto& slots = window->GetParts().HudItems;
    ASSERT_GE(slots.size(), 4u);

    // A gun shows its rounds; a bat has none, so an empty count and bar.
    GameParam* ammo = gun->GetParam(GameParamType::Ammunition, false);
    GameParam* maxAmmo = gun->GetParam(GameParamType::MaxAmmunition, false);
    ASSERT_NE(ammo, nullptr);
    ASSERT_NE(maxAmmo, nullptr);
    EXPECT_EQ(slots[0]->GetParts().Amount->Value(), fmt::format("{}", ammo->Value()));
    EXPECT_FLOAT_EQ(slots[0]->GetParts().Slider->Value(), 1.0f);
    // No ShowItems follows: the slot listens to the rounds and redraws itself. The half is rounded
    // down, so a maximum of 7 gives 3 rounds and a bar of 3/7.
    ammo->SetValue(std::floor(maxAmmo->Value() / 2.0f));
    EXPECT_EQ(slots[0]->GetParts().Amount->Value(), fmt::format("{}", ammo->Value()));
    // Both values are cut to whole numbers before the division, so that the expected ratio is
    // built from counts of rounds.
    EXPECT_FLOAT_EQ(slots[0]->GetParts().Slider->Value(), static_cast<float>(static_cast<int>(ammo->Value())) /
                                                              static_cast<float>(static_cast<int>(maxAmmo->Value())));
    EXPECT_EQ(slots[1]->GetParts().Amount->Value(), "");
    EXPECT_FLOAT_EQ(slots[1]->GetParts().Slider->Value(), 0.0f);

    for (size_t i = 2; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i]->GetItemData(), nullptr);
        EXPECT_FALSE(Shown(slots[i]->GetParts().Icon));
        EXPECT_FALSE(Shown(slots[i]->GetParts().Slider));
    }
    std::vector<ItemData*> equipped;
    for (MainGameItem* slot : slots) {
        // The handler refers to a local vector while the slots live on with the window, hence the
        // Unsubscribe further down.
        slot->OnEquipItem.Subscribe(this, [&equipped](ItemData* item) { equipped.push_back(item); });
    }
    // The handler is called directly, so the empty slot itself has to ignore the press, whatever
    // state its button is in.
    slots[3]->OnPressedButton();
    EXPECT_TRUE(equipped.empty());

    slots[1]->OnPressedButton();
    ASSERT_EQ(equipped.size(), 1u);
    EXPECT_EQ(equipped[0], bat.get());
    // Equipping colours the pressed slot, while the other weapon's slot is white.
    EXPECT_EQ(slots[1]->GetParts().Image->Color, slots[1]->GetParts().EquipColor);
    EXPECT_EQ(slots[0]->GetParts().Image->Color, MainGameItem::WHITE);
    for (MainGameItem* slot : slots) {
        slot->OnEquipItem.Unsubscribe(this);
    }

    // A slot given nothing lets go of the gun: its rounds no longer redraw it.
    slots[0]->Show(nullptr);
    // If the slot were still subscribed to the gun, this change would write a count of 1 into it.
    ammo->SetValue(1.0f);
    EXPECT_EQ(slots[0]->GetParts().Amount->Value(), "");
}

TEST_F(LevelWindowsTest, ReloadFillsTheBarOverTheReloadTimeAndStoppingShowsTheRoundsAgain) {
    const std::shared_ptr<ItemData> gun = Get<ItemsModel>()->Add(ItemClass::Weapon, ItemType::Gun);
    game->ClearChosenItems();
    game->ChooseWeapon(gun);
    window->ShowItems();
    // Looks the slot up by its item, which works after ShowItems has put the loadout into the
    // slots.
    MainGameItem* slot = window->GetGameItem(gun.get());
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(gun->Config(), nullptr);
    const float duration = gun->Config()->ReloadAnimationDuration;
    ASSERT_GT(duration, 0.1f);
    // With no rounds, the bar belongs at 0 once the reload stops, which tells a leftover fill
    // apart from the real value.
    gun->GetParam(GameParamType::Ammunition, false)->SetValue(0.0f);

    slot->SetReload(true);
    // Runs half the reload time: a reload of 2 seconds is ticked for 1 second. The wide range
    // below leaves room for the cut-off part of a frame.
    Tick(static_cast<int>(duration * 0.5f / FRAME));
    const float half = slot->GetParts().Slider->Value();
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.7f);
    slot->SetReload(false);
    EXPECT_FLOAT_EQ(slot->GetParts().Slider->Value(), 0.0f);
    Tick(static_cast<int>(duration / FRAME));
    EXPECT_FLOAT_EQ(slot->GetParts().Slider->Value(), 0.0f); // the killed fill does not come back
}

TEST_F(LevelWindowsTest, MaskCountdownEndsByItselfAndEndingWithoutAMaskDoesNothing) {
    const GameBalance& balance = *game->Balance;
    ASSERT_FALSE(balance.Masks.empty());
    const MaskConfig& mask = balance.Masks.front();
    MaskUI* maskUI = window->GetParts().Mask;
    ASSERT_NE(maskUI, nullptr);
    EXPECT_FALSE(Shown(maskUI));
    // Nothing has set a mask yet, so ending one must be harmless and must not bring the mask part
    // up.
    window->OnMaskEnd();
    EXPECT_FALSE(Shown(maskUI));

    window->Open();
    window->SetMask(mask);
    EXPECT_TRUE(Shown(maskUI));
    EXPECT_FALSE(window->GetParts().MaskInfo->Value().empty());
    EXPECT_EQ(maskUI->Mask()->Sprite, GameResourcesTools::GetSprite(mask.Image));
    // After half the duration, half of the image is still filled; the tolerance covers the frame
    // lost by the cast to int.
    Tick(static_cast<int>(mask.Duration * 0.5f / FRAME));
    EXPECT_NEAR(maskUI->Mask()->FillAmount(), 0.5f, 0.05f);
    EXPECT_TRUE(Shown(maskUI));
    // Each of the two casts can drop part of a frame, so five extra frames make sure that the
    // whole duration has passed.
    Tick(static_cast<int>(mask.Duration * 0.5f / FRAME) + 5);
    EXPECT_FALSE(Shown(maskUI));
    EXPECT_FALSE(maskUI->IsCounting());
}

TEST_F(LevelWindowsTest, BossBarIsHiddenAndResetWhenTheLevelClearsAway) {
    GameObject* bar = window->GetParts().BossHp;
    ASSERT_NE(bar, nullptr);
    // Switched on by hand, because no boss has been spawned here.
    bar->SetActive(true);
    window->SetBossHP(0.25f);
    // The bar has to be cleared without a boss object, so null is passed. The progress goes back
    // from 0.25 to 1, ready for the next boss.
    window->OnBossDie(nullptr);
    EXPECT_FALSE(bar->ActiveSelf());
    EXPECT_FLOAT_EQ(window->GetParts().BossHpProgress->Value(), 1.0f);
}

TEST_F(LevelWindowsTest, PauseStopsGameTimeAndResumeRestoresIt) {
    window->Open();
    Tick(30);
    Clock& clock = GetEngine().GetClock();
    ASSERT_FLOAT_EQ(clock.TimeScale(), 1.0f);
    ASSERT_NE(window->GetParts().PauseButton, nullptr);
    // The time scale is read right after the tap, so game time has to stop before the pause window
    // has finished opening.
    Tap(*window->GetParts().PauseButton);
    PauseWindow* pause = GameUI::Get<PauseWindow>();
    ASSERT_NE(pause, nullptr);
    EXPECT_FLOAT_EQ(clock.TimeScale(), 0.0f);
    EXPECT_TRUE(pause->IsOpened());

    Tick(30); // the window opens on real time while the game stands still
    ASSERT_NE(pause->ResumeButton(), nullptr);
    Tap(*pause->ResumeButton());
    EXPECT_FLOAT_EQ(clock.TimeScale(), 1.0f);
    EXPECT_FALSE(pause->IsOpened());
}

TEST_F(LevelWindowsTest, OneRoundOfTheLevelFlowThroughItsScreens) {
    // The first level is the tutorial: its play was pressed at once.
    ASSERT_EQ(Data().Region(), game->Balance->TutorialLevelID);
    EXPECT_TRUE(window->IsOpened());
    EXPECT_FALSE(hud->IsOpened());
    DropContainer* drops = Get<DropContainer>();
    ASSERT_NE(drops, nullptr);
    DropModel* lying = drops->SpawnDrop(ItemClass::Value, ItemType::Soft);
    ASSERT_NE(lying, nullptr);
    // Held here: the container may let the drop go when the level ends, before the check below.
    const std::shared_ptr<DropModel> held = drops->All.back();
    // Leaves the drop on the ground, from where it would be collected after the delay if the level
    // went on.
    lying->SetState(DropState::Lie);

    const int32_t region = Data().Region();
    game->CompleteLevel(true);
    EXPECT_TRUE(result->IsOpened());
    EXPECT_EQ(Get<InputModel>()->State(), InputState::Pause);
    // Waits two frames longer than the collect delay, so that a flight which was still pending
    // would have begun by now.
    Tick(static_cast<int>(game->Balance->CollectDelay / FRAME) + 2);
    EXPECT_FALSE(lying->IsCollecting()); // the level ended before its flight began
    game->CompleteLevel(false);          // reported again: the screen stays as it was opened
    EXPECT_TRUE(result->IsWin());

    // The button appears once the result screen has finished its entries. The limit of 600 frames
    // makes a button that never comes fail the test instead of hanging it.
    for (int frame = 0; frame < 600 && !Shown(result->GetParts().NextButton); ++frame) {
        Tick();
    }
    Tick(30);
    Tap(*result->GetParts().NextButton);
    // A victory moves the region on by exactly one, although the end of the level was reported
    // twice.
    EXPECT_EQ(Data().Region(), region + 1);
    EXPECT_FALSE(result->IsOpened());
    EXPECT_FALSE(window->IsOpened());
    // The level's drops are cleared on the way to the next one; the local shared pointer keeps the
    // checked drop alive regardless.
    EXPECT_TRUE(drops->All.empty());
    EXPECT_TRUE(hud->IsOpened()); // the next level waits in the menu

    Tick(30);
    Tap(*hud->GetParts().PlayButton);
    // This is the second level's start; the first one happened before recording began.
    EXPECT_EQ(Count(GameEvents::LevelStart), 1);
    EXPECT_TRUE(window->IsOpened());
    EXPECT_FALSE(hud->IsOpened());
}

TEST_F(LevelWindowsTest, LoseWindowCountsTenSecondsDownAndClosesItself) {
    LoseWindow* lose = GameUI::Get<LoseWindow>();
    ASSERT_NE(lose, nullptr);
    lose->Open();
    const LoseWindow::Parts& parts = lose->GetParts();
    // Whole seconds shown to the nearest, a half to the even one: 8.5 and 7.5 left both show 8.
    constexpr float STEP = 0.0625f; // exact in binary, so the halves are exact
    // 24 steps of 0.0625 are 1.5 seconds, so 8.5 of 10 are left and the image is filled to 0.85.
    Tick(24, STEP);
    EXPECT_FLOAT_EQ(lose->TimeLeft(), 8.5f);
    EXPECT_EQ(parts.TimerText->Value(), "8");
    EXPECT_FLOAT_EQ(parts.TimerImage->FillAmount(), 0.85f);
    // Another second leaves 7.5, and the half second after it leaves exactly 7.
    Tick(16, STEP);
    EXPECT_EQ(parts.TimerText->Value(), "8");
    Tick(8, STEP);
    EXPECT_EQ(parts.TimerText->Value(), "7");
    EXPECT_TRUE(lose->IsOpened());
    // 104 steps are 6.5 seconds and leave 0.5; the last 8 steps use that up, which makes 160 steps
    // for the full ten seconds.
    Tick(104, STEP);
    EXPECT_TRUE(lose->IsOpened()); // 0.5 left
    Tick(8, STEP);
    EXPECT_FALSE(lose->IsOpened());
}

// The result screen over the income of a level.
class ResultWindowTest : public LevelWindowsTest {
protected:
    // SetUp has already checked that the income exists, so it can be dereferenced here.
    IncomeLoot& Income() { return *game->IncomeLoot(); }
    // Runs the entries' appearance to its end on real time, the game paused or not.
    void ShowAllEntries() {
        // The limit keeps a list that never finishes from looping forever; the check after the
        // loop then reports it.
        for (int frame = 0; frame < 600 && result->IsShowingLoot(); ++frame) {
            Tick();
        }
        ASSERT_FALSE(result->IsShowingLoot());
    }
    std::vector<std::string> EntryTexts() const {
        std::vector<std::string> texts;
        for (const LootItemUI* item : result->LootItems()) {
            // The texts are copied, so they stay valid when the entries go back to the pool.
            texts.push_back(std::string(item->Label()->Value()));
        }
        return texts;
    }
};

TEST_F(ResultWindowTest, VictoryListsWeaponsThenAmountsThenOffersContinueAndCreditsTheLootOnce) {
    Income().Push(LootType::Weapon, std::make_shared<ItemData>(ItemClass::Weapon, ItemType::Shotgun));
    Income().Push(LootType::Weapon, std::make_shared<ItemData>(ItemClass::MeleeWeapon, ItemType::Katana));
    Income().Push(LootType::Soft, 150);
    Income().Push(LootType::Experience, 30);
    // Read after the income was filled and before the screen opens, so a later difference can come
    // from the screen alone.
    const float softBefore = Data().GetParam(GameParamType::Soft, true)->Value();
    const size_t itemsBefore = Get<ItemsModel>()->Items().size();
    const int32_t region = Data().Region();
    GameUI::Get<HUD>()->Close();

    GetEngine().GetClock().SetTimeScale(0.0f); // the loot still comes while the game stands
    result->Open(true);
    BaseButton* next = result->GetParts().NextButton;
    EXPECT_FALSE(Shown(next));
    EXPECT_EQ(result->GetParts().Title->Value(), "Victory");
    EXPECT_EQ(result->GetParts().NextButtonText->Value(), "CONTINUE");
    // The money total is there as soon as the screen opens, before the entries have appeared one
    // after another.
    EXPECT_EQ(result->GetParts().MoneyAmount->Value(), "150");
    EXPECT_EQ(result->GetParts().ResultImage->Sprite, GameResourcesTools::GetSprite(result->GetParts().WinSprite));
    EXPECT_EQ(result->GetParts().TitleBanner->Color, result->GetParts().WinBannerColor);
    ShowAllEntries();
    GetEngine().GetClock().SetTimeScale(1.0f);
    // Two weapons and two amounts. The weapons come first, so the amounts sit at indices 2 and 3.
    ASSERT_EQ(result->LootItems().size(), 4u);
    EXPECT_EQ(result->LootItems()[0]->Image()->Sprite, GameResourcesTools::GetSprite(ItemType::Shotgun));
    EXPECT_EQ(result->LootItems()[2]->Image()->Sprite, GameResourcesTools::GetSprite("Soft"));
    EXPECT_EQ(result->LootItems()[3]->Image()->Sprite, GameResourcesTools::GetSprite("Experience"));
    const std::vector<std::string> texts = EntryTexts();
    EXPECT_EQ(texts[2], "150");
    EXPECT_EQ(texts[3], "30");
    EXPECT_TRUE(Shown(next));
    // Soft was paid when the packs were taken, not again now.
    EXPECT_FLOAT_EQ(Data().GetParam(GameParamType::Soft, true)->Value(), softBefore);

    Tick(30);
    Tap(*next);
    // Both checks further down depend on this: two weapons added and one region gained, not four
    // and two.
    Tap(*next); // a second tap on the way out pays nothing more
    EXPECT_FALSE(result->IsOpened());
    EXPECT_EQ(Get<ItemsModel>()->Items().size(), itemsBefore + 2);
    EXPECT_EQ(Data().Region(), region + 1);
    EXPECT_FLOAT_EQ(Data().GetParam(GameParamType::Soft, true)->Value(), softBefore);
}

TEST_F(ResultWindowTest, DefeatOffersRestartAndStillCreditsExperienceHardAndWeapons) {
    Income().Push(LootType::Weapon, std::make_shared<ItemData>(ItemClass::Weapon, ItemType::Uzi));
    Income().Push(LootType::Hard, 3);
    Income().Push(LootType::Experience, 10);
    const float hardBefore = Data().GetParam(GameParamType::Hard, true)->Value();
    const auto experience = Data().GetProgress(GameParamType::PlayerLevel);
    // Copied as a plain number before the screen opens, since the progress object itself may
    // change when the experience is paid.
    const float expBefore = experience->CurrentValue();
    const int32_t region = Data().Region();
    const size_t itemsBefore = Get<ItemsModel>()->Items().size();

    result->Open(false);
    EXPECT_EQ(result->GetParts().Title->Value(), "Defeat");
    EXPECT_EQ(result->GetParts().NextButtonText->Value(), "RESTART");
    EXPECT_EQ(result->GetParts().ResultImage->Sprite, GameResourcesTools::GetSprite(result->GetParts().LoseSprite));
    EXPECT_EQ(result->GetParts().TitleBanner->Color, result->GetParts().LoseBannerColor);
    EXPECT_NE(result->GetParts().LoseBannerColor, result->GetParts().WinBannerColor);
    ShowAllEntries();
    // The weapon's label is compared with itself, so its wording is left open; what is checked is
    // that there are three entries, with Hard before experience.
    EXPECT_EQ(EntryTexts(), (std::vector<std::string>{EntryTexts()[0], "3", "10"}));
    Tick(30);
    Tap(*result->GetParts().NextButton);

    EXPECT_FALSE(result->IsOpened());
    // A defeat keeps the region, so RESTART leads back to the same level.
    EXPECT_EQ(Data().Region(), region);
    EXPECT_FLOAT_EQ(Data().GetParam(GameParamType::Hard, true)->Value(), hardBefore + 3.0f);
    const auto after = Data().GetProgress(GameParamType::PlayerLevel);
    // A level-up may start the count again at a lower value, so a level above 1 is accepted as
    // proof that the experience arrived.
    EXPECT_TRUE(after->CurrentValue() > expBefore || Data().GetParam(GameParamType::PlayerLevel, true)->Level() > 1);
    ASSERT_EQ(Get<ItemsModel>()->Items().size(), itemsBefore + 1);
    // The found weapon got its values when it entered the inventory.
    EXPECT_NE(Get<ItemsModel>()->Items().back()->GetParam(GameParamType::Dmg, false), nullptr);
    EXPECT_TRUE(result->LootItems().empty()); // the entries went back to the pool
}

TEST_F(ResultWindowTest, NoLootShowsTheButtonAtOnce) {
    // No Tick is run: with no entries to wait for, the button has to be there right after Open,
    // and the money reads 0 instead of staying blank.
    result->Open(true);
    EXPECT_FALSE(result->IsShowingLoot());
    EXPECT_TRUE(result->LootItems().empty());
    EXPECT_TRUE(Shown(result->GetParts().NextButton));
    EXPECT_EQ(result->GetParts().MoneyAmount->Value(), "0");
}

} // namespace
} // namespace maskfire::test
