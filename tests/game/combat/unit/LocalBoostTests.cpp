/*
 * Checks how a LocalBoost changes a GameParam and puts it back. A boost multiplies the value on
 * creation and remembers what it saw, so stacked boosts must be stopped in reverse order to reach
 * the original value. Timed boosts depend on the global TweenService, which the tests step by hand
 * in frames of 1/60 s.
 */
#include "game/combat/unit/LocalBoost.h"

#include "platform/tween/TweenService.h"

#include <gtest/gtest.h>

namespace maskfire {
namespace {

class LocalBoostTest : public ::testing::Test {
protected:
    // The tween service is one instance for the whole process, so it is reset on both sides of a
    // test: a timer left over would fire in the next one.
    void SetUp() override { TweenService::Instance().Reset(); }
    void TearDown() override { TweenService::Instance().Reset(); }
    static void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            TweenService::Instance().Update(1.0f / 60.0f, 1.0f / 60.0f);
        }
    }
};

TEST_F(LocalBoostTest, StackedBoostsUnwindToTheExactValues) {
    auto speed = std::make_shared<GameParam>(GameParamType::Speed, 3.3f);
    int updates = 0;
    speed->UpdatedEvent.Subscribe(this, [&updates] { ++updates; });

    auto half = std::make_shared<LocalBoost>(speed, 0.5f, -1.0f, true);
    // Halving a float is exact, so plain equality holds here. The factor 1.7 below rounds, which
    // is why that check uses EXPECT_FLOAT_EQ.
    EXPECT_EQ(speed->Value(), 1.65f);
    EXPECT_EQ(speed->StartValue(), 1.65f);
    auto fast = std::make_shared<LocalBoost>(speed, 1.7f, -1.0f, false);
    EXPECT_FLOAT_EQ(speed->Value(), 1.65f * 1.7f);
    // The last constructor argument decides whether StartValue moves along: true took it to 1.65
    // with the first boost, false leaves it there now.
    EXPECT_EQ(speed->StartValue(), 1.65f);

    // A change made meanwhile is overwritten by the values each boost saw.
    speed->SetValue(10.0f);
    std::vector<float> ended;
    fast->OnEnd.Subscribe(this, [&ended](LocalBoost& boost) { ended.push_back(boost.Param().Value()); });
    fast->StopBoost();
    EXPECT_EQ(speed->Value(), 1.65f);
    half->StopBoost();
    EXPECT_EQ(speed->Value(), 3.3f);
    EXPECT_EQ(speed->StartValue(), 3.3f);
    // The handler read 1.65, not 10, so OnEnd is raised after the value has been put back.
    EXPECT_EQ(ended, std::vector<float>{1.65f});
    // Two boosts starting, the SetValue to 10 and two boosts stopping make five, so moving
    // StartValue as well adds no update of its own.
    EXPECT_EQ(updates, 5);

    // Stopping again changes nothing and raises nothing.
    fast->StopBoost();
    EXPECT_EQ(speed->Value(), 3.3f);
    EXPECT_EQ(ended.size(), 1u);
    speed->UpdatedEvent.Unsubscribe(this);
}

TEST_F(LocalBoostTest, AmplifiedBoostStillRestoresItsCreationValue) {
    auto range = std::make_shared<GameParam>(GameParamType::AttackRange, 7.0f);
    LocalBoost alert(range, 5.0f, -1.0f, false);
    alert.Amplify(5.0f);
    // Amplify multiplies the current value again: 7 * 5 * 5 = 175. Stopping then returns to the
    // remembered 7 and does not divide by one factor.
    EXPECT_EQ(range->Value(), 175.0f);
    EXPECT_EQ(range->StartValue(), 7.0f);
    alert.StopBoost();
    EXPECT_EQ(range->Value(), 7.0f);
}

TEST_F(LocalBoostTest, TimedBoostStopsByItself) {
    auto speed = std::make_shared<GameParam>(GameParamType::Speed, 4.0f);
    LocalBoost boost(speed, 2.0f, 2.0f, true);
    int ends = 0;
    boost.OnEnd.Subscribe(this, [&ends](LocalBoost&) { ++ends; });
    // Two seconds are 120 frames. Checking at 119 and 121 leaves a frame on either side for
    // rounding in the summed time.
    Step(119);
    EXPECT_EQ(speed->Value(), 8.0f);
    EXPECT_EQ(ends, 0);
    Step(2);
    EXPECT_EQ(speed->Value(), 4.0f);
    EXPECT_EQ(speed->StartValue(), 4.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(boost.Running());
}

TEST_F(LocalBoostTest, DestroyedBoostLeavesNoTimerBehind) {
    auto speed = std::make_shared<GameParam>(GameParamType::Speed, 4.0f);
    auto boost = std::make_unique<LocalBoost>(speed, 2.0f, 1.0f, false);
    boost.reset();
    Step(120); // the timer's callback would reach a freed boost
    // Destroying a boost does not stop it, so the value stays at 8. A fall to 4 would mean that
    // the one-second timer had still run.
    EXPECT_EQ(speed->Value(), 8.0f);
}

} // namespace
} // namespace maskfire
