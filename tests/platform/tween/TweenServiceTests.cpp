/*
 * Drives the tween service by hand with chosen time steps and checks the values, callbacks and
 * handles that result. A tween is made by the service, shaped through chained setters on its
 * handle, and moved on by Update or ManualUpdate, which take a scaled step and an unscaled one. A
 * sequence takes tweens over and runs them on a timeline of its own. The service is a single
 * shared instance, so the fixture resets it before and after each test. The last part compares the
 * easing curves with reference equations computed in double.
 */
#include "platform/tween/TweenService.h"

#include "platform/core/VectorMath.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace maskfire::test {
namespace {

class TweenServiceTest : public EngineFixture {
protected:
    void SetUp() override { Tweens().Reset(); }
    void TearDown() override {
        // The callbacks refer to locals of the test body, which has returned by now, so leftover
        // tweens must be gone before anything could step them again. Resetting first also means
        // that the base fixture's teardown runs with no tween left.
        Tweens().Reset();
        EngineFixture::TearDown();
    }
    static TweenService& Tweens() { return TweenService::Instance(); }
};

TEST_F(TweenServiceTest, FloatRunsFromStartToEndAndCompletesOnce) {
    float value = -1.0f;
    int completed = 0;
    int started = 0;
    int updates = 0;
    TweenHandle handle = Tweens()
                             .Float(0.0f, 10.0f, 1.0f, [&](float v) { value = v; })
                             .SetEase(Ease::Linear)
                             .OnStart([&] { ++started; })
                             .OnUpdate([&] { ++updates; })
                             .OnComplete([&] { ++completed; });
    // The first argument is the scaled step and the second the unscaled one. A quarter of the way
    // from 0 to 10 is 2.5.
    Tweens().Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(started, 1);
    Tweens().Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 7.5f);
    EXPECT_TRUE(handle.IsActive());
    // The steps now add up to 1.25 for a tween of one second. The value stops at 10 instead of
    // running on to 12.5.
    Tweens().Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    // OnUpdate ran once per step, and the step that finished the tween counts too.
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(handle.IsActive());
    Tweens().Update(1.0f, 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenServiceTest, DelayHoldsTheStartValueUntilItPasses) {
    Transform& t = GetScene().CreateObject("a").GetTransform();
    t.SetLocalScale(glm::vec3(1.0f));
    Tweens().Scale(t, glm::vec3(3.0f), 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    // The start value is taken when the delay ends, not when the tween is made.
    t.SetLocalScale(glm::vec3(2.0f));
    // This step uses up exactly the delay and leaves no time for the tween itself, so the scale is
    // still the start value.
    Tweens().Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 2.0f);
    Tweens().Update(0.5f, 0.5f);
    // Halfway from 2 to 3 is 2.5. Had the start been taken when the tween was made, halfway from 1
    // to 3 would give 2.
    EXPECT_FLOAT_EQ(t.LocalScale().x, 2.5f);
}

TEST_F(TweenServiceTest, UpdateTypesPickTheirClockAndStep) {
    float normal = 0.0f;
    float unscaled = 0.0f;
    float manual = 0.0f;
    float manualUnscaled = 0.0f;
    // The setter holds a reference to the float passed in, so one lambda serves four separate
    // outputs, and those floats must live as long as their tweens.
    auto make = [&](float& out) {
        return Tweens().Float(0.0f, 1.0f, 1.0f, [&out](float v) { out = v; }).SetEase(Ease::Linear);
    };
    make(normal);
    make(unscaled).SetUnscaled(true);
    make(manual).SetUpdate(TweenUpdateType::Manual);
    // The second argument picks the unscaled clock; the manual tween above leaves it out and
    // follows the scaled one.
    make(manualUnscaled).SetUpdate(TweenUpdateType::Manual, true);

    // Game paused: scaled time 0, real time 0.5.
    Tweens().Update(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(normal, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    EXPECT_FLOAT_EQ(manual, 0.0f);
    EXPECT_FLOAT_EQ(manualUnscaled, 0.0f); // manual tweens wait for the manual step

    Tweens().ManualUpdate(0.0f, 0.25f);
    EXPECT_FLOAT_EQ(manual, 0.0f);
    EXPECT_FLOAT_EQ(manualUnscaled, 0.25f);
    // The scaled tween moves by the 0.1 given here, while the unscaled one adds a second 0.25 and
    // reaches 0.5.
    Tweens().ManualUpdate(0.1f, 0.25f);
    EXPECT_FLOAT_EQ(manual, 0.1f);
    EXPECT_FLOAT_EQ(manualUnscaled, 0.5f);
}

TEST_F(TweenServiceTest, TweenSystemAdvancesNormalTweensWithTheEngineClock) {
    GetEngine().AddSystem(std::make_unique<TweenSystem>());
    float scaled = 0.0f;
    float real = 0.0f;
    Tweens().Float(0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tweens().Float(0.0f, 1.0f, 1.0f, [&](float v) { real = v; }).SetEase(Ease::Linear).SetUnscaled(true);
    // A time scale of 0 freezes the scaled clock, yet the ticks below still carry real time.
    GetEngine().GetClock().SetTimeScale(0.0f);
    // Thirty frames of 1/60 make half a second. The sum of so many float steps is rounded, so the
    // check on it allows a small error.
    Tick(30, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_NEAR(real, 0.5f, 1e-4f);
}

TEST_F(TweenServiceTest, KillWithAndWithoutCompletion) {
    float a = 0.0f;
    float b = 0.0f;
    int aDone = 0;
    int bDone = 0;
    TweenHandle ta = Tweens().Float(0.0f, 1.0f, 1.0f, [&](float v) { a = v; }).OnComplete([&] { ++aDone; });
    TweenHandle tb = Tweens().Float(0.0f, 1.0f, 1.0f, [&](float v) { b = v; }).OnComplete([&] { ++bDone; });
    Tweens().Update(0.1f, 0.1f);
    // No ease is set, so the value after 0.1 seconds is read back here rather than worked out.
    const float aBefore = a;
    // Kill(false) leaves the value where it stands and skips OnComplete. Kill(true) moves the
    // value to its end and runs OnComplete before the handle goes inert.
    ta.Kill(false);
    tb.Kill(true);
    EXPECT_EQ(aDone, 0);
    EXPECT_FLOAT_EQ(a, aBefore);
    EXPECT_EQ(bDone, 1);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    tb.Kill(true); // inert handle
    EXPECT_EQ(bDone, 1);
    // A full second more would have finished the first tween if it were still running.
    Tweens().Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(a, aBefore);
}

TEST_F(TweenServiceTest, KillByTargetStopsOnlyThatTargetsTweens) {
    Transform& one = GetScene().CreateObject("one").GetTransform();
    Transform& two = GetScene().CreateObject("two").GetTransform();
    auto& rect = one.Owner().AddScript<RectTransform>();
    Tweens().Scale(one, glm::vec3(2.0f), 1.0f);
    Tweens().MoveAnchored(rect, {100.0f, 0.0f}, 1.0f);
    TweenHandle other = Tweens().Scale(two, glm::vec3(2.0f), 1.0f);
    // Kill returns how many tweens it stopped. The anchored move targets the RectTransform, but
    // that sits on the same object, so it is found through the object's transform as well and the
    // count is 2.
    EXPECT_EQ(Tweens().Kill(&one), 2);
    EXPECT_TRUE(other.IsActive());
    Tweens().Update(0.5f, 0.5f);
    // Nothing was stepped before the kill, so scale and anchored position still have the values
    // they began with.
    EXPECT_FLOAT_EQ(one.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 0.0f);
    EXPECT_GT(two.LocalScale().x, 1.0f);
}

TEST_F(TweenServiceTest, StaleHandleDoesNotReachTheReusedTween) {
    int firstDone = 0;
    TweenHandle first = Tweens().Float(0.0f, 1.0f, 0.1f, [](float) {}).OnComplete([&] { ++firstDone; });
    Tweens().Update(0.2f, 0.2f);
    ASSERT_FALSE(first.IsActive());
    float second = 0.0f;
    TweenHandle again = Tweens().Float(0.0f, 1.0f, 1.0f, [&](float v) { second = v; });
    first.Kill(true); // the pooled object may be the same one; the old handle must not touch it
    EXPECT_TRUE(again.IsActive());
    Tweens().Update(0.5f, 0.5f);
    EXPECT_GT(second, 0.0f);
    // The count stays at 1 because completing through a finished handle does nothing, even while
    // another tween is running.
    EXPECT_EQ(firstDone, 1);
}

TEST_F(TweenServiceTest, TweenOfDestroyedObjectIsDropped) {
    GameObject& object = GetScene().CreateObject("gone");
    TweenHandle handle = Tweens().Move(object.GetTransform(), {5.0f, 0.0f, 0.0f}, 1.0f);
    GetScene().Destroy(&object);
    // A frame passes between the request to destroy the object and the next tween step.
    Tick(1);
    Tweens().Update(0.5f, 0.5f);
    // Half of the tween's second is still to come, so the handle is inactive because the target is
    // gone and not because the move ended.
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenServiceTest, SequenceAppendJoinInsertIntervalsAndCallbacks) {
    std::vector<std::string> log;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    SequenceHandle sequence = Tweens().Sequence();
    // Append places a tween at the current end and Join at the start of the one appended before.
    // That gives a from 0 to 1, b from 0 to 0.5, the interval up to 1.5, its callback at 1.5 and c
    // from 1.5 to 2.5. InsertCallback takes an absolute time and leaves the end where it is.
    sequence.Append(Tweens().Float(0.0f, 1.0f, 1.0f, [&](float v) { a = v; }).SetEase(Ease::Linear))
        .Join(Tweens().Float(0.0f, 1.0f, 0.5f, [&](float v) { b = v; }).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("after interval"); })
        .Append(Tweens().Float(0.0f, 1.0f, 1.0f, [&](float v) { c = v; }).SetEase(Ease::Linear))
        .InsertCallback(0.25f, [&] { log.push_back("inserted"); })
        .OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
    EXPECT_EQ(Tweens().ActiveCount(), 1u); // the children run inside the sequence

    Tweens().Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.0f); // joined: started with the first
    EXPECT_EQ(log, std::vector<std::string>{"inserted"});
    Tweens().Update(0.75f, 0.75f); // 1.25: inside the interval
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    EXPECT_EQ(log.size(), 1u);
    // This step crosses 1.5, where the callback fires, and the remaining 0.25 goes into c within
    // the same step.
    Tweens().Update(0.5f, 0.5f); // 1.75
    EXPECT_EQ(log.back(), "after interval");
    EXPECT_FLOAT_EQ(c, 0.25f);
    // The time reaches 2.75, past the end at 2.5. The last child lands on its end value and
    // OnComplete adds the last entry to the log.
    Tweens().Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_EQ(log.back(), "done");
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenServiceTest, SequenceKilledWithCompletionFinishesEveryChild) {
    float a = 0.0f;
    float b = 0.0f;
    int callbacks = 0;
    SequenceHandle sequence = Tweens().Sequence();
    sequence.Append(Tweens().Float(0.0f, 1.0f, 1.0f, [&](float v) { a = v; }))
        .AppendCallback([&] { ++callbacks; })
        .Append(Tweens().Float(0.0f, 2.0f, 1.0f, [&](float v) { b = v; }));
    Tweens().Update(0.1f, 0.1f);
    // At this point a has barely begun and b has not started. Completing still brings both to
    // their end values and runs the callback between them once.
    sequence.Kill(true);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 2.0f);
    EXPECT_EQ(callbacks, 1);

    float d = 0.0f;
    SequenceHandle other = Tweens().Sequence();
    other.Append(Tweens().Float(0.0f, 1.0f, 1.0f, [&](float v) { d = v; }));
    Tweens().Update(0.1f, 0.1f);
    const float before = d;
    // Without completion the child stops together with its sequence; it does not carry on as a
    // tween of its own.
    other.Kill(false);
    Tweens().Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(d, before);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenServiceTest, DelayedCallFiresOnceWhenItsClockPassesTheDelay) {
    int game = 0;
    int real = 0;
    int killed = 0;
    Tweens().DelayedCall(0.5f, [&] { ++game; });
    Tweens().DelayedCall(0.5f, [&] { ++real; }).SetUnscaled(true);
    TweenHandle cancelled = Tweens().DelayedCall(0.1f, [&] { ++killed; });
    // Killed without completion, a delayed call is cancelled and its callback does not run.
    cancelled.Kill(false);

    Tweens().Update(0.0f, 0.4f); // paused game
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 0);
    // The real clock is now at 0.4 + 0.1 = 0.5. Reaching the delay is enough for the call to fire;
    // it need not be exceeded.
    Tweens().Update(0.0f, 0.1f);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0);
    // The paused steps added nothing to the game clock, so it stands at 0.49 here and reaches 0.5
    // with the next step.
    Tweens().Update(0.49f, 0.49f);
    EXPECT_EQ(game, 0);
    Tweens().Update(0.01f, 0.01f);
    EXPECT_EQ(game, 1);
    Tweens().Update(5.0f, 5.0f);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(killed, 0);
}

TEST_F(TweenServiceTest, SequenceInsertPlacesAtATimeAndPrependShiftsEverything) {
    float a = 0.0f;
    float b = 0.0f;
    std::vector<float> calledAt;
    float now = 0.0f;
    // Before the prepend, a runs from 0 to 1, the callback sits at 0.25 and b runs from 0.5 to
    // 1.5. Prepending one second moves them all: a from 1 to 2, the callback at 1.25 and b from
    // 1.5 to 2.5.
    SequenceHandle sequence = Tweens().Sequence();
    sequence.Append(Tweens().Float(0.0f, 1.0f, 1.0f, [&](float v) { a = v; }).SetEase(Ease::Linear))
        .Insert(0.5f, Tweens().Float(0.0f, 1.0f, 1.0f, [&](float v) { b = v; }).SetEase(Ease::Linear))
        .InsertCallback(0.25f, [&] { calledAt.push_back(now); })
        .PrependInterval(1.0f);
    // Insert reaches past the end: the sequence lasts until the inserted tween ends.
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
    // The time is advanced before the update, so a callback records the time at the end of the
    // step it fires in. The steps are multiples of a quarter, which floats hold exactly, and this
    // allows the exact comparison of the recorded time.
    const auto step = [&](float dt) {
        now += dt;
        Tweens().Update(dt, dt);
    };
    step(1.0f);
    EXPECT_FLOAT_EQ(a, 0.0f); // the prepended second
    EXPECT_TRUE(calledAt.empty());
    step(0.25f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_EQ(calledAt, std::vector<float>{1.25f});
    EXPECT_FLOAT_EQ(b, 0.0f);
    // The time is now 1.75, a quarter of a second into b.
    step(0.5f);
    EXPECT_FLOAT_EQ(b, 0.25f);
    step(0.75f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(calledAt.size(), 1u);
}

TEST_F(TweenServiceTest, KillAllStopsEveryTweenWithOrWithoutCompletion) {
    int completed = 0;
    float value = 0.0f;
    // Makes three independent entries: a tween, a delayed call and a sequence. Each adds one to
    // the counter when it completes, the sequence through its appended callback.
    const auto make = [&] {
        Tweens().Float(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).OnComplete([&] { ++completed; });
        Tweens().DelayedCall(1.0f, [&] { ++completed; });
        SequenceHandle sequence = Tweens().Sequence();
        sequence.Append(Tweens().Float(0.0f, 1.0f, 1.0f, [](float) {})).AppendCallback([&] { ++completed; });
    };
    make();
    Tweens().Update(0.1f, 0.1f);
    Tweens().KillAll(false);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
    // Two seconds would be enough to finish all three, so a count of 0 shows that none of them
    // survived the kill.
    Tweens().Update(2.0f, 2.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_LT(value, 1.0f);

    make();
    Tweens().Update(0.1f, 0.1f);
    Tweens().KillAll(true);
    // The first round added nothing, so these 3 belong to the second round alone.
    EXPECT_EQ(completed, 3);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenServiceTest, CallbacksMayKillAndMakeTweens) {
    float later = 0.0f;
    // The handle is declared before the tween is made so that the callback can refer to it. The
    // callback runs during Update, when the assignment below has long taken place.
    TweenHandle self;
    self = Tweens().Float(0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([&] {
        // The tween ends itself and adds another one while the service is in the middle of
        // stepping, so the service has to cope with its tweens changing during a step. The kill
        // also means that this callback runs once and makes a single new tween.
        self.Kill(false);
        Tweens().Float(0.0f, 1.0f, 1.0f, [&](float v) { later = v; }).SetEase(Ease::Linear);
    });
    Tweens().Update(0.5f, 0.5f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FLOAT_EQ(later, 0.0f); // made during the step: starts on the next one
    Tweens().Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(later, 0.5f);
}

TEST_F(TweenServiceTest, JumpHopsAndLandsOnTarget) {
    Transform& t = GetScene().CreateObject("j").GetTransform();
    // The arguments after the target are a height of 2, two hops and a duration of one second. A
    // hop therefore takes half a second and peaks at 0.25 and 0.75, while x moves evenly, reaching
    // 4 * 0.25 = 1 at the first peak.
    Tweens().Jump(t, {4.0f, 0.0f, 0.0f}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    Tweens().Update(0.25f, 0.25f); // top of the first hop
    EXPECT_NEAR(t.Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(t.Position().y, 2.0f, 1e-4f);
    Tweens().Update(0.25f, 0.25f); // between hops
    EXPECT_NEAR(t.Position().y, 0.0f, 1e-4f);
    Tweens().Update(0.5f, 0.5f);
    EXPECT_NEAR(t.Position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(t.Position().y, 0.0f, 1e-4f);
}

TEST_F(TweenServiceTest, PositionsAndAnchoredReachTheirTargets) {
    GameObject& object = GetScene().CreateObject("r");
    Transform& t = object.GetTransform();
    auto& rect = object.AddScript<RectTransform>();
    Tweens().MoveLocal(t, {1.0f, 2.0f, 3.0f}, 0.5f);
    Tweens().MoveAnchored(rect, {-50.0f, 25.0f}, 0.5f);
    // The step is twice the duration, so both moves must stop on their targets and not overshoot.
    Tweens().Update(1.0f, 1.0f);
    EXPECT_NEAR(t.LocalPosition().y, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, -50.0f);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 25.0f);
}

// Steps a linear yaw tween in `steps` equal parts and adds up the turn between samples (each
// sample's turn taken the short way, so fine steps give the path actually travelled).
struct YawPath {
    float Travelled = 0.0f; // signed degrees
    float Halfway = 0.0f;   // yaw read back at half time
};

// Expects a tween of one second that is already running. The number of steps must be even, or no
// sample falls at half time and Halfway stays 0. Each step must also turn by less than 180
// degrees, since DeltaAngle would otherwise count the turn backwards; 720 degrees in 40 steps is
// 18 per step.
YawPath TrackYaw(TweenService& tweens, Transform& t, int steps) {
    YawPath path;
    float previous = t.LocalEulerAngles().y;
    for (int i = 1; i <= steps; ++i) {
        tweens.Update(1.0f / static_cast<float>(steps), 1.0f / static_cast<float>(steps));
        const float yaw = t.LocalEulerAngles().y;
        path.Travelled += DeltaAngle(previous, yaw);
        previous = yaw;
        if (i * 2 == steps) {
            path.Halfway = yaw;
        }
    }
    return path;
}

TEST_F(TweenServiceTest, RotationTweensTurnTheWayTheirModeSays) {
    struct Case {
        const char* Name;
        float Start;
        float Target;
        RotateMode Mode;
        float Travelled;
        float Halfway; // read back in [0, 360)
    };
    // Travelled shows the way round, which the end angle alone cannot. From -30 to 0 the middle is
    // -15, read back as 345. From 350 to 10 as given, the middle is 180 and the turn is 10 - 350 =
    // -340, while the shortest way goes up by 20 and passes 0.
    const Case cases[] = {
        {"negative start turns the short 30", -30.0f, 0.0f, RotateMode::Angles, 30.0f, 345.0f},
        {"a target of 360 turns once", 0.0f, 360.0f, RotateMode::Angles, 360.0f, 180.0f},
        {"a target of 720 turns twice", 0.0f, 720.0f, RotateMode::Angles, 720.0f, 0.0f},
        {"as given, 350 to 10 goes back through 180", 350.0f, 10.0f, RotateMode::Angles, -340.0f, 180.0f},
        {"shortest, 350 to 10 passes 0", 350.0f, 10.0f, RotateMode::Shortest, 20.0f, 0.0f},
        {"shortest, 10 to 350 passes 0", 10.0f, 350.0f, RotateMode::Shortest, -20.0f, 0.0f},
        {"shortest ignores full turns", 0.0f, 360.0f, RotateMode::Shortest, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Tweens from the previous case are dropped, and a new object below brings a transform
        // with no angles remembered from before.
        Tweens().Reset();
        Transform& t = GetScene().CreateObject(c.Name).GetTransform();
        t.SetLocalEulerAngles({0.0f, c.Start, 0.0f});
        Tweens().Rotate(t, {0.0f, c.Target, 0.0f}, 1.0f, c.Mode).SetEase(Ease::Linear);
        const YawPath path = TrackYaw(Tweens(), t, 40);
        EXPECT_NEAR(path.Travelled, c.Travelled, 0.05f) << c.Name;
        // Comparing through DeltaAngle treats 0 and 359.99 as neighbours, where a plain difference
        // would be almost a full turn.
        EXPECT_NEAR(DeltaAngle(path.Halfway, c.Halfway), 0.0f, 0.05f) << c.Name;
        EXPECT_NEAR(DeltaAngle(t.LocalEulerAngles().y, c.Target), 0.0f, 1e-3f) << c.Name;
    }
}

TEST_F(TweenServiceTest, AngleTweenStartsFromTheAngleLastSetNotAStaleOne) {
    Transform& t = GetScene().CreateObject("r").GetTransform();
    t.SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    // Set another way since: the remembered -90 no longer describes the rotation.
    t.SetLocalRotation(Transform::FromEuler({0.0f, 0.0f, 45.0f}));
    Tweens().Rotate(t, {0.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Tweens().Update(0.5f, 0.5f);
    // Halfway from 45 to 0 is 22.5. Starting from the remembered -90 would give -45.
    EXPECT_NEAR(t.LocalEulerAngles().z, 22.5f, 1e-3f);

    // A finished spin leaves its angle as set: spinning back unwinds the full turn.
    Tweens().Reset();
    t.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    Tweens().Rotate(t, {0.0f, 0.0f, 360.0f}, 0.5f);
    Tweens().Update(1.0f, 1.0f);
    // A rotation of 360 degrees looks the same as one of 0, so the full turn is known only from
    // the angle kept as it was set.
    EXPECT_FLOAT_EQ(t.LocalEulerAnglesAsSet().z, 360.0f);
    Tweens().Rotate(t, {0.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Tweens().Update(0.25f, 0.25f);
    // A quarter of the way from 360 back to 0 is 270. A start of 0 would mean no movement at all.
    EXPECT_NEAR(t.LocalEulerAngles().z, 270.0f, 1e-3f);
}

TEST_F(TweenServiceTest, QuaternionAndLookAtTweensTurnTheShortWay) {
    Transform& t = GetScene().CreateObject("unit").GetTransform();
    t.SetPosition({1.0f, 0.0f, 1.0f});
    t.SetRotation(Transform::FromEuler({0.0f, 350.0f, 0.0f}));
    // This overload takes a quaternion and no rotate mode. The turn from 350 to 10 goes through 0,
    // so half time must read 0, or a value just below 360, which the DeltaAngle check accepts.
    Tweens().Rotate(t, Transform::FromEuler({0.0f, 10.0f, 0.0f}), 1.0f).SetEase(Ease::Linear);
    Tweens().Update(0.5f, 0.5f);
    EXPECT_NEAR(DeltaAngle(t.LocalEulerAngles().y, 0.0f), 0.0f, 1e-3f);
    Tweens().Update(0.5f, 0.5f);
    EXPECT_NEAR(t.LocalEulerAngles().y, 10.0f, 1e-3f);

    // Facing yaw 350 and turning to a point at yaw 10 (straight ahead is +Z).
    Tweens().Reset();
    t.SetRotation(Transform::FromEuler({0.0f, 350.0f, 0.0f}));
    const float yaw10 = glm::radians(10.0f);
    // The sine goes to x and the cosine to z because yaw is measured from +Z. The point lies at
    // the transform's own height, so the turn is yaw alone, and the factor of 5 changes the
    // distance but not the direction.
    const glm::vec3 target = t.Position() + glm::vec3(std::sin(yaw10), 0.0f, std::cos(yaw10)) * 5.0f;
    Tweens().LookAt(t, target, 1.0f).SetEase(Ease::Linear);
    // The turn is 20 degrees in 20 steps, one degree at a time.
    const YawPath path = TrackYaw(Tweens(), t, 20);
    EXPECT_NEAR(path.Travelled, 20.0f, 0.05f);
    EXPECT_NEAR(DeltaAngle(path.Halfway, 0.0f), 0.0f, 0.05f);
    // Both vectors have length 1, so their dot product is 1 just when they point the same way.
    EXPECT_NEAR(glm::dot(t.Forward(), glm::normalize(target - t.Position())), 1.0f, 1e-5f);
}

TEST_F(TweenServiceTest, PoolIsReusedInSteadyState) {
    // The size is read before the first round, so a hundred tweens at once must already fit. Each
    // round's tweens finish in its single step and become free for the next, and a thousand pass
    // through without the pool growing.
    const size_t pool = Tweens().PoolSize();
    for (int round = 0; round < 10; ++round) {
        for (int i = 0; i < 100; ++i) {
            Tweens().Float(0.0f, 1.0f, 0.1f, [](float) {});
        }
        Tweens().Update(0.2f, 0.2f);
    }
    EXPECT_EQ(Tweens().PoolSize(), pool);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

// A reserve made beforehand carries more tweens at once than the pool had, without growing it
// again; a smaller reserve leaves it as it is.
TEST_F(TweenServiceTest, ReservedPoolHoldsThatManyTweensAtOnce) {
    // The target is set relative to the present size, so it lies above it whatever earlier tests
    // left in the shared pool.
    const size_t wanted = Tweens().PoolSize() + 100;
    Tweens().Reserve(wanted);
    ASSERT_EQ(Tweens().PoolSize(), wanted);
    Tweens().Reserve(1);
    EXPECT_EQ(Tweens().PoolSize(), wanted);
    int completed = 0;
    for (size_t i = 0; i < wanted; ++i) {
        Tweens().Float(0.0f, 1.0f, 0.1f, [](float) {}).OnComplete([&] { ++completed; });
    }
    // All the tweens are alive at this point, so the pool is used to the last place and still has
    // not grown.
    EXPECT_EQ(Tweens().PoolSize(), wanted);
    Tweens().Update(0.2f, 0.2f);
    EXPECT_EQ(completed, static_cast<int>(wanted));
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndResolveByName) {
    // Walks the enum by number, which needs the eases to run from 0 to EASE_COUNT - 1 without
    // gaps.
    for (int32_t i = 0; i < EASE_COUNT; ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(EvaluateEase(ease, 0.0f), 0.0f, 1e-5f) << EaseName(ease);
        EXPECT_NEAR(EvaluateEase(ease, 1.0f), 1.0f, 1e-5f) << EaseName(ease);
        // Converting to a name and back must give the same ease, so two curves cannot share a
        // name.
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
    }
    // InQuad is 0.5 * 0.5 = 0.25, and OutQuad is its mirror image, 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.0f); // overshoots backwards
    // An unknown name gives an empty optional instead of some default curve.
    EXPECT_FALSE(EaseFromName("Sideways").has_value());
}

// The standard easing equations, written out in double, independently of the engine's float code.
double OutBounceReference(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d) {
        return n * t * t;
    }
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// Meant for values strictly between 0 and 1. At the ends some of these formulas miss slightly:
// InExpo at 0 gives 2^-10, about 0.001, and not 0. That is more than the end-point test allows, so
// that test compares with 0 and 1 directly.
double EaseReference(Ease ease, double t) {
    constexpr double pi = 3.14159265358979323846;
    constexpr double c1 = 1.70158;
    constexpr double c2 = c1 * 1.525;
    constexpr double c3 = c1 + 1.0;
    // These set the length of the elastic waves. The sine repeats when 10t grows by 3, so every
    // 0.3 of t; with c5 it repeats when 20t grows by 4.5, every 0.225.
    constexpr double c4 = 2.0 * pi / 3.0;
    constexpr double c5 = 2.0 * pi / 4.5;
    // Exactly 0.5 goes to the second half. The curves that switch formula give 0.5 from both sides
    // there, so the choice does not show in the result.
    const bool firstHalf = t < 0.5;
    // There is no default label: an ease without a case here falls through to the failure at the
    // end, so adding a curve requires adding its equation.
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0 - std::cos(t * pi / 2.0);
        case Ease::OutSine: return std::sin(t * pi / 2.0);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1.0) / 2.0;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0 - (1.0 - t) * (1.0 - t);
        case Ease::InOutQuad: return firstHalf ? 2.0 * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 2) / 2.0;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0 - std::pow(1.0 - t, 3);
        case Ease::InOutCubic: return firstHalf ? 4.0 * t * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 3) / 2.0;
        case Ease::InQuart: return std::pow(t, 4);
        case Ease::OutQuart: return 1.0 - std::pow(1.0 - t, 4);
        case Ease::InOutQuart: return firstHalf ? 8.0 * std::pow(t, 4) : 1.0 - std::pow(-2.0 * t + 2.0, 4) / 2.0;
        case Ease::InQuint: return std::pow(t, 5);
        case Ease::OutQuint: return 1.0 - std::pow(1.0 - t, 5);
        case Ease::InOutQuint: return firstHalf ? 16.0 * std::pow(t, 5) : 1.0 - std::pow(-2.0 * t + 2.0, 5) / 2.0;
        case Ease::InExpo: return std::pow(2.0, 10.0 * t - 10.0);
        case Ease::OutExpo: return 1.0 - std::pow(2.0, -10.0 * t);
        case Ease::InOutExpo:
            return firstHalf ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
        case Ease::InCirc: return 1.0 - std::sqrt(1.0 - t * t);
        case Ease::OutCirc: return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
        case Ease::InOutCirc:
            return firstHalf ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                             : (std::sqrt(1.0 - std::pow(-2.0 * t + 2.0, 2)) + 1.0) / 2.0;
        case Ease::InElastic: return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((t * 10.0 - 10.75) * c4);
        case Ease::OutElastic: return std::pow(2.0, -10.0 * t) * std::sin((t * 10.0 - 0.75) * c4) + 1.0;
        case Ease::InOutElastic:
            return firstHalf ? -(std::pow(2.0, 20.0 * t - 10.0) * std::sin((20.0 * t - 11.125) * c5)) / 2.0
                             : std::pow(2.0, -20.0 * t + 10.0) * std::sin((20.0 * t - 11.125) * c5) / 2.0 + 1.0;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1.0 + c3 * std::pow(t - 1.0, 3) + c1 * std::pow(t - 1.0, 2);
        case Ease::InOutBack:
            return firstHalf ? std::pow(2.0 * t, 2) * ((c2 + 1.0) * 2.0 * t - c2) / 2.0
                             : (std::pow(2.0 * t - 2.0, 2) * ((c2 + 1.0) * (t * 2.0 - 2.0) + c2) + 2.0) / 2.0;
        // InBounce is OutBounce run backwards and turned upside down. InOutBounce squeezes one of
        // each into half the time and height, so at 0.25 it is (1 - 0.765625) / 2 = 0.1171875.
        case Ease::InBounce: return 1.0 - OutBounceReference(1.0 - t);
        case Ease::OutBounce: return OutBounceReference(t);
        case Ease::InOutBounce:
            return firstHalf ? (1.0 - OutBounceReference(1.0 - 2.0 * t)) / 2.0
                             : (1.0 + OutBounceReference(2.0 * t - 1.0)) / 2.0;
    }
    ADD_FAILURE() << "no reference for " << EaseName(ease);
    return 0.0;
}

TEST(EaseTest, EveryCurveFollowsItsStandardEquationInBetween) {
    for (int32_t i = 0; i < EASE_COUNT; ++i) {
        const auto ease = static_cast<Ease>(i);
        // Both sides of the half-way switch and of the bounce segments, and the overshoots.
        for (const float t :
             {0.05f, 0.1f, 0.2f, 0.3f, 0.36f, 0.45f, 0.49f, 0.5f, 0.51f, 0.6f, 0.73f, 0.8f, 0.9f, 0.95f}) {
            // The reference gets the same float widened to double, so the tolerance covers
            // rounding in the float curve and not a difference in t.
            EXPECT_NEAR(EvaluateEase(ease, t), EaseReference(ease, t), 2e-5) << EaseName(ease) << " at " << t;
        }
    }
    // A few values worked by hand.
    EXPECT_NEAR(EvaluateEase(Ease::OutBounce, 0.5f), 0.765625f, 1e-6f);
    // InBack at 0.5 is 2.70158 * 0.125 - 1.70158 * 0.25 = -0.0876975.
    EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5f), -0.0876975f, 1e-6f);
    // In the first half the curve is 4t³, and 4 / 64 = 0.0625.
    EXPECT_NEAR(EvaluateEase(Ease::InOutCubic, 0.25f), 0.0625f, 1e-6f);
    // The exponent is -10 * 0.1 = -1, which leaves 1 - 0.5.
    EXPECT_NEAR(EvaluateEase(Ease::OutExpo, 0.1f), 0.5f, 1e-6f);
}

} // namespace
} // namespace maskfire::test
