/*
 * Exercises the game model against the shipped balance: play-time events, session counting, money
 * and the step from real maps to repeated ones. The fixture registers the assets and opens a store
 * in a temporary directory before it adds the model. It then listens to the application-wide event
 * stream and records the game events, which tests filter by type. Tests that count events over
 * several steps clear the record in between.
 */
#include "framework/model/Models.h"
#include "framework/tools/AppEventsProvider.h"
#include "framework/tools/TemplateRegistry.h"
#include "game/content/GameAssets.h"
#include "game/session/GameModel.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/storage/StorageSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

#include <vector>

namespace maskfire {
namespace {

// One recorded event, kept with its parameters so that a test can check both how often it came and
// what it carried.
struct Raised {
    GameEvents Type = GameEvents::None;
    EventParameters Parameters;
};

// The game model on the shipped balance, with the game events it raises recorded.
class GameModelTest : public test::EngineFixture {
protected:
    void SetUp() override {
        Models::Clear();
        AppEventsProvider::Reset();
        Resources::Reset();
        Resources::SetContentDirectory(test::SourceDir() / "content");
        RegisterGameAssets();
        GetEngine().AddSystem(std::make_unique<StorageSystem>(_dir.Path()));
        _game = Models::Add<GameModel>(false, true);
        // Subscribed after the model is added, so events raised while it is being added are not in
        // the record.
        AppEventsProvider::Action.Subscribe(this, [this](const EnumValue& type, const EventParameters& parameters) {
            // The stream carries values of different enumerations, so the type is checked before
            // it is converted.
            if (type.Is<GameEvents>()) {
                _events.push_back({type.As<GameEvents>(), parameters});
            }
        });
    }
    void TearDown() override {
        // The subscription holds a pointer to this fixture, so it goes before the models and
        // assets are taken down.
        AppEventsProvider::Reset();
        Models::Clear();
        TemplateRegistry::Reset();
        ResetGameAssets();
        Resources::Reset();
        EngineFixture::TearDown();
    }
    std::vector<Raised> EventsOf(GameEvents type) const {
        std::vector<Raised> found;
        for (const Raised& raised : _events) {
            if (raised.Type == type) {
                found.push_back(raised);
            }
        }
        return found;
    }
    // Sets the total directly, which lets a case start just short of a boundary without playing up
    // to it.
    void SetPlayTime(float seconds) {
        GameParam& played = *_game->GetParam(GameParamType::TotalPlayTime, true);
        played.SetValue(seconds);
    }

    test::TempDir _dir;
    GameModel* _game = nullptr;
    std::vector<Raised> _events;
};

TEST_F(GameModelTest, TimerEventsOncePerWholeMinuteUpTo3660Seconds) {
    struct Case {
        float From;
        float Delta;
        int Minute; // 0: no event
    };
    const Case cases[] = {
        {59.9f, 0.2f, 1},                        // crossing the first minute
        {60.1f, 0.5f, 0},                        // within a minute
        {119.0f, 66.0f, 3},                      // several minutes in one frame: one event with the last
        {3599.5f, 1.0f, 60}, {3659.5f, 1.0f, 0}, // 3660 whole seconds reached: no more events
        {3700.0f, 60.0f, 0},
    };
    _game->GetParam(GameParamType::SessionN, true)->SetValue(4.0f);
    for (const Case& c : cases) {
        _events.clear();
        SetPlayTime(c.From);
        _game->IncPlayTime(c.Delta);
        const std::vector<Raised> timers = EventsOf(GameEvents::Timer);
        if (c.Minute == 0) {
            EXPECT_TRUE(timers.empty()) << c.From;
            continue;
        }
        ASSERT_EQ(timers.size(), 1u) << c.From;
        // The event carries the minute and the session number, which was set to 4 above.
        EXPECT_EQ(timers[0].Parameters, (EventParameters{c.Minute, 4})) << c.From;
    }
}

TEST_F(GameModelTest, FirstSessionCountsAndSetsItsStartWithoutTimer24) {
    ASSERT_EQ(_game->GetParam(GameParamType::SessionN, true)->IntValue(), 0);
    ASSERT_TRUE(_game->FirstSessionStart().IsNeverSet());
    _game->CheckStartedSession();
    EXPECT_EQ(_game->GetParam(GameParamType::SessionN, true)->IntValue(), 1);
    EXPECT_FALSE(_game->FirstSessionStart().IsNeverSet());
    EXPECT_TRUE(EventsOf(GameEvents::Timer24).empty());
}

TEST_F(GameModelTest, Timer24AfterAnHourOfPlayUnlessTheDayCountIsBelowTheStoredOne) {
    _game->CheckStartedSession();
    // 3725 s is just over an hour and gives 62 whole minutes in the event below.
    SetPlayTime(3725.0f);
    _game->CheckStartedSession();
    const std::vector<Raised> daily = EventsOf(GameEvents::Timer24);
    ASSERT_EQ(daily.size(), 1u);
    // In order: day count 0, 3725 / 60 = 62 minutes, and session 2, as this was the second call.
    EXPECT_EQ(daily[0].Parameters, (EventParameters{0, 62, 2}));
    EXPECT_EQ(_game->Last24SessionDay(), 0);

    // A restored day count above today's keeps the event back.
    GameModel saved;
    saved.Init();
    Json json = ToJson(*_game);
    // The stored day is changed in the model's JSON and brought in with CopyFrom, the same call
    // that merges a loaded save into the live model.
    json["_last24SessionDay"] = 5;
    ASSERT_TRUE(FromJson(json, saved));
    _game->CopyFrom(saved);
    _events.clear();
    _game->CheckStartedSession();
    EXPECT_TRUE(EventsOf(GameEvents::Timer24).empty());
    // The higher stored count stays; the check does not lower it to today's 0.
    EXPECT_EQ(_game->Last24SessionDay(), 5);
}

TEST_F(GameModelTest, MoneyIsAddedOnlyWhenPositiveAndNeverSpentBelowZero) {
    GameParam& soft = *_game->CurrentData->GetParam(GameParamType::Soft, true);
    soft.SetValue(100.0f);
    // Zero and negative amounts are both ignored, so adding can't be used to take money away.
    _game->AddMoney(BigNumber(0.0f));
    _game->AddMoney(BigNumber(-5.0f));
    EXPECT_EQ(soft.Value(), 100.0f);
    _game->AddMoney(BigNumber(25.0f));
    EXPECT_EQ(soft.Value(), 125.0f);
    EXPECT_TRUE(_game->IsEnough(GameParamType::Soft, BigNumber(125.0f)));
    EXPECT_FALSE(_game->IsEnough(GameParamType::Soft, BigNumber(125.5f)));

    LogCapture log;
    // A price above the balance takes nothing at all, not even the 125 that is there.
    _game->SpendMoney(BigNumber(130.0f));
    EXPECT_EQ(soft.Value(), 125.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can`t spend 130 money"));
    // Spending exactly what is left is allowed and ends at zero.
    _game->SpendMoney(BigNumber(125.0f));
    EXPECT_EQ(soft.Value(), 0.0f);
}

TEST_F(GameModelTest, RegionsPastTheLastMapCountFakeLevelsAndReplayTheLastMap) {
    const int32_t last = _game->Balance->MaxLevelID;
    // Tied to the shipped balance: a change in the number of maps has to be made here too.
    ASSERT_EQ(last, 15);
    // Regions 1 to 14 each play the map of their own number, and 14 increases lead to region 15,
    // the last real map.
    for (int32_t region = 1; region < last; ++region) {
        EXPECT_EQ(_game->CurrentMapId(), region);
        _game->IncreaseMapId();
    }
    EXPECT_EQ(_game->GetCurrentRegion(), last);
    EXPECT_EQ(_game->FakeLevelID(), 0);
    _game->IncreaseMapId();
    EXPECT_EQ(_game->GetCurrentRegion(), last + 1);
    // The region goes on counting while the map stays: region 16 is fake level 1 and region 17
    // fake level 2, both on map 15.
    EXPECT_EQ(_game->FakeLevelID(), 1);
    EXPECT_EQ(_game->CurrentMapId(), last);
    _game->IncreaseMapId();
    EXPECT_EQ(_game->FakeLevelID(), 2);
    EXPECT_EQ(_game->CurrentMapId(), last);
}

} // namespace
} // namespace maskfire
