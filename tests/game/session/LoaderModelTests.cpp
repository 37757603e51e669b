/*
 * Runs the game's loading sequence frame by frame and checks its progress values, its states, the
 * frame on which it ends and the models it leaves registered. The tests create the main scene,
 * call Tick and read the loader between frames, except one that gives a LoaderModel of its own
 * hand-made work and calls Update directly. Models, resources, UI, pool and templates are reached
 * through static calls, so the fixture resets them around each test to keep one run from changing
 * the next.
 */
#include "framework/model/Models.h"
#include "framework/tools/Pool.h"
#include "framework/tools/SingletonAsset.h"
#include "framework/tools/TemplateRegistry.h"
#include "framework/ui/GameUI.h"
#include "game/combat/view/GameEffectModel.h"
#include "game/content/GameAssets.h"
#include "game/model/balance/MathModel.h"
#include "game/model/drop/DropContainer.h"
#include "game/model/items/ItemsModel.h"
#include "game/services/ads/AdModel.h"
#include "game/services/analytics/AnalyticsModel.h"
#include "game/session/GameModel.h"
#include "game/session/GameSave.h"
#include "game/session/GameSettings.h"
#include "game/session/GamepadPause.h"
#include "game/session/InputModel.h"
#include "game/session/MainGame.h"
#include "game/session/MapModel.h"
#include "game/tutorial/TutorialModel.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/storage/StorageSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

#include <typeindex>
#include <vector>

namespace maskfire {
namespace {

class LoaderTest : public test::EngineFixture {
protected:
    // Resources::Reset has to come before the content directory and the asset registration,
    // because it undoes them; the missing-balance test below uses exactly that to make an asset
    // vanish.
    void SetUp() override {
        Models::Clear();
        MainGame::Active = true;
        GetEngine().AddSystem(std::make_unique<StorageSystem>(_data.Path()));
        Resources::Reset();
        Resources::SetContentDirectory(test::SourceDir() / "content");
        RegisterGameAssets();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        GameSettings::Reset();
        ResetGameAssets();
        Resources::Reset();
        GameUI::ResetAll();
        Models::Clear();
        Pool::Reset();
        TemplateRegistry::Reset();
        // One test switches this static flag off, and it would otherwise stay off after that test.
        MainGame::Active = true;
    }
    // Storage is rooted here. Each test gets its own fixture object and so its own directory,
    // which is why loading finds no earlier snapshot.
    test::TempDir _data;
};

TEST_F(LoaderTest, FractionRisesAcrossStatesAndFinishesOnFrame12) {
    MainGame& game = MainGame::CreateScene(GetScene());
    int loadedEvents = 0;
    int64_t loadedFrame = 0;
    std::vector<float> progress;
    std::vector<LoaderState> states;
    for (int frame = 1; frame <= 14; ++frame) {
        Tick();
        LoaderModel* loader = game.Loader();
        ASSERT_NE(loader, nullptr);
        // Subscribing after the first frame is early enough, since the event is expected in frame
        // 12. The loop runs on to frame 14 so that a second firing would be counted.
        if (frame == 1) {
            loader->LoadedEvent.Subscribe(this, [&] {
                ++loadedEvents;
                loadedFrame = GetEngine().GetClock().FrameCount();
            });
        }
        progress.push_back(loader->Progress());
        states.push_back(loader->State());
    }
    // Started gives 0.05 in frame 1. Four pieces of work then share 0.15, so each adds 0.0375 up
    // to 0.2 in frame 5. Saving adds 0.3 in frame 7, and three finishing pieces add a third of the
    // last 0.5 each. The repeated values in frames 6, 8 and 12 are frames that change the state
    // without doing a piece of work.
    const std::vector<float> expected{0.05f, 0.0875f, 0.125f,  0.1625f, 0.2f, 0.2f, 0.5f,
                                      0.5f,  0.6667f, 0.8333f, 1.0f,    1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(progress[i], expected[i], 1e-3f) << "frame " << i + 1;
        EXPECT_LE(progress[i], 1.0f + 1e-6f);
    }
    // Index i holds what was read after frame i + 1, so states[11] is the state after frame 12.
    EXPECT_EQ(states[0], LoaderState::InitializingComponents);
    EXPECT_EQ(states[5], LoaderState::LoadingSave);
    EXPECT_EQ(states[7], LoaderState::Finishing);
    EXPECT_EQ(states[10], LoaderState::Finishing);
    EXPECT_EQ(states[11], LoaderState::Finished);
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_EQ(loadedFrame, 12);
}

TEST_F(LoaderTest, ModelsAreRegisteredInUpdateOrderAndStartedOnce) {
    MainGame& game = MainGame::CreateScene(GetScene());
    Tick(12);
    ASSERT_EQ(game.Loader()->State(), LoaderState::Finished);
    EXPECT_NE(Models::Get<GameModel>(), nullptr);
    EXPECT_TRUE(GameSave::Exists()) << "a fresh install writes its first snapshot while loading";
    // A second start of the loader (Models.Start visits it) changed nothing.
    game.Loader()->Start();
    EXPECT_EQ(game.Loader()->State(), LoaderState::Finished);
}

TEST_F(LoaderTest, GameModelsAreRegisteredInTheOrderTheyStartAndUpdate) {
    MainGame::CreateScene(GetScene());
    Tick(12);
    // Compares the whole list, so an added, dropped or moved model fails here as well as a wrong
    // order.
    EXPECT_EQ(Models::Keys(),
              (std::vector<std::type_index>{typeid(LoaderModel), typeid(GameModel), typeid(MathModel), typeid(MapModel),
                                            typeid(InputModel), typeid(AdModel), typeid(AnalyticsModel),
                                            typeid(GameEffectModel), typeid(ItemsModel), typeid(DropContainer),
                                            typeid(TutorialModel), typeid(GamepadPause)}));
}

TEST_F(LoaderTest, GameModelUpdatesBeginTheFrameAfterLoadedEvent) {
    MainGame& game = MainGame::CreateScene(GetScene());
    Tick();
    const auto frame = [this] { return GetEngine().GetClock().FrameCount(); };
    int64_t loadedFrame = 0;
    int64_t firstGameUpdate = 0;
    game.Loader()->LoadedEvent.Subscribe(this, [&] {
        loadedFrame = frame();
        // Runs in the game model's next Update.
        Models::Get<GameModel>()->PostponeAction([&] { firstGameUpdate = frame(); });
    });
    // With the single Tick above this makes 13 frames, just enough for the action postponed in
    // frame 12 to run.
    Tick(12);
    EXPECT_EQ(loadedFrame, 12);
    EXPECT_EQ(firstGameUpdate, 13);
}

TEST_F(LoaderTest, FailingWorkStaysAtTheHeadAndIsRetried) {
    LoaderModel loader;
    int attempts = 0;
    int after = 0;
    // Only one state gets work here. Its first entry fails twice and succeeds on the third call,
    // the second is an empty function, and the third succeeds at once.
    loader.SetWork([&](LoaderState state) -> std::vector<LoaderModel::LoadingAction> {
        if (state != LoaderState::InitializingComponents) {
            return {};
        }
        return {[&] { return ++attempts >= 3; }, nullptr, [&] { return ++after > 0; }};
    });
    loader.Start();
    loader.Update(0.0f); // completes Started
    for (int i = 0; i < 3; ++i) {
        loader.Update(0.0f);
    }
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(after, 0);
    // Three entries share the 0.15 of this state, so the one finished entry adds 0.05 to the 0.05
    // of Started. The two failed attempts added nothing.
    EXPECT_NEAR(loader.Progress(), 0.05f + 0.05f, 1e-5f);
    loader.Update(0.0f); // the empty entry is skipped but still counts
    loader.Update(0.0f);
    EXPECT_EQ(after, 1);
    EXPECT_NEAR(loader.Progress(), 0.2f, 1e-5f);
}

TEST_F(LoaderTest, InactiveMainGameAdvancesNothing) {
    MainGame& game = MainGame::CreateScene(GetScene());
    Tick();
    MainGame::Active = false;
    const float before = game.Loader()->Progress();
    // Twenty frames would be more than enough to finish loading, so an unchanged value shows that
    // the flag holds the loader back.
    Tick(20);
    EXPECT_EQ(game.Loader()->Progress(), before);
    EXPECT_EQ(game.Loader()->State(), LoaderState::InitializingComponents);
}

} // namespace
} // namespace maskfire

namespace maskfire {
namespace {

TEST_F(LoaderTest, MissingBalanceHoldsLoadingAtItsPieceUntilItAppears) {
    Resources::Reset(); // no loaders: the balance asset can't be found
    LogCapture log;
    MainGame& game = MainGame::CreateScene(GetScene());
    // The first frame completes Started and the other nine each try the balance again, hence at
    // least nine errors and a progress still at 0.05.
    Tick(10);
    EXPECT_EQ(game.Loader()->State(), LoaderState::InitializingComponents);
    EXPECT_NEAR(game.Loader()->Progress(), 0.05f, 1e-6f);
    EXPECT_GE(log.Count(LogLevel::Error), 9u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can`t load GameBalance"));

    Resources::SetContentDirectory(test::SourceDir() / "content");
    RegisterGameAssets();
    // Started is already done, so 11 of the usual 12 frames remain.
    Tick(11);
    EXPECT_EQ(game.Loader()->State(), LoaderState::Finished);
}

} // namespace
} // namespace maskfire
