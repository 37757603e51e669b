/*
 * Plays levels of the started game from end to end and checks that windows, input, map, events and
 * save agree along the way. A level ends through CompleteLevel, which shows the result and pauses
 * input; NextLevel or RestartLevel then loads the map and saves. Except on the tutorial level,
 * play waits for the menu's button after that. The fixture records the game's events, and tests
 * count them to see that one attempt ends only once. Tests that need unit views are skipped when
 * no template for them is registered.
 */
#include "framework/tools/AppEventsProvider.h"
#include "framework/tools/TemplateRegistry.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/GameUI.h"
#include "game/combat/unit/UnitContainer.h"
#include "game/combat/unit/UnitModel.h"
#include "game/combat/view/GrenadeModel.h"
#include "game/combat/view/UnitView.h"
#include "game/model/items/ItemData.h"
#include "game/model/items/ItemsModel.h"
#include "game/session/CitySnapshot.h"
#include "game/session/GameModel.h"
#include "game/session/GameSave.h"
#include "game/session/InputModel.h"
#include "game/session/MapData.h"
#include "game/session/MapModel.h"
#include "game/session/MapView.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/MainGameWindow.h"
#include "game/ui/masks/ChooseMaskWindow.h"
#include "game/ui/windows/WinWindow.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/support/GameFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace maskfire::test {
namespace {

struct Raised {
    GameEvents Type = GameEvents::None;
    EventParameters Parameters;
};

// The shipped game started on its first level, with the game events it raises recorded.
class LevelFlowTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartGame());
        game = Get<GameModel>();
        input = Get<InputModel>();
        map = Get<MapModel>();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(input, nullptr);
        ASSERT_NE(map, nullptr);
        // The game has already started here, so events raised while it starts are not in the list.
        // The channel can carry other enum types, hence the type check before the conversion.
        AppEventsProvider::Action.Subscribe(this, [this](const EnumValue& type, const EventParameters& parameters) {
            if (type.Is<GameEvents>()) {
                events.push_back({type.As<GameEvents>(), parameters});
            }
        });
    }

    // Returns copies in the order raised. The list is not cleared between levels, so counts cover
    // the whole test and the latest attempt is at the back.
    std::vector<Raised> EventsOf(GameEvents type) const {
        std::vector<Raised> found;
        for (const Raised& raised : events) {
            if (raised.Type == type) {
                found.push_back(raised);
            }
        }
        return found;
    }

    int32_t Region() const { return game->CurrentData->Region(); }

    // The region written by the last save, read back as loading does.
    static int32_t SavedRegion() {
        // Goes through a new model rather than the live one, so the result shows what was really
        // written. -1 stands for no save, a save without a game part or one without a current
        // record.
        const std::shared_ptr<CitySnapshot> saved = GameSave::Load();
        if (!saved || !saved->Game) {
            return -1;
        }
        GameModel restored;
        restored.Init();
        restored.CopyFrom(*saved->Game);
        return restored.CurrentData ? restored.CurrentData->Region() : -1;
    }

    // Reads the map file itself, as a reference independent of the level the game has loaded. A
    // failed read marks the test as failed but returns an empty map, since a function with a
    // return value cannot use ASSERT.
    static MapData ShippedMap(int id) {
        std::vector<MapIssue> issues;
        const std::optional<MapData> read =
            MapData::Load(SourceDir() / "content" / "maps" / ("loc-" + std::to_string(id) + ".map"), issues);
        EXPECT_TRUE(read.has_value());
        return read.value_or(MapData{});
    }

    static bool Opened(BaseUI* window) { return window && window->IsOpened(); }

    // The result window once its loot has been shown and its button is up.
    WinWindow& SettledResult() {
        WinWindow* result = GameUI::Get<WinWindow>();
        EXPECT_TRUE(Opened(result));
        // At most 600 frames are waited, so loot that never finishes cannot hang the test.
        for (int frame = 0; frame < 600 && result->IsShowingLoot(); ++frame) {
            Tick();
        }
        Tick(30); // the window's opening animation
        return *result;
    }

    // The level of `region` loaded, waiting in its menu.
    void StartRegion(int32_t region) {
        // RestartLevel keeps the current region, so the region has to be chosen before it.
        game->StartOnRegion(region);
        game->RestartLevel();
        Tick();
    }

    // Region 4 is played from its menu, and masks are offered there before the fight.
    void PlayRegionFour() {
        StartRegion(4);
        GameUI::Get<HUD>()->OnPressedPlay();
        Tick();
    }

    GameModel* game = nullptr;
    InputModel* input = nullptr;
    MapModel* map = nullptr;
    std::vector<Raised> events;
};

TEST_F(LevelFlowTest, TheTutorialLevelPassesTheMenuAndPlaysAtOnce) {
    EXPECT_EQ(Region(), 1);
    EXPECT_EQ(map->LoadedId(), 1);
    ASSERT_NE(map->LiveView(), nullptr);
    EXPECT_EQ(input->State(), InputState::Play);
    EXPECT_TRUE(Opened(GameUI::Get<MainGameWindow>()));
    EXPECT_FALSE(Opened(GameUI::Get<HUD>()));
    EXPECT_FALSE(game->LevelClear());
    // The map's spawn point, in the scene.
    const MapData shipped = ShippedMap(1);
    const glm::vec3 spawn = map->LiveView()->PlayerPosition();
    const glm::vec3 cell = shipped.CellCenter(shipped.PlayerSpawn);
    EXPECT_FLOAT_EQ(spawn.x, cell.x);
    EXPECT_FLOAT_EQ(spawn.z, cell.z);
}

TEST_F(LevelFlowTest, AWonLevelShowsTheResultOnceThenTheNextLevelOpensOnItsMenuAndSaves) {
    int cleared = 0;
    game->LevelCleared.Subscribe(this, [&cleared] { ++cleared; });
    game->SetLevelClear();
    EXPECT_TRUE(game->LevelClear());
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(input->State(), InputState::Play); // cleared, still playing

    game->CompleteLevel(true);
    game->CompleteLevel(true); // the exit and a door both report the end
    EXPECT_TRUE(Opened(GameUI::Get<WinWindow>()));
    // The second call must add nothing: there is one event, carrying the region that was won, here
    // 1.
    ASSERT_EQ(EventsOf(GameEvents::LevelComplete).size(), 1u);
    EXPECT_EQ(EventsOf(GameEvents::LevelComplete)[0].Parameters, (EventParameters{1}));
    EXPECT_EQ(input->State(), InputState::Pause);

    game->NextLevel();
    Tick();
    EXPECT_EQ(Region(), 2);
    EXPECT_EQ(SavedRegion(), 2);
    EXPECT_EQ(map->LoadedId(), 2);
    EXPECT_FALSE(game->LevelClear());
    // Region 2 is no tutorial: the menu waits for the play button with input paused.
    EXPECT_TRUE(Opened(GameUI::Get<HUD>()));
    EXPECT_FALSE(Opened(GameUI::Get<MainGameWindow>()));
    EXPECT_EQ(input->State(), InputState::Pause);

    GameUI::Get<HUD>()->OnPressedPlay();
    EXPECT_EQ(input->State(), InputState::Play);
    ASSERT_FALSE(EventsOf(GameEvents::LevelStart).empty());
    EXPECT_EQ(EventsOf(GameEvents::LevelStart).back().Parameters, (EventParameters{2}));
}

TEST_F(LevelFlowTest, ALostLevelRestartsOnTheSameRegionAndSaves) {
    StartRegion(4);
    ASSERT_EQ(map->LoadedId(), 4);
    game->CompleteLevel(false);
    ASSERT_EQ(EventsOf(GameEvents::LevelFail).size(), 1u);
    EXPECT_EQ(EventsOf(GameEvents::LevelFail)[0].Parameters, (EventParameters{4}));

    game->RestartLevel();
    Tick();
    EXPECT_EQ(Region(), 4);
    EXPECT_EQ(game->FakeLevelID(), 0);
    EXPECT_EQ(SavedRegion(), 4);
    EXPECT_EQ(map->LoadedId(), 4);
    EXPECT_NE(map->LiveView(), nullptr);
}

// Each restart arms the map's enemies anew. If the old weapons stayed, the list would hold twice
// the enemy count on attempt 2 and five times on attempt 5; instead it must equal the map's count
// on every attempt.
TEST_F(LevelFlowTest, EnemyWeaponsAreKeptForTheLevelInPlayOnlySoTheSaveDoesNotGrowWithEveryAttempt) {
    if (!TemplateRegistry::HasTemplate<UnitView>()) {
        GTEST_SKIP() << "the game has no unit templates yet";
    }
    StartRegion(4);
    const size_t enemies = ShippedMap(4).Enemies.size();
    size_t savedItems = 0;
    for (int attempt = 1; attempt <= 5; ++attempt) {
        EXPECT_EQ(Get<ItemsModel>()->EnemyWeapons().size(), enemies) << "attempt " << attempt;
        game->CompleteLevel(false);
        game->RestartLevel();
        Tick();
        const std::shared_ptr<CitySnapshot> saved = GameSave::Load();
        ASSERT_NE(saved, nullptr);
        // The size after attempt 2 is the baseline, and attempts 3 to 5 must match it exactly;
        // attempt 1 is left out of the comparison.
        if (attempt == 2) {
            savedItems = saved->_itemsStr.size();
        } else if (attempt > 2) {
            EXPECT_EQ(saved->_itemsStr.size(), savedItems) << "attempt " << attempt;
        }
    }
}

TEST_F(LevelFlowTest, RegionsPastTheLastMapReplayItAndCountFakeLevels) {
    // Map 15 is the last one. Region 16 therefore plays map 15 again with a fake-level count of 1,
    // while the region itself goes on counting. Restarting there must not raise the count a second
    // time.
    StartRegion(15);
    EXPECT_EQ(map->LoadedId(), 15);
    game->NextLevel();
    Tick();
    EXPECT_EQ(Region(), 16);
    EXPECT_EQ(game->FakeLevelID(), 1);
    EXPECT_EQ(map->LoadedId(), 15);
    game->RestartLevel();
    Tick();
    EXPECT_EQ(Region(), 16);
    EXPECT_EQ(game->FakeLevelID(), 1);
}

TEST_F(LevelFlowTest, OnlyOneMapStandsInTheSceneAcrossLevels) {
    // Three steps from region 1 end on region 4. A map left behind by one of them would still be
    // found under MainGame and raise the count above 1.
    for (int level = 0; level < 3; ++level) {
        game->NextLevel();
        Tick();
    }
    std::vector<MapView*> maps;
    GetScene().Find("MainGame")->GetScriptsInChildren(maps);
    EXPECT_EQ(maps.size(), 1u);
    EXPECT_EQ(map->LoadedId(), 4);
}

TEST_F(LevelFlowTest, TheMapsEnemiesAreSpawnedAndTheLastDeathClearsTheLevel) {
    if (!TemplateRegistry::HasTemplate<UnitView>()) {
        GTEST_SKIP() << "the game has no unit templates yet";
    }
    UnitContainer& enemies = *game->EnemyContainer();
    ASSERT_EQ(enemies.All.size(), ShippedMap(1).Enemies.size());
    // The level must still be uncleared before each hit, so only the last death can clear it. The
    // loop walks All while units die, which relies on a death leaving the list itself unchanged.
    for (const auto& enemy : enemies.All) {
        ASSERT_NE(enemy->View(), nullptr);
        EXPECT_FALSE(game->LevelClear());
        enemy->Hit(1.0e9);
    }
    EXPECT_TRUE(game->LevelClear());
}

TEST_F(LevelFlowTest, ADragWalksThePlayerTheWayTheFingerGoesAndPausingStopsIt) {
    if (!TemplateRegistry::HasTemplate<UnitView>()) {
        GTEST_SKIP() << "the game has no unit templates yet";
    }
    UnitModel* player = game->Player();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->View(), nullptr);
    const glm::vec3 start = player->View()->transform()->Position();
    // The finger moves up the screen: the player walks up the plan (+z), toward the exit.
    Drag({300.0f, 400.0f}, {300.0f, 500.0f}, 5, 40);
    const glm::vec3 walked = player->View()->transform()->Position();
    // The steering vector points against the drag, yet the walk must follow the finger: more than
    // 0.5 along +z and less than 0.5 sideways.
    EXPECT_GT(walked.z - start.z, 0.5f);
    EXPECT_LT(std::abs(walked.x - start.x), 0.5f);

    game->InputOff();
    // Were input still read, this downward drag would walk the player back along -z. The 0.3
    // allowed below leaves room for the unit coming to rest.
    PressPointer({300.0f, 500.0f});
    Tick();
    MovePointer({300.0f, 300.0f});
    Tick(30);
    const glm::vec3 paused = player->View()->transform()->Position();
    EXPECT_LT(std::abs(paused.z - walked.z), 0.3f);
}

TEST_F(LevelFlowTest, ThePlayersDeathFailsTheLevelAndTheStopOfInputLeavesItDead) {
    UnitModel* player = game->Player();
    ASSERT_NE(player, nullptr);
    // One point more than the current health kills whatever the balance sets. Only the player's
    // model is used here, so the test needs no unit templates.
    player->Hit(player->Hp() + 1.0);
    Tick(5);
    EXPECT_TRUE(player->IsDead());
    EXPECT_EQ(input->State(), InputState::Pause);
    EXPECT_TRUE(Opened(GameUI::Get<WinWindow>()));
    ASSERT_EQ(EventsOf(GameEvents::LevelFail).size(), 1u);
    EXPECT_EQ(EventsOf(GameEvents::LevelFail)[0].Parameters, (EventParameters{1}));
}

TEST_F(LevelFlowTest, AGrenadeStillInTheAirWhenTheLevelIsLostDoesNotReachTheRestartedPlayer) {
    if (!TemplateRegistry::HasTemplate<UnitView>()) {
        GTEST_SKIP() << "the game has no unit templates yet";
    }
    StartRegion(4);
    UnitModel* player = game->Player();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->View(), nullptr);
    const std::shared_ptr<ItemData> item = Get<ItemsModel>()->AddEnemyWeapon(ItemClass::Grenade, ItemType::FragGrenade);
    ASSERT_NE(item, nullptr);
    // An enemy's grenade lands on the spawn point, where the next attempt's player will stand.
    const glm::vec3 spawn = map->LiveView()->PlayerPosition();
    const std::shared_ptr<GrenadeModel> grenade = GrenadeModel::Create(*item);
    ASSERT_NE(grenade->View(), nullptr);
    grenade->SetThrower(UnitType::EnemyBase);
    grenade->SetPosition(spawn + glm::vec3(0.0f, 1.5f, -2.0f));
    grenade->Throw(spawn, 1.0f, 0.5f);
    // The player dies at the start of a flight of 0.5 s, about 30 frames, and one frame later the
    // level is restarted, so the grenade has not landed yet.
    player->Hit(player->Hp() + 1.0);
    Tick();
    ASSERT_TRUE(Opened(GameUI::Get<WinWindow>()));

    game->RestartLevel();
    GameUI::Get<WinWindow>()->Close();
    // Nothing may hurt the player while it waits in the menu but the old grenade.
    game->EnemyContainer()->ClearAll();
    // Waits for flight, delay and explosion in turn, converted from seconds to frames at 60 per
    // second, plus 30 frames of margin. If delay and explosion took 1 s each, for example, that
    // would be 2.5 * 60 + 30 = 180 frames.
    Tick(static_cast<int>((0.5f + item->ParamValue(GameParamType::ExplosionDelay) + GrenadeModel::EXPLOSION_TIME) *
                          60.0f) +
         30);
    // The player model is the same object as before the restart, so it must be alive again at full
    // health.
    EXPECT_FALSE(player->IsDead());
    EXPECT_DOUBLE_EQ(player->Hp(), player->MaxHp());
    EXPECT_TRUE(grenade->Victims().empty());
    EXPECT_EQ(grenade->View(), nullptr); // its view is back in the pool
    EXPECT_EQ(EventsOf(GameEvents::LevelFail).size(), 1u);
}

TEST_F(LevelFlowTest, ADeathWhileTheMasksAreOfferedShowsAResultThatTakesTheTapAndRestartsClean) {
    if (!TemplateRegistry::HasTemplate<UnitView>()) {
        GTEST_SKIP() << "the game has no unit templates yet";
    }
    PlayRegionFour();
    ChooseMaskWindow* masks = GameUI::Get<ChooseMaskWindow>();
    ASSERT_TRUE(Opened(masks));
    UnitModel* player = game->Player();
    ASSERT_NE(player, nullptr);
    // Dying here must close the mask offer, which could otherwise take the tap meant for the
    // result's button.
    player->Hit(player->Hp() + 1.0);
    Tick();
    EXPECT_FALSE(Opened(masks));
    EXPECT_EQ(input->State(), InputState::Pause);
    WinWindow& result = SettledResult();
    ASSERT_NE(result.GetParts().NextButton, nullptr);

    Tap(*result.GetParts().NextButton);
    EXPECT_FALSE(Opened(&result));
    EXPECT_TRUE(Opened(GameUI::Get<HUD>()));
    EXPECT_EQ(Region(), 4);
    EXPECT_FALSE(player->IsDead());
    EXPECT_DOUBLE_EQ(player->Hp(), player->MaxHp());
    EXPECT_EQ(EventsOf(GameEvents::LevelFail).size(), 1u);

    // The next attempt's death is counted and shown as well.
    GameUI::Get<HUD>()->OnPressedPlay();
    Tick();
    player->Hit(player->Hp() + 1.0);
    Tick();
    EXPECT_TRUE(Opened(GameUI::Get<WinWindow>()));
    // Two failures in all: the rule that an attempt ends only once has to start afresh with the
    // restart, or this second death would raise nothing.
    EXPECT_EQ(EventsOf(GameEvents::LevelFail).size(), 2u);
}

} // namespace
} // namespace maskfire::test
