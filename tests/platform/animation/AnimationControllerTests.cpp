/*
 * Runs animation clips frame by frame and checks which events fire, when they fire, and what pose
 * the bones take. Most tests fill an AnimationControllerData with layers and states, then call
 * Character, which puts a controller and an EventLog on the same object so that the log hears what
 * the controller fires. Tick then moves the clock and the systems forward, and the test reads the
 * log, the state info or the bone transforms. The player and rig tests build their own objects and
 * leave the fixture's controller and log pointers null. SetUp has to register the AnimationSystem
 * before the first Tick.
 */
#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationEventRelay.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/IAnimationEventReceiver.h"
#include "platform/animation/Rig.h"
#include "platform/core/Log.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace maskfire::test {
namespace {

struct Fired {
    std::string Name;
    double FrameStart = 0.0; // game time at the start and end of the frame that fired it
    double FrameEnd = 0.0;
};

class EventLog : public Script, public IAnimationEventReceiver {
public:
    void OnAnimationEvent(const AnimationEvent& e) override {
        const Clock& clock = Engine::Current().GetClock();
        // By the time an event arrives the clock already stands at the end of the frame, so the
        // start is found by subtracting the scaled delta. At 30 frames a second and time scale 3,
        // a frame ending at 0.4 began at 0.3.
        Events.push_back({e.FunctionName, clock.Time() - clock.DeltaTime(), clock.Time()});
        // The event is stored before the callback runs, so a callback that switches state still
        // leaves its own event in the list.
        if (OnEvent) {
            OnEvent(e);
        }
    }
    std::vector<Fired> Events;
    std::function<void(const AnimationEvent&)> OnEvent;
};

// A receiver in the style of game scripts: named methods in a static table.
class Sender : public Script, public IAnimationEventReceiver {
public:
    void Shoot() { ++Shots; }
    void Reload() { ++Reloads; }
    void OnAnimationEvent(const AnimationEvent& e) override { EVENTS.Dispatch(*this, e); }
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    int Shots = 0;
    int Reloads = 0;
    static const AnimationEventMap<Sender> EVENTS;
};
// The strings must equal the function names given to the clips' events. A name without an entry,
// such as "Unknown" below, leaves both counters as they were.
const AnimationEventMap<Sender> Sender::EVENTS{{"Shoot", &Sender::Shoot}, {"Reload", &Sender::Reload}};

// Turns a yaw above 180 into its negative equal, so that a leftward turn can be compared with a
// negative number: 315 becomes -45, while 90 stays 90.
float Yaw(const Transform& t) {
    const float yaw = t.LocalEulerAngles().y;
    return yaw > 180.0f ? yaw - 360.0f : yaw;
}

// Builds a clip that carries events but no pose keys, for tests that look at timing alone. Each
// pair is a time in seconds and the function name to send.
std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop,
                                    const std::vector<std::pair<float, std::string>>& events) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    for (const auto& [time, function] : events) {
        clip->AddEvent(time, function);
    }
    return clip;
}

class AnimationTest : public EngineFixture {
protected:
    void SetUp() override { _engine->AddSystem(std::make_unique<AnimationSystem>()); }

    // Sets _controller and _log as a side effect, so a test must call this before using either.
    // Both point at scripts the scene object owns; a second call would redirect them to the newer
    // character.
    GameObject& Character(std::shared_ptr<const AnimationControllerData> data) {
        GameObject& object = GetScene().CreateObject("character");
        _controller = &object.AddScript<AnimationController>(std::move(data));
        _log = &object.AddScript<EventLog>();
        return object;
    }

    AnimationController* _controller = nullptr;
    EventLog* _log = nullptr;
};

// FrameRate is in real frames per second. TimeScale multiplies game time, and 0 means the run
// starts paused.
struct TimingCase {
    float FrameRate;
    float TimeScale;
};

class EventTimingTest : public AnimationTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(EventTimingTest, EventsFireOnceEachInOrderInTheFrameThatReachesThem) {
    const TimingCase c = GetParam();
    // Events sit on both ends of the clip on purpose: the one at 0.0 must not be skipped at the
    // start, nor the one at 1.0 lost when the clip ends.
    const std::vector<std::pair<float, std::string>> events = {{0.0f, "Start"}, {0.1f, "A"},  {0.35f, "B"},
                                                               {0.5f, "C"},     {0.77f, "D"}, {1.0f, "End"}};
    auto data = std::make_shared<AnimationControllerData>();
    data->AddLayer("Base");
    data->AddState(0, "Idle", Clip("idle", 2.0f, true, {}));
    data->AddState(0, "Attack", Clip("attack", 1.0f, false, events));
    Character(data);
    _controller->Play("Attack");

    const float frame = 1.0f / c.FrameRate;
    GetEngine().GetClock().SetTimeScale(c.TimeScale);
    // At scale 1 this just about covers the clip, at scale 3 it overshoots to 3 s of game time,
    // and at scale 0 game time stands still.
    Tick(static_cast<int>(c.FrameRate), frame); // one second of real time
    if (c.TimeScale == 0.0f) {
        EXPECT_TRUE(_log->Events.empty()) << "a paused game plays no events";
        GetEngine().GetClock().SetTimeScale(1.0f);
    }
    // A paused case plays its whole clip here, with half a second to spare. For the other scales
    // the extra frames would expose an event that fires twice.
    Tick(static_cast<int>(c.FrameRate * 1.5f), frame);

    ASSERT_EQ(_log->Events.size(), events.size());
    // Summed frame lengths and float event times do not land exactly on frame borders. At 60
    // frames a second 0.35 is the end of frame 21, and rounding may push the event into frame 22;
    // the margin accepts both.
    constexpr double EPS = 1e-5;
    for (size_t i = 0; i < events.size(); ++i) {
        const Fired& fired = _log->Events[i];
        EXPECT_EQ(fired.Name, events[i].second);
        // A clip time can be compared with the clock directly because Play happens at game time 0
        // and the paused second adds nothing. At 30 frames a second and scale 1, "D" at 0.77
        // belongs to the frame from 0.7667 to 0.8.
        const double at = events[i].first;
        EXPECT_LE(fired.FrameStart, at + EPS) << fired.Name;
        EXPECT_GE(fired.FrameEnd, at - EPS) << fired.Name;
        if (at > 0.0 && at < 1.0) {
            EXPECT_GT(fired.FrameEnd + EPS, at) << fired.Name << " fired a frame early";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FramesAndScales, EventTimingTest,
                         ::testing::Values(TimingCase{30, 0}, TimingCase{30, 1}, TimingCase{30, 3}, TimingCase{60, 0},
                                           TimingCase{60, 1}, TimingCase{60, 3}, TimingCase{144, 0}, TimingCase{144, 1},
                                           TimingCase{144, 3}));

TEST_F(AnimationTest, LoopingClipFiresOncePerCycleEvenWhenAFrameSpansSeveral) {
    auto data = std::make_shared<AnimationControllerData>();
    data->AddLayer("Base");
    data->AddState(0, "Run", Clip("run", 0.05f, true, {{0.02f, "Step"}}));
    // No Play call follows: the layer's single state runs by itself from the first tick.
    Character(data);
    GetEngine().GetClock().SetTimeScale(3.0f);
    Tick(1, 0.1f); // 0.3 s of game time: six cycles
    // The steps fall at 0.02, 0.07, 0.12, 0.17, 0.22 and 0.27. The next would be at 0.32, far
    // enough from 0.3 that rounding cannot change the count.
    EXPECT_EQ(_log->Events.size(), 6u);
    GetEngine().GetClock().SetTimeScale(1.0f);
    Tick(60, 1.0f / 60.0f); // one more second: twenty cycles
    // The total is 1.3 s, or 26 cycles of 0.05 s, so the time carried over from the long frame
    // must neither drop nor repeat a step.
    EXPECT_EQ(_log->Events.size(), 26u);
}

TEST_F(AnimationTest, StateThatEndsHandsItsLeftoverTimeToTheNext) {
    auto data = std::make_shared<AnimationControllerData>();
    data->AddLayer("Base");
    data->AddState(0, "Base", Clip("base", 1.0f, true, {{0.2f, "Step"}}));
    // The last argument names the state that takes over when this one ends. Here "Base" is the
    // state added above, not the layer of the same name.
    data->AddState(0, "Attack", Clip("attack", 0.5f, false, {{0.3f, "Hit"}}), "Base");
    Character(data);
    _controller->Play(AnimationController::StringToHash("Attack"));
    Tick(13, 0.05f); // 0.65: Attack ended at 0.5 and Base has played 0.15 s
    ASSERT_EQ(_log->Events.size(), 1u);
    // Base's time is the total less Attack's length, 0.71 - 0.5 = 0.21, which has just passed the
    // step at 0.2.
    Tick(1, 0.06f); // 0.71: Base has played 0.21 s
    ASSERT_EQ(_log->Events.size(), 2u);
    EXPECT_EQ(_log->Events[1].Name, "Step");
    EXPECT_TRUE(_controller->GetCurrentStateInfo(0).IsName("Base"));
    // Base lasts one second, so its normalized time equals the seconds it has played.
    EXPECT_NEAR(_controller->GetCurrentStateInfo(0).NormalizedTime, 0.21, 1e-4);
}

TEST_F(AnimationTest, PlayingFromAnEventStopsTheOldStatesLaterEvents) {
    auto data = std::make_shared<AnimationControllerData>();
    data->AddLayer("Base");
    data->AddState(0, "Hand", Clip("hand", 1.0f, true, {}));
    data->AddState(0, "Reload", Clip("reload", 1.0f, false, {{0.5f, "Cancel"}, {0.51f, "Reload"}}));
    Character(data);
    // Play is called from inside the controller's own event dispatch, so the controller must cope
    // with its state changing while it is still working through the due events.
    _log->OnEvent = [this](const AnimationEvent& e) {
        if (e.FunctionName == "Cancel") {
            _controller->Play("Hand");
        }
    };
    _controller->Play("Reload");
    Tick(1, 0.1f);
    Tick(1, 0.1f);
    Tick(1, 0.1f);
    Tick(1, 0.1f);
    Tick(1, 0.1f);
    Tick(1, 0.1f); // 0.6: both would be due in this frame
    // The single entry is "Cancel". "Reload" at 0.51 belongs to the state that was left, so it
    // must not arrive even though its time has passed.
    ASSERT_EQ(_log->Events.size(), 1u);
    EXPECT_TRUE(_controller->GetCurrentStateInfo(0).IsName("Hand"));
}

TEST_F(AnimationTest, EventsCallNamedMethodsOfEveryReceiverOnTheObject) {
    auto data = std::make_shared<AnimationControllerData>();
    data->AddLayer("Base");
    data->AddState(0, "Shot", Clip("shot", 0.2f, false, {{0.05f, "Shoot"}, {0.1f, "Unknown"}, {0.15f, "Reload"}}));
    GameObject& object = Character(data);
    Sender& sender = object.AddScript<Sender>();
    auto& relay = object.AddScript<AnimationEventRelay>();
    int relayed = 0;
    // The handler captures a local by reference, so the events have to fire while this test body
    // is still running.
    relay.RegisterAnimationEvent("Shoot", [&relayed](const AnimationEvent&) { ++relayed; });
    Sender& disabled = object.AddScript<Sender>();
    disabled.SetEnabled(false);
    _controller->Play("Shot");
    // Twenty frames are a third of a second, well past the 0.2 s clip.
    Tick(20);
    EXPECT_EQ(sender.Shots, 1);
    EXPECT_EQ(sender.Reloads, 1);
    EXPECT_EQ(relayed, 1);
    EXPECT_EQ(disabled.Shots, 0);
    // The log takes any name, so it also counts "Unknown", which no named method handles.
    EXPECT_EQ(_log->Events.size(), 3u);
}

TEST_F(AnimationTest, DisabledControllerNeitherPlaysNorFires) {
    auto data = std::make_shared<AnimationControllerData>();
    data->AddLayer("Base");
    data->AddState(0, "Attack", Clip("attack", 0.5f, false, {{0.25f, "Hit"}}));
    Character(data);
    _controller->Play("Attack");
    _controller->SetEnabled(false);
    Tick(60);
    EXPECT_TRUE(_log->Events.empty());
    // Play has selected the state, but its time must not move while the controller is disabled,
    // although a full second goes by.
    EXPECT_DOUBLE_EQ(_controller->GetCurrentStateInfo(0).NormalizedTime, 0.0);
    _controller->SetEnabled(true);
    Tick(60);
    EXPECT_EQ(_log->Events.size(), 1u);
}

TEST_F(AnimationTest, LayersWeightsAndParametersShapeThePose) {
    auto walk = std::make_shared<AnimationClip>("walk", 1.0f, true);
    // Two equal keys hold the same pose for the whole clip, so the expected angles do not depend
    // on how far the loop has run.
    walk->AddRotationKey("Arm", 0.0f, glm::vec3(0, 0, 0));
    walk->AddRotationKey("Arm", 1.0f, glm::vec3(0, 0, 0));
    auto run = std::make_shared<AnimationClip>("run", 1.0f, true);
    run->AddRotationKey("Arm", 0.0f, glm::vec3(0, 90, 0));
    run->AddRotationKey("Arm", 1.0f, glm::vec3(0, 90, 0));
    auto aim = std::make_shared<AnimationClip>("aim", 1.0f, true);
    aim->AddEvent(0.5f, "Aimed");
    aim->AddPositionKey("Arm", 0.0f, glm::vec3(0, 1, 0));
    aim->AddPositionKey("Arm", 1.0f, glm::vec3(0, 1, 0));

    auto data = std::make_shared<AnimationControllerData>();
    data->AddLayer("Base");
    // The layer starts at weight 0, so the first check sees the base layer alone. The returned
    // index is what the weight calls take.
    const int upper = data->AddLayer("Upper", 0.0f);
    data->AddParameter("MoveSpeed");
    // The numbers are the parameter values at which each clip has full share. MoveSpeed 0.5 lies
    // midway between walk at 0 and run at 90 degrees, which gives 45.
    data->AddBlendState(0, "Base", "MoveSpeed", {{walk, 0.0f}, {run, 1.0f}});
    data->AddState(upper, "Aim", aim);
    GameObject& object = Character(data);
    // Tracks find their bone by name, so the child must be called "Arm". It is created after the
    // controller but before the first tick.
    GameObject& arm = GetScene().CreateObject("Arm", &object.GetTransform());

    _controller->SetFloat("MoveSpeed", 0.5f);
    Tick();
    EXPECT_NEAR(arm.GetTransform().LocalEulerAngles().y, 45.0f, 0.5f);
    EXPECT_NEAR(arm.GetTransform().LocalPosition().y, 0.0f, 1e-5f);

    _controller->SetLayerWeight(upper, 0.5f);
    _controller->SetFloat("MoveSpeed", 1.0f);
    // One second is one cycle of the aim clip, so its event at 0.5 is passed once. The key at
    // height 1 and the rest height 0 mix to 0.5, while the yaw stays with the base layer because
    // aim has no rotation track.
    Tick(60);
    EXPECT_NEAR(arm.GetTransform().LocalEulerAngles().y, 90.0f, 0.5f);
    EXPECT_NEAR(arm.GetTransform().LocalPosition().y, 0.5f, 1e-4f);
    EXPECT_EQ(_log->Events.size(), 1u) << "a weighted layer plays its events";

    _controller->SetLayerWeight(upper, -1.0f); // switched off
    EXPECT_FLOAT_EQ(_controller->GetLayerWeight(upper), 0.0f);
    // Another full cycle would pass the 0.5 mark again if the layer still played its events.
    Tick(60);
    EXPECT_EQ(_log->Events.size(), 1u) << "a layer at weight 0 is silent";
    EXPECT_NEAR(arm.GetTransform().LocalPosition().y, 0.0f, 1e-5f);
}

TEST_F(AnimationTest, UnknownStatesAndParametersAreReportedAndChangeNothing) {
    auto data = std::make_shared<AnimationControllerData>();
    data->AddLayer("Base");
    data->AddState(0, "Base", Clip("base", 1.0f, true, {}));
    Character(data);
    // The capture must exist before the two calls below, since their messages are what it counts.
    LogCapture capture;
    _controller->Play("Missing");
    _controller->SetFloat("Missing", 3.0f);
    EXPECT_TRUE(_controller->GetCurrentStateInfo(0).IsName("Base"));
    // Reading an unknown parameter gives 0 and logs nothing: the count below stays at two, one
    // line for Play and one for SetFloat.
    EXPECT_FLOAT_EQ(_controller->GetFloat("Missing"), 0.0f);
    EXPECT_EQ(capture.Lines().size(), 2u);
}

TEST_F(AnimationTest, CopiedCharacterAnimatesItsOwnBones) {
    auto swing = std::make_shared<AnimationClip>("swing", 1.0f, false);
    swing->AddRotationKey("Arm", 0.0f, glm::vec3(0, 0, 0));
    swing->AddRotationKey("Arm", 1.0f, glm::vec3(0, 80, 0));
    auto data = std::make_shared<AnimationControllerData>();
    data->AddLayer("Base");
    data->AddState(0, "Swing", swing);
    GameObject& original = Character(data);
    GameObject& arm = GetScene().CreateObject("Arm", &original.GetTransform());
    Tick();
    GameObject* copy = GetScene().Instantiate(original, nullptr);
    ASSERT_NE(copy, nullptr);
    // Restarting the copy's state puts it at time 0, one frame behind the original. After 0.1 s it
    // should stand at 80 * 0.1 = 8 degrees.
    copy->GetScript<AnimationController>()->Play("Swing");
    Tick(1, 0.05f);
    Tick(1, 0.05f);
    // The copy starts from the template's bind pose, not from the template's current pose.
    EXPECT_NEAR(copy->GetTransform().Find("Arm")->LocalEulerAngles().y, 8.0f, 0.05f);
    // The original also played the single tick before the copy was made, so it is ahead at about
    // 9.3 degrees. The tolerance is small enough to tell the two arms apart.
    EXPECT_NEAR(arm.GetTransform().LocalEulerAngles().y, 80.0f * (0.1f + FRAME), 0.05f);
}

TEST_F(AnimationTest, PlayerPlaysNamedClipsAndStopsOnTheLastPose) {
    GameObject& door = GetScene().CreateObject("door");
    GameObject& wing = GetScene().CreateObject("Wing", &door.GetTransform());
    auto open = std::make_shared<AnimationClip>("Open", 0.5f, false);
    open->AddRotationKey("Wing", 0.0f, glm::vec3(0, 0, 0));
    open->AddRotationKey("Wing", 0.5f, glm::vec3(0, -90, 0));
    open->AddEvent(0.5f, "Opened");
    auto& player = door.AddScript<AnimationPlayer>();
    player.AddClip(open);
    player.AddClip(std::make_shared<AnimationClip>("Shake", 0.3f, true));
    auto& log = door.AddScript<EventLog>();

    LogCapture capture;
    EXPECT_FALSE(player.Play("Missing"));
    EXPECT_EQ(capture.Lines().size(), 1u);
    ASSERT_TRUE(player.Play("Open"));
    EXPECT_TRUE(player.IsPlaying("Open"));
    // Half of the 0.5 s clip. The wing turns 3 degrees per frame, so the tolerance of 1 below
    // would notice a single frame too many or too few.
    Tick(15);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(Yaw(wing.GetTransform()), -45.0f, 1.0f);
    // This brings the total to 0.75 s, past the end. The clip stops, keeps its last key, and still
    // delivers the event placed on its final instant.
    Tick(30);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_NEAR(Yaw(wing.GetTransform()), -90.0f, 0.5f);
    ASSERT_EQ(log.Events.size(), 1u);
    EXPECT_EQ(log.Events[0].Name, "Opened");
}

TEST_F(AnimationTest, RigWeightBlendsTheAimAndNeverPilesUp) {
    GameObject& body = GetScene().CreateObject("body");
    GameObject& spine = GetScene().CreateObject("spine", &body.GetTransform());
    GameObject& muzzle = GetScene().CreateObject("muzzle", &spine.GetTransform());
    muzzle.GetTransform().SetLocalPosition({0, 0, 1});
    auto& rig = body.AddScript<Rig>();
    rig.AddConstraint(spine.GetTransform(), 1.0f);
    rig.SetAimTransform(&muzzle.GetTransform());
    rig.SetTarget({10, 0, 0}); // 90 degrees to the right

    rig.SetWeight(0.0f);
    Tick();
    EXPECT_NEAR(spine.GetTransform().EulerAngles().y, 0.0f, 1e-3f);
    rig.SetWeight(0.5f);
    // Ten frames at the same weight: if each frame turned the spine on from the last result, the
    // angle would climb past 45.
    Tick(10);
    EXPECT_NEAR(spine.GetTransform().EulerAngles().y, 45.0f, 1.0f);
    rig.SetWeight(1.0f);
    Tick();
    // Turning the spine also moves the muzzle, so the direction is measured from where the muzzle
    // ends up. A dot product above 0.999 means within about 2.6 degrees.
    const glm::vec3 aimed = glm::normalize(glm::vec3(10, 0, 0) - muzzle.GetTransform().Position());
    EXPECT_GT(glm::dot(muzzle.GetTransform().Forward(), aimed), 0.999f);
    rig.SetWeight(2.0f);
    EXPECT_FLOAT_EQ(rig.Weight(), 1.0f);
    rig.SetWeight(0.0f);
    // Back at weight 0 the spine must return to its rest angle, which shows that the aim was never
    // written into the pose it starts from.
    Tick();
    EXPECT_NEAR(spine.GetTransform().EulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(AnimationTest, ControllerSpeedScalesPlaybackAndCannotRunBackwards) {
    auto data = std::make_shared<AnimationControllerData>();
    data->AddLayer("Base");
    data->AddState(0, "Attack", Clip("attack", 1.0f, false, {{0.5f, "Hit"}}));
    Character(data);
    _controller->SetSpeed(2.0f);
    _controller->Play("Attack");
    Tick(12); // 0.2 s: 0.4 of the clip
    EXPECT_TRUE(_log->Events.empty());
    Tick(6); // 0.3 s: 0.6 of the clip
    ASSERT_EQ(_log->Events.size(), 1u);
    EXPECT_LE(_log->Events[0].FrameStart, 0.25 + 1e-5) << "twice as fast: the half-way event at a quarter second";

    _controller->SetSpeed(0.0f);
    // Play restarts the clip, so any movement in the next two seconds would bring a second "Hit".
    _controller->Play("Attack");
    Tick(120);
    EXPECT_EQ(_log->Events.size(), 1u) << "speed 0 holds the pose";
    for (const float bad : {-1.0f, std::nanf(""), -INFINITY}) {
        _controller->SetSpeed(bad);
        // The comparison also rules out a stored NaN, which equals nothing, not even itself.
        EXPECT_EQ(_controller->Speed(), 0.0f) << bad;
    }
}

// One clip serves several lengths: a state's speed parameter stretches it, read each step, and
// only that state; a bad value holds the state instead of running it backwards.
TEST_F(AnimationTest, StateSpeedParameterStretchesOnlyItsStateAndCannotRunBackwards) {
    auto data = std::make_shared<AnimationControllerData>();
    data->AddParameter("ReloadSpeed", 1.0f);
    data->AddLayer("Base");
    // The state refers to its parameter by hash, and it is set here before the data is handed to
    // the controller.
    data->AddState(0, "Reload", Clip("reload", 1.0f, false, {{1.0f, "End"}})).SpeedParameter =
        AnimationController::StringToHash("ReloadSpeed");
    data->AddState(0, "Other", Clip("other", 1.0f, false, {{1.0f, "OtherEnd"}}));
    Character(data);
    _controller->SetFloat("ReloadSpeed", 0.5f); // twice as long
    _controller->Play("Reload");
    // 119 frames at half speed reach about 0.992 of the clip. Two more frames carry it over the
    // end and leave one frame for rounding.
    Tick(119);
    EXPECT_TRUE(_log->Events.empty()) << "not ended before two seconds";
    Tick(2);
    ASSERT_EQ(_log->Events.size(), 1u);
    EXPECT_NEAR(_log->Events[0].FrameEnd, 2.0, 1.0 / 60.0 + 1e-5);

    _controller->Play("Other");
    // ReloadSpeed is still 0.5. Had it applied to this state too, 61 frames would reach only about
    // 0.51 and "OtherEnd" would not fire.
    Tick(61);
    ASSERT_EQ(_log->Events.size(), 2u) << "another state keeps its own speed";
    EXPECT_EQ(_log->Events[1].Name, "OtherEnd");

    // Zero and infinity are held just like negative and NaN values: after two seconds the
    // restarted state is still at time 0.
    for (const float bad : {0.0f, -1.0f, std::nanf(""), INFINITY}) {
        _controller->SetFloat("ReloadSpeed", bad);
        _controller->Play("Reload");
        Tick(120);
        EXPECT_EQ(_log->Events.size(), 2u) << bad;
        EXPECT_NEAR(_controller->GetCurrentStateInfo(0).NormalizedTime, 0.0, 1e-9) << bad;
    }
}

TEST_F(AnimationTest, RigTurnsABoneNoFurtherThanItsAngleLimit) {
    GameObject& body = GetScene().CreateObject("body");
    GameObject& spine = GetScene().CreateObject("spine", &body.GetTransform());
    GameObject& muzzle = GetScene().CreateObject("muzzle", &spine.GetTransform());
    muzzle.GetTransform().SetLocalPosition({0, 0, 1});
    auto& rig = body.AddScript<Rig>();
    rig.AddConstraint(spine.GetTransform(), 1.0f);
    rig.SetAimTransform(&muzzle.GetTransform());
    rig.SetTarget({10, 0, 0}); // seen from the muzzle, 95.7 degrees to the right
    // Limit is the allowed turn in degrees and Yaw the expected result. 30 cuts the turn short,
    // 120 leaves it whole, and zero or a negative limit allows none.
    const struct {
        float Limit;
        float Yaw;
    } cases[] = {{30.0f, 30.0f}, {120.0f, 95.71f}, {0.0f, 0.0f}, {-15.0f, 0.0f}};
    // The rig is not reset between cases, so each turn must be measured from the rest pose: after
    // 95.71 a limit of 0 has to give 0 again in one tick.
    for (const auto& c : cases) {
        rig.SetAngleLimit(c.Limit);
        Tick();
        EXPECT_NEAR(spine.GetTransform().EulerAngles().y, c.Yaw, 0.5f) << c.Limit;
    }
}

} // namespace
} // namespace maskfire::test
