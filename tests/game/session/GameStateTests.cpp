/*
 * Checks the stored game state without starting a game: parameter lists, the experience bar that
 * turns points into levels, and the merging of a saved model into a live one. SetUp registers a
 * fresh balance as a resource, and records take their start values and curve from it, so a record
 * has to be built after the balance holds what the test wants. The later tests move on to the
 * whole model: choosing a record by region, writing it to JSON, reading that into a second model
 * and copying it into a third.
 */
#include "game/session/GameData.h"
#include "game/session/GameModelBase.h"

#include "framework/tools/SingletonAsset.h"
#include "platform/core/Resources.h"

#include <gtest/gtest.h>

#include <limits>

namespace maskfire {
namespace {

// A balance with a linear experience curve: 100 for level 1, +50 per level.
class GameStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset cache and the resource table outlive a test, so both are emptied before the
        // new balance goes in; a balance left by an earlier test could be read otherwise.
        Resources::Reset();
        SingletonAsset<GameBalance>::Reset();
        _balance = std::make_shared<GameBalance>();
        _balance->StartSoft = 250;
        _balance->PlayerConfig.StartPlayerLevel = 1;
        Progression exp;
        exp.Type = GameParamType::ExpToLevelUp;
        exp.Base = 100;
        exp.K1 = 1;
        exp.K2 = 50;
        _balance->Progressions.push_back(exp);
        Resources::Add<GameBalance>("GameBalance", _balance);
    }
    void TearDown() override {
        SingletonAsset<GameBalance>::Reset();
        Resources::Reset();
    }

    // Kept so that a test can still change the registered balance: it is the same object, not a
    // copy, and records built afterwards see the change.
    std::shared_ptr<GameBalance> _balance;
};

TEST_F(GameStateTest, NewRecordHasDefaultsInOrder) {
    GameData data(1);
    // The order counts as well as the set, because a snapshot lists the parameters in this order
    // and the round-trip test removes MapId by its index 2.
    const std::vector<GameParamType> expected{GameParamType::Soft, GameParamType::Hard, GameParamType::MapId,
                                              GameParamType::PlayerLevel};
    EXPECT_EQ(data.GetCurrentParams(), expected);
    EXPECT_EQ(data.GetParam(GameParamType::Soft, false)->Value(), 250.0f);
    EXPECT_EQ(data.GetParam(GameParamType::MapId, false)->Value(), 1.0f);
    EXPECT_EQ(data.PlayerLevel()->Level(), 1);
    ASSERT_NE(data.Experience(), nullptr);
    EXPECT_EQ(data.Experience()->TargetValue(), 100.0f);
    // With false the lookup returns null for an absent type; with true it adds the parameter at 0,
    // as the HasParam checks before and after show.
    EXPECT_EQ(data.GetParam(GameParamType::Health, false), nullptr);
    EXPECT_FALSE(data.HasParam(GameParamType::Health));
    EXPECT_EQ(data.GetParam(GameParamType::Health, true)->Value(), 0.0f);
    EXPECT_TRUE(data.HasParam(GameParamType::Health));
}

TEST_F(GameStateTest, ExperienceOverflowsIntoTheNextBar) {
    // Each row is added on top of 90 points, 10 short of the first bar. Adding 25 gives 115: level
    // 2 with 15 left over and a bar of 150. Exactly 10 already levels up and leaves 0. Adding 275
    // gives 365, which pays for 100 and 150, so level 3 starts with 115 of 200.
    const struct {
        int32_t Add;
        int32_t Level;
        float Current;
        float Target;
    } cases[] = {{25, 2, 15.0f, 150.0f}, {10, 2, 0.0f, 150.0f}, {5, 1, 95.0f, 100.0f}, {275, 3, 115.0f, 200.0f}};
    for (const auto& c : cases) {
        GameData data(1);
        data.IncreaseExperience(90);
        int levelEvents = 0;
        data.PlayerLevel()->LevelChanged.Subscribe(&levelEvents, [&levelEvents] { ++levelEvents; });
        data.IncreaseExperience(c.Add);
        EXPECT_EQ(data.PlayerLevel()->Level(), c.Level) << c.Add;
        EXPECT_EQ(levelEvents, c.Level - 1) << c.Add;
        EXPECT_EQ(data.Experience()->CurrentValue(), c.Current) << c.Add;
        EXPECT_EQ(data.Experience()->TargetValue(), c.Target) << c.Add;
        // The parameter's number stays the configured start level.
        EXPECT_EQ(data.PlayerLevel()->Value(), 1.0f);
    }
}

// A save may carry any counter: at the top, a level won and a level up leave them there.
TEST_F(GameStateTest, CountersFromASaveStopAtTheirTop) {
    constexpr int32_t TOP = std::numeric_limits<int32_t>::max();
    GameData data(TOP);
    data.IncRegion();
    EXPECT_EQ(data.Region(), TOP);
    data.PlayerLevel()->SetLevel(TOP);
    data.IncreaseExperience(1000);
    EXPECT_EQ(data.PlayerLevel()->Level(), TOP);
}

TEST_F(GameStateTest, MissingOrZeroExperienceCurveIsSurvivable) {
    _balance->Progressions.clear();
    // The capture has to exist before the record, since the missing curve is reported while the
    // record is being built.
    LogCapture log;
    GameData without(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can`t find Progression with Type ExpToLevelUp"));
    EXPECT_EQ(without.Experience(), nullptr);
    without.IncreaseExperience(50);
    EXPECT_EQ(without.PlayerLevel()->Level(), 1);

    // A curve that reaches 0 would complete for ever; the bar stays full instead.
    Progression falling;
    // Level 1 needs 10 points and level 2 needs 10 - 10 = 0. Of the 1000 points the first 10 win
    // level 2, and there the levelling has to stop although the bar counts as completed.
    falling.Type = GameParamType::ExpToLevelUp;
    falling.Base = 10;
    falling.K1 = 1;
    falling.K2 = -10;
    _balance->Progressions.push_back(falling);
    GameData data(1);
    data.IncreaseExperience(1000);
    EXPECT_EQ(data.PlayerLevel()->Level(), 2);
    EXPECT_TRUE(data.Experience()->IsCompleted());
}

TEST_F(GameStateTest, MergeKeepsLiveObjectsAndAddsMissingTypes) {
    GameParamList destination{std::make_shared<GameParam>(GameParamType::Soft, 5.0f),
                              std::make_shared<GameParam>(GameParamType::Hard, 7.0f)};
    const auto liveSoft = destination[0];
    int updates = 0;
    int levels = 0;
    liveSoft->UpdatedEvent.Subscribe(&updates, [&updates] { ++updates; });
    liveSoft->LevelChanged.Subscribe(&levels, [&levels] { ++levels; });
    GameParamList source{std::make_shared<GameParam>(GameParamType::Soft, 40.0f),
                         std::make_shared<GameParam>(GameParamType::MapId, 3.0f)};
    source[0]->SetLevel(4);
    GameStateMerge::CopyParams(destination, source);
    ASSERT_EQ(destination.size(), 3u);
    EXPECT_EQ(destination[0], liveSoft);
    EXPECT_EQ(liveSoft->Value(), 40.0f);
    EXPECT_EQ(liveSoft->Level(), 4);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(levels, 1);
    // Hard is absent from the source, so it keeps its 7: the merge updates and adds but does not
    // remove.
    EXPECT_EQ(destination[1]->Value(), 7.0f);
    EXPECT_EQ(destination[2]->Type(), GameParamType::MapId);
    EXPECT_EQ(destination[2]->Value(), 3.0f);
}

TEST_F(GameStateTest, PostponedActionsRunInOnePass) {
    GameModelBase model;
    std::vector<int> order;
    // The first action queues another while the queue is being worked off. Action 2 is already
    // waiting by then, so the new one runs last but still in the same Update.
    model.PostponeAction([&] {
        order.push_back(1);
        model.PostponeAction([&] { order.push_back(3); });
    });
    model.PostponeAction([&] { order.push_back(2); });
    model.Update(0.0f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    model.Update(0.0f);
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(GameStateTest, RecordSelection) {
    GameModelBase model;
    model.Init();
    EXPECT_EQ(model.GetCurrentRegion(), 0);
    // -1 names no region. With no records it leaves CurrentData null; with records for regions 1
    // and 4 it goes back to region 1. A region without a record gets a new one with the balance
    // defaults, while a known one is selected again without growing the list.
    model.SetGameData(-1);
    EXPECT_EQ(model.CurrentData, nullptr);
    model.InitGameData();
    EXPECT_EQ(model.GetCurrentRegion(), 1);
    model.SetGameData(4);
    EXPECT_EQ(model.Datas().size(), 2u);
    EXPECT_EQ(model.GetCurrentRegion(), 4);
    EXPECT_EQ(model.CurrentData->GetParam(GameParamType::Soft, false)->Value(), 250.0f);
    model.SetGameData(-1);
    EXPECT_EQ(model.GetCurrentRegion(), 1);
    model.SetGameData(4);
    EXPECT_EQ(model.Datas().size(), 2u);
}

TEST_F(GameStateTest, SnapshotRoundTripRestoresIntoLiveModel) {
    GameModelBase saved;
    saved.Init();
    saved.CreateParam(GameParamType::SessionN, 3.0f);
    saved.InitGameData();
    saved.CurrentData->IncRegion();
    saved.CurrentData->IncRegion();
    saved.CurrentData->GetParam(GameParamType::Soft, false)->SetValue(999.0f);
    // 120 points fill the first bar of 100, so the record is saved at level 2 with 20 of 150. That
    // is why 130 more points at the end of the test reach level 3 exactly.
    saved.CurrentData->IncreaseExperience(120);
    saved.Flags.Set(GameFlag::ShotTutorial);
    const std::string text = ToJsonText(saved);
    EXPECT_EQ(text.rfind(R"({"_serializedFlags":2,"_params":[{"_sourceValue":3,)", 0), 0u) << text;

    // A snapshot written before MapId existed: the restored record gets its default.
    Json json = Json::parse(text);
    auto& params = json["_datas"][0]["_params"];
    params.erase(params.begin() + 2);

    GameModelBase readBack;
    const JsonStatus status = FromJson(json, readBack);
    ASSERT_TRUE(status) << status.Error();

    GameModelBase live;
    live.Init();
    const auto session = live.CreateParam(GameParamType::SessionN, 0.0f);
    live.InitGameData();
    std::vector<std::pair<GameFlag, bool>> flagEvents;
    live.Flags.ChangedEvent.Subscribe(&flagEvents, [&](GameFlag f, bool on) { flagEvents.emplace_back(f, on); });
    live.CopyFrom(readBack);

    EXPECT_EQ(live.GetParam(GameParamType::SessionN, false), session);
    EXPECT_EQ(session->Value(), 3.0f);
    ASSERT_EQ(live.Datas().size(), 1u);
    EXPECT_EQ(live.GetCurrentRegion(), 3);
    EXPECT_EQ(live.CurrentData->GetParam(GameParamType::Soft, false)->Value(), 999.0f);
    EXPECT_EQ(live.CurrentData->GetParam(GameParamType::MapId, false)->Value(), 1.0f);
    EXPECT_EQ(live.CurrentData->PlayerLevel()->Level(), 2);
    EXPECT_EQ(live.CurrentData->Experience()->CurrentValue(), 20.0f);
    EXPECT_EQ(live.CurrentData->Experience()->TargetValue(), 150.0f);
    EXPECT_TRUE(live.Flags.Has(GameFlag::ShotTutorial));
    EXPECT_EQ(flagEvents, (std::vector<std::pair<GameFlag, bool>>{{GameFlag::ShotTutorial, true}}));

    // The rebuilt record's experience bar still levels up.
    live.CurrentData->IncreaseExperience(130);
    EXPECT_EQ(live.CurrentData->PlayerLevel()->Level(), 3);
}

// An empty record list must not wipe the record that InitGameData made, or the live model would be
// left without CurrentData.
TEST_F(GameStateTest, SnapshotWithoutRecordsKeepsTheFreshOne) {
    GameModelBase readBack;
    ASSERT_TRUE(FromJsonText(R"({"_serializedFlags":0,"_params":[],"_progresses":[],"_datas":[]})", readBack));
    GameModelBase live;
    live.Init();
    live.InitGameData();
    live.CopyFrom(readBack);
    ASSERT_NE(live.CurrentData, nullptr);
    EXPECT_EQ(live.GetCurrentRegion(), 1);
}

} // namespace
} // namespace maskfire
