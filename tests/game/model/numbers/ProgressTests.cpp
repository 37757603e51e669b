/*
 * Tests a progress that moves a current number towards a target and completes on reaching it.
 * Change and SetValue feed the current number, and their flag decides whether completion is
 * checked; a paused or completed progress ignores Change. Other tests cover looping, resetting,
 * copying, saving, and a second form that relays updates from two shared numbers.
 */
#include "game/model/numbers/GameProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace maskfire {
namespace {

// Records the order of a progress's notifications.
struct Recorder {
    std::vector<std::string> Events;
    // The callbacks hold this recorder's address, so it must neither move nor be destroyed while
    // the progress can still raise events.
    explicit Recorder(Progress& progress) {
        progress.Current().UpdatedEvent.Subscribe(this, [this] { Events.push_back("current"); });
        progress.UpdatedEvent.Subscribe(this, [this] { Events.push_back("updated"); });
        progress.CompletedEvent.Subscribe(this, [this] { Events.push_back("completed"); });
        progress.StateChangedEvent.Subscribe(
            this, [this](Progress::State s) { Events.push_back("state" + std::to_string(static_cast<int>(s))); });
    }
};

// 4 + 3 overshoots the target of 5 and is cut back to 5. The state event comes before
// CompletedEvent, so a completion listener already finds the state changed.
TEST(ProgressTest, CompletesExactlyAtTargetInDocumentedOrder) {
    GameProgress progress(GameParamType::Timer, 4.0f, 5.0f, false);
    Recorder recorder(progress);
    progress.Change(3.0f, true);
    EXPECT_EQ(progress.CurrentValue(), 5.0f);
    EXPECT_TRUE(progress.IsCompleted());
    const std::vector<std::string> expected{"current", "updated", "current", "state2", "updated", "completed"};
    EXPECT_EQ(recorder.Events, expected);

    recorder.Events.clear();
    progress.Change(1.0f, true);
    EXPECT_TRUE(recorder.Events.empty());
    EXPECT_EQ(progress.CurrentValue(), 5.0f);
    // Play makes a completed progress active again. With false no completion check follows, so the
    // value may pass the target: 5 + 1 = 6.
    progress.Play();
    progress.Change(1.0f, false);
    EXPECT_EQ(progress.CurrentValue(), 6.0f);
}

TEST(ProgressTest, LoopedDropsOvershootAndStaysActive) {
    GameProgress progress(GameParamType::Timer, 4.0f, 5.0f, true);
    int completed = 0;
    progress.CompletedEvent.Subscribe(&completed, [&completed] { ++completed; });
    progress.Change(3.0f, true);
    // The overshoot of 2 is not carried into the next round: the value restarts at 0.
    EXPECT_EQ(progress.CurrentValue(), 0.0f);
    EXPECT_EQ(progress.GetState(), Progress::State::Active);
    EXPECT_EQ(completed, 1);
}

TEST(ProgressTest, DeltaKMultipliesChanges) {
    GameProgress progress(GameParamType::Timer, 10.0f, false);
    progress.DeltaK().SetValue(2.0f);
    progress.Change(1.0f, true);
    EXPECT_EQ(progress.CurrentValue(), 2.0f);
}

TEST(ProgressTest, ProgressValueIsZeroAtZeroEvenForZeroTarget) {
    GameProgress zero(GameParamType::Timer, 0.0f, false);
    // A plain division would be 0 / 0 here, which gives NaN for floats.
    EXPECT_EQ(zero.ProgressValue(), 0.0f);
    GameProgress half(GameParamType::Timer, 2.0f, 4.0f, false);
    EXPECT_EQ(half.ProgressValue(), 0.5f);
}

TEST(ProgressTest, ResetReactivatesWithoutStateEventAndCompletesAgainOnZeroTarget) {
    GameProgress progress(GameParamType::Timer, 2.0f, false);
    progress.Change(5.0f, true);
    ASSERT_TRUE(progress.IsCompleted());
    int stateEvents = 0;
    progress.StateChangedEvent.Subscribe(&stateEvents, [&stateEvents](Progress::State) { ++stateEvents; });
    // Reset returns to 0 and to the active state without a state event, so a listener to
    // StateChangedEvent alone does not learn of it.
    progress.Reset();
    EXPECT_EQ(progress.GetState(), Progress::State::Active);
    EXPECT_EQ(progress.CurrentValue(), 0.0f);
    EXPECT_EQ(stateEvents, 0);

    // Current 0 has now reached target 0, which completes the progress at once; for the same
    // reason the Reset below ends completed again.
    progress.SetTargetValue(0.0f);
    EXPECT_TRUE(progress.IsCompleted());
    EXPECT_EQ(stateEvents, 1);
    progress.Reset();
    EXPECT_TRUE(progress.IsCompleted());
}

TEST(ProgressTest, SetValueWithoutUpdateNeverCompletes) {
    GameProgress progress(GameParamType::Timer, 3.0f, false);
    Recorder recorder(progress);
    progress.SetValue(10.0f, false);
    EXPECT_EQ(progress.CurrentValue(), 10.0f);
    EXPECT_EQ(progress.GetState(), Progress::State::Active);
    EXPECT_EQ(recorder.Events, std::vector<std::string>{"current"});
}

TEST(ProgressTest, PausedIgnoresChangesAndTargetUpdatesCheckCompletion) {
    GameProgress progress(GameParamType::Timer, 5.0f, false);
    progress.Pause();
    progress.Change(10.0f, true);
    EXPECT_EQ(progress.CurrentValue(), 0.0f);
    // A second Pause keeps it paused; it is not a toggle.
    progress.Pause();
    EXPECT_TRUE(progress.IsPaused());
    progress.Play();
    progress.Change(3.0f, true);
    progress.Target().SetValue(3.0f); // the target's own event runs the completion check
    EXPECT_TRUE(progress.IsCompleted());
}

TEST(ProgressTest, RelayFormRaisesOnEitherNumberWithoutCompleting) {
    auto current = std::make_shared<BigNumber>(1.0f);
    auto target = std::make_shared<BigNumber>(2.0f);
    int updates = 0;
    {
        GameProgress progress(current, target);
        progress.UpdatedEvent.Subscribe(&updates, [&updates] { ++updates; });
        // 5 is past the target of 2, yet this form stays active: it passes updates on without
        // completing.
        current->SetValue(5.0f);
        target->SetValue(3.0f);
        EXPECT_EQ(updates, 2);
        EXPECT_EQ(progress.GetState(), Progress::State::Active);
        EXPECT_EQ(progress.Type(), GameParamType::None);
    }
    // The progress is gone; its numbers no longer call it.
    current->SetValue(6.0f);
    // The test subscribed to the progress, not to these numbers, so empty lists show that
    // destroying the progress removed its own subscriptions. A leftover one would call into a
    // destroyed object.
    EXPECT_TRUE(current->UpdatedEvent.Empty());
    EXPECT_TRUE(target->UpdatedEvent.Empty());
}

TEST(ProgressTest, CopyFromTakesValuesAndState) {
    GameProgress live(GameParamType::PlayerLevel, 100.0f, false);
    GameProgress saved(GameParamType::PlayerLevel, 40.0f, 120.0f, true);
    saved.Pause();
    std::vector<Progress::State> states;
    live.StateChangedEvent.Subscribe(&states, [&states](Progress::State s) { states.push_back(s); });
    // Takes over target, current, looping and state, and raises the state event once, for the
    // change from active to paused.
    live.CopyFrom(saved);
    EXPECT_EQ(live.TargetValue(), 120.0f);
    EXPECT_EQ(live.CurrentValue(), 40.0f);
    EXPECT_TRUE(live.Looped());
    EXPECT_EQ(states, std::vector<Progress::State>{Progress::State::Paused});
}

TEST(ProgressTest, SavedFormRoundTrips) {
    GameProgress progress(GameParamType::PlayerLevel, 12.5f, 100.0f, false);
    progress.Pause();
    const std::string text = ToJsonText(progress);
    // Member order and the state and type numbers (3 for paused, 19 for PlayerLevel) are part of
    // the saved text, so reordering members or renumbering either enum breaks this.
    EXPECT_EQ(text, R"({"_target":{"_sourceValue":100,"_value":100,"_boostK":1},)"
                    R"("_current":{"_sourceValue":12.5,"_value":12.5,"_boostK":1},)"
                    R"("_deltaK":{"_sourceValue":1,"_value":1,"_boostK":1},"_looped":false,"_state":3,"_type":19})");
    const auto back = GameProgress::NewForReading();
    const JsonStatus status = FromJsonText(text, *back);
    ASSERT_TRUE(status) << status.Error();
    EXPECT_EQ(ToJsonText(*back), text);
    EXPECT_EQ(back->Type(), GameParamType::PlayerLevel);
    EXPECT_TRUE(back->IsPaused());
    EXPECT_EQ(progress.ToString(), "12.5 / 100");
}

} // namespace
} // namespace maskfire
