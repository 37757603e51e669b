/*
 * Tests the small view-side parts of combat on bare scene objects, without a full fight around
 * them. Most tests build a few objects, attach the script under test, call it directly and read
 * the result from the particle system, line, text or transform it drives. The animation tests go
 * further: they play real clips, let the engine tick, and collect what the clips send in a
 * recorder that stands where a unit would listen. The health bar tests need more set up, because
 * the bar is copied from a template and its text depends on global localization, which has to be
 * installed first and removed afterwards.
 */
#include "framework/import/ImportReport.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizationsContainer.h"
#include "game/combat/unit/IAnimationEventsListener.h"
#include "game/combat/view/AnimationEventsSender.h"
#include "game/combat/view/CombatTemplates.h"
#include "game/combat/view/GameEffectModel.h"
#include "game/combat/view/LineTrajectory.h"
#include "game/combat/view/MeshSockets.h"
#include "game/combat/view/Muzzle.h"
#include "game/combat/view/ProgressBarView.h"
#include "game/content/GameLocalizationsContainer.h"
#include "platform/animation/AnimationController.h"
#include "platform/character/HumanoidAnimations.h"
#include "platform/effects/LineRenderer.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "tests/game/combat/CombatFixture.h"
#include "tests/support/TempDir.h"

#include <cmath>
#include <vector>

namespace maskfire::test {
namespace {

// Keeps events in order of arrival, repeats included, so a test can check both which event came
// and that it did not come twice.
class EventRecorder : public IAnimationEventsListener {
public:
    void ExecuteEvent(AnimationEventType eventType) override { Events.push_back(eventType); }
    std::vector<AnimationEventType> Events;
};

using ViewPartsTest = CombatFixture;

// Every named call of a clip reaches the unit as its event; KickDoor arrives as DoorKick.
TEST_F(ViewPartsTest, SenderTurnsClipCallsIntoUnitEvents) {
    GameObject& object = GetScene().CreateObject("Character");
    auto& sender = object.AddScript<AnimationEventsSender>();
    EventRecorder recorder;
    sender.AssignListener(&recorder);
    const std::pair<const char*, AnimationEventType> calls[] = {
        {"Shoot", AnimationEventType::Shoot},
        {"KickDoor", AnimationEventType::DoorKick},
        {"ThrowGrenade", AnimationEventType::ThrowGrenade},
        {"AnimationEnd", AnimationEventType::AnimationEnd},
        {"Reload", AnimationEventType::Reload},
        {"MeleeAttack", AnimationEventType::MeleeAttack},
    };
    for (const auto& [name, type] : calls) {
        // The name and its hash are filled in together, so they agree whichever of the two the
        // sender reads.
        AnimationEvent event;
        event.FunctionName = name;
        event.FunctionId = StringToHash(name);
        sender.OnAnimationEvent(event);
        // Guards back(), which must not be called on an empty vector. The loop then checks only
        // the newest entry; the total after it shows that each of the six calls added exactly one
        // event.
        ASSERT_FALSE(recorder.Events.empty());
        EXPECT_EQ(recorder.Events.back(), type) << name;
    }
    AnimationEvent other;
    other.FunctionId = StringToHash("AddEvent");
    sender.OnAnimationEvent(other);
    EXPECT_EQ(recorder.Events.size(), std::size(calls)) << "AddEvent means nothing to the unit";
    // The recorder is a local of this test while the sender belongs to the scene, so the sender is
    // told to forget it before the test ends.
    sender.AssignListener(nullptr);
    sender.OnAnimationEvent(other);
}

// Clip time moves on by TimeScale / FrameRate in a frame: 30 fps at scale 3 gives steps of 0.1 s,
// 60 fps at scale 0.5 gives steps of about 0.008 s.
struct ClockCase {
    float FrameRate;
    float TimeScale;
};

class EventTimingTest : public ViewPartsTest, public ::testing::WithParamInterface<ClockCase> {};

// An event fires in the frame whose step carries the clip past its moment: never a frame late,
// never twice, whatever the frame rate and time scale. A shot's event sits at the start of its
// clip, so the shot comes out in the frame the attack was decided.
TEST_P(EventTimingTest, EventsFireInTheFrameTheirMomentFallsIn) {
    const ClockCase c = GetParam();
    GetEngine().GetClock().SetTimeScale(c.TimeScale);
    const float frame = 1.0f / c.FrameRate;

    GameObject& body = GetScene().CreateObject("Body");
    auto& animator = body.AddScript<AnimationController>(HumanoidAnimationController());
    auto& sender = body.AddScript<AnimationEventsSender>();
    GameObject& gun = GetScene().CreateObject("Gun");
    auto& gunAnimator = gun.AddScript<AnimationController>(WeaponAnimationController());
    auto& gunSender = gun.AddScript<AnimationEventsSender>();
    EventRecorder recorder;
    sender.AssignListener(&recorder);
    gunSender.AssignListener(&recorder);
    // Nothing has been played yet, and the exact count after the shot also requires these two
    // frames to have sent no event.
    Tick(2, frame);

    // Exactly one tick follows Play, so the event has to come out of the clip's very first step,
    // even when that step is only about 0.007 s long at 144 fps.
    gunAnimator.Play("Shot");
    Tick(1, frame);
    ASSERT_EQ(recorder.Events.size(), 1u);
    EXPECT_EQ(recorder.Events[0], AnimationEventType::Shoot);

    // The kick's moment of contact is 0.4 s into its clip.
    recorder.Events.clear();
    animator.Play("KickDoor");
    int frames = 0;
    float played = 0.0f;
    // The limit turns a missing event into a failure instead of an endless loop. The slowest case
    // here needs about 58 frames, 0.4 s at 144 fps, so 1000 leaves ample room.
    while (recorder.Events.empty() && frames < 1000) {
        Tick(1, frame);
        played += frame * c.TimeScale;
        ++frames;
    }
    ASSERT_FALSE(recorder.Events.empty());
    EXPECT_EQ(recorder.Events[0], AnimationEventType::DoorKick);
    // Together these two checks pin the event to one frame: clip time has reached 0.4 s after this
    // step and had not reached it before. With steps of 0.1 s that is the fourth frame. The 1e-4
    // absorbs the rounding of the summed steps.
    EXPECT_GE(played + 1e-4f, 0.4f) << "not early";
    EXPECT_LT(played - frame * c.TimeScale, 0.4f + 1e-4f) << "not a frame late";
    // Plays about two more seconds of clip time, for example 20 frames at a step of 0.1 s, so that
    // a repeated event would show up in the count.
    Tick(static_cast<int>(std::ceil(2.0f / (frame * c.TimeScale))), frame);
    EXPECT_EQ(std::count(recorder.Events.begin(), recorder.Events.end(), AnimationEventType::DoorKick), 1);
}

INSTANTIATE_TEST_SUITE_P(Clocks, EventTimingTest,
                         ::testing::Values(ClockCase{30.0f, 1.0f}, ClockCase{60.0f, 1.0f}, ClockCase{144.0f, 1.0f},
                                           ClockCase{60.0f, 0.5f}, ClockCase{60.0f, 3.0f}, ClockCase{30.0f, 3.0f}));

// Points are 0.05 apart in t, and a start at height 1 with no velocity drops by 9.81 * t * t / 8.
// At t = 0.9 the height is still about 0.007, at 0.95 it is about -0.107, so points 0 to 18 are
// kept.
TEST_F(ViewPartsTest, TrajectoryStopsBeforeTheFirstPointBelowTheGround) {
    GameObject& object = GetScene().CreateObject("Arc");
    auto& line = object.AddScript<LineRenderer>();
    auto& trajectory = object.AddScript<LineTrajectory>(&line);
    Tick();
    EXPECT_EQ(LineTrajectory::Instance, &trajectory);
    trajectory.CalculateTrajectory({0.0f, 1.0f, 0.0f}, glm::vec3(0.0f));
    ASSERT_EQ(line.PositionCount(), 19u) << "t = 0.95 is the first point below 0";
    EXPECT_NEAR(line.GetPosition(18).y, 1.0f - 9.81f * 0.9f * 0.9f * 0.125f, 1e-5f);
    trajectory.ShowTrajectory({0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, 1.0f);
    EXPECT_GT(line.PositionCount(), 19u);
    // The second point lies one step along the arc, and x grows by 2 for each unit of t, half of
    // the 4 units between start and target.
    EXPECT_NEAR(line.GetPosition(1).x, 2.0f * LineTrajectory::POINT_STEP, 1e-5f);
    trajectory.ClearTrajectory();
    EXPECT_EQ(line.PositionCount(), 0u);
}

// The small system is listed for the gun and again in the second shotgun preset. Its silence
// therefore shows two things at once: presets of other types are skipped, and the search ends at
// the first match.
TEST_F(ViewPartsTest, MuzzleFlashesThePresetOfTheWeaponType) {
    GameObject& object = GetScene().CreateObject("Muzzle");
    auto& small = GetScene().CreateObject("Small", &object.GetTransform()).AddScript<ParticleSystem>();
    auto& big = GetScene().CreateObject("Big", &object.GetTransform()).AddScript<ParticleSystem>();
    auto& muzzle = object.AddScript<Muzzle>();
    muzzle.AddPreset({ItemType::Gun, {&small}});
    muzzle.AddPreset({ItemType::Shotgun, {&big}});
    muzzle.AddPreset({ItemType::Shotgun, {&small}});
    muzzle.Play(ItemType::Shotgun);
    EXPECT_TRUE(big.IsPlaying());
    EXPECT_FALSE(small.IsPlaying()) << "only the first preset of the type";
    muzzle.Play(ItemType::Katana);
    EXPECT_FALSE(small.IsPlaying()) << "no preset, no flash";
}

// Two sockets share one id, each with its own grip as first child, so the parent of the knife
// tells which socket was chosen and that the grip, not the socket itself, receives it.
TEST_F(ViewPartsTest, SocketsAttachBelowTheirFirstChild) {
    GameObject& character = GetScene().CreateObject("Character");
    GameObject& hand = GetScene().CreateObject("Hand", &character.GetTransform());
    GameObject& grip = GetScene().CreateObject("Grip", &hand.GetTransform());
    hand.AddScript<MeshSocket>(SocketId::RightHand);
    GameObject& other = GetScene().CreateObject("OtherHand", &character.GetTransform());
    GameObject& otherGrip = GetScene().CreateObject("OtherGrip", &other.GetTransform());
    other.AddScript<MeshSocket>(SocketId::RightHand);
    auto& sockets = character.AddScript<MeshSockets>();
    GameObject& knife = GetScene().CreateObject("Knife");
    knife.GetTransform().SetLocalPosition({0.0f, 0.1f, 0.0f});
    sockets.Attach(knife.GetTransform(), SocketId::RightHand);
    EXPECT_EQ(knife.GetTransform().Parent(), &otherGrip.GetTransform()) << "a later socket of one id wins";
    // The local offset is kept as it was and now counts from the grip, so an attached object moves
    // to the hand instead of staying where it stood in the world.
    EXPECT_EQ(knife.GetTransform().LocalPosition(), glm::vec3(0.0f, 0.1f, 0.0f));
    (void)grip;
    GameObject& book = GetScene().CreateObject("Book");
    sockets.Attach(book.GetTransform(), SocketId::Spine);
    EXPECT_EQ(book.GetTransform().Parent(), nullptr) << "no such socket: nothing happens";
}

class ProgressBarTest : public ViewPartsTest {
protected:
    // The order matters: the container must be installed before a language is applied. A failed
    // ASSERT here makes GoogleTest skip the test body, so the tests can use _bar without checking
    // it, while TearDown still runs.
    void SetUp() override {
        ViewPartsTest::SetUp();
        ImportReport report;
        std::string error;
        auto container = GameLocalizationsContainer::Load(SourceDir() / "content" / "localization", report, error);
        ASSERT_TRUE(container) << error;
        LocalizationsContainer::SetInstance(container);
        Localization::ApplyLanguage(Language::En);
        BuildWorldBarTemplates(*_set);
        auto* source = Template<ProgressBarView>([](const ProgressBarView&) { return true; });
        ASSERT_NE(source, nullptr);
        _bar = Copy(*source);
        ASSERT_NE(_bar, nullptr);
    }
    // Localization is global state, so it is cleared here to keep it from reaching the next test.
    // The base fixture, set up first, is taken down last.
    void TearDown() override {
        Localization::Reset();
        LocalizationsContainer::SetInstance(nullptr);
        ViewPartsTest::TearDown();
    }
    ProgressBarView* _bar = nullptr;
};

TEST_F(ProgressBarTest, OrdinaryBarsShowHealthLeftAndBossBarsSayBoss) {
    _bar->Init(UnitType::EnemyBase, EnemyType::Inmate);
    _bar->UpdateUI(37.5, 0.375f);
    EXPECT_EQ(_bar->Text()->Value(), "37.5");
    EXPECT_FLOAT_EQ(_bar->Slider()->Value(), 0.375f);
    _bar->UpdateUI(40.0, 0.4f);
    EXPECT_EQ(_bar->Text()->Value(), "40");
    // Health is a float taken down by float hits: not every digit of the widened double.
    _bar->UpdateUI(static_cast<double>(124.8f), 0.83f);
    // Widened to double, 124.8f is about 124.800003, and the text must not show that tail.
    EXPECT_EQ(_bar->Text()->Value(), "124.8");
    // A copy, not a reference: the same bar is set up again below and its fill may change.
    const glm::vec4 enemyColour = _bar->Fill()->Color;

    // The bar is reused without a reset, so Init has to replace what the previous unit left. A
    // boss bar hides the number, but its slider still follows the health share.
    for (const EnemyType boss : {EnemyType::BossInmate, EnemyType::BossPimp}) {
        _bar->Init(UnitType::EnemyBase, boss);
        _bar->UpdateUI(850.0, 0.9f);
        EXPECT_EQ(_bar->Text()->Value(), "Boss");
        EXPECT_FLOAT_EQ(_bar->Slider()->Value(), 0.9f);
    }
    _bar->Init(UnitType::Player, EnemyType::None);
    _bar->UpdateUI(100.0, 1.0f);
    EXPECT_EQ(_bar->Text()->Value(), "100");
    EXPECT_NE(_bar->Fill()->Color, enemyColour) << "the player's bar has its own colour";
    EXPECT_TRUE(_bar->Owner()->ActiveSelf());
}

TEST_F(ViewPartsTest, EffectsModelPlaysTheFirstListedEffectOfAType) {
    GameEffectModel model;
    auto& vfx = GetScene().CreateObject("Vfx").AddScript<ParticleSystem>();
    auto& effect = GetScene().CreateObject("Effect").AddScript<BaseGameEffect>(GameEffectType::Blood, &vfx);
    model.Play(GameEffectType::Blood, {1.0f, 2.0f, 3.0f});
    EXPECT_FALSE(vfx.IsPlaying()) << "nothing listed";
    // The same effect is added twice on purpose; the model has to list it once.
    model.Add(effect);
    model.Add(effect);
    EXPECT_EQ(model.Effects().size(), 1u);
    model.Play(GameEffectType::Blood, {1.0f, 2.0f, 3.0f});
    EXPECT_TRUE(vfx.IsPlaying());
    // Play moves the particle system's own object to the given point as well as starting it.
    EXPECT_EQ(vfx.GetTransform()->Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(model.Effects().size(), 1u) << "playing does not list it again";
    EXPECT_EQ(model.GetEffect(GameEffectType::Blood, nullptr), nullptr);
    model.Remove(effect);
    EXPECT_TRUE(model.Effects().empty());
}

} // namespace
} // namespace maskfire::test
