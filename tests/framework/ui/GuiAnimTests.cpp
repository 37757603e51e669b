/*
 * Checks the slide, scale and rotation animations that a panel plays when it is shown or hidden,
 * and the tweens that an element starts by itself. PlayShow moves the element to its start pose at
 * once, ticks carry it to rest, and OnOpened or OnClosed follows when the transition ends. With
 * several animations on one object, the first one added decides when that is. Thirty ticks are
 * half a second, which is enough for the default durations.
 */
#include "framework/ui/PositionGuiAnim.h"
#include "framework/ui/RotationGuiAnim.h"
#include "tests/framework/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace maskfire::test {
namespace {

class GuiAnimTest : public UiFixture {
protected:
    // Counts the hooks, so a test can tell a transition that ended once from one that ended twice
    // or never.
    struct Panel : BaseUIBehaviour {
        int Opened = 0;
        int Closed = 0;
        int Started = 0;
        void OnOpened() override { ++Opened; }
        void OnClosed() override { ++Closed; }
        void OnAnimStarted() override { ++Started; }
    };
};

TEST_F(GuiAnimTest, PositionAnimationSlidesInFromBelowTheBottomLeftCorner) {
    GameObject& object = Element("Corner", nullptr, {200.0f, 100.0f}, {150.0f, 80.0f});
    auto& rect = *object.GetScript<RectTransform>();
    // Anchored to the bottom left corner, the position is measured from there, and the slide picks
    // Down as the way out.
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    auto& anim = object.AddScript<PositionGuiAnim>();
    auto& panel = object.AddScript<Panel>();

    panel.PlayShow();
    EXPECT_EQ(anim.GetDirection(), Direction::Down);
    EXPECT_FLOAT_EQ(anim.OutOffScreenPos().x, 150.0f);
    // The way out is the distance to the edge plus the element's own height: 80 + 100 = 180 below
    // the rest position of 80, which gives -100.
    EXPECT_FLOAT_EQ(anim.OutOffScreenPos().y, 80.0f - (80.0f + 100.0f));
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, -100.0f);
    // Time is frozen, so the slide has to run on unscaled time to reach its end.
    GetEngine().GetClock().SetTimeScale(0.0f);
    Tick(30);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 80.0f);
    EXPECT_EQ(panel.Opened, 1);

    panel.PlayHide();
    Tick(30);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, -100.0f);
    // The object is switched off only once the slide out has finished.
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(panel.Closed, 1);
}

TEST_F(GuiAnimTest, PositionAnimationSlidesTheSameWayOnEveryCycle) {
    // Centre anchors give no hide direction: it slides up, |300| + 100 above its rest.
    GameObject& object = Element("Cycling", nullptr, {200.0f, 100.0f}, {40.0f, 300.0f});
    auto& rect = *object.GetScript<RectTransform>();
    auto& anim = object.AddScript<PositionGuiAnim>();
    auto& panel = object.AddScript<Panel>();
    // Three rounds catch a drifting rest position. If the second show took the hidden place at 700
    // for its rest, it would start from 700 + 700 + 100 = 1500.
    for (int cycle = 1; cycle <= 3; ++cycle) {
        panel.PlayShow();
        EXPECT_EQ(anim.GetDirection(), Direction::Up);
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 700.0f) << "cycle " << cycle;
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 40.0f) << "cycle " << cycle;
        Tick(30);
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 300.0f) << "cycle " << cycle;
        panel.PlayHide();
        Tick(30);
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 700.0f) << "cycle " << cycle;
        EXPECT_EQ(panel.Opened, cycle);
        EXPECT_EQ(panel.Closed, cycle);
    }
}

TEST_F(GuiAnimTest, ScaleAnimationLeavesTheSlideThatEndsTheTransitionRunning) {
    GameObject& object = Element("Both", nullptr, {200.0f, 100.0f}, {0.0f, 300.0f});
    object.AddScript<PositionGuiAnim>().DurationShow = 0.4f; // first: its end completes the open
    auto& scale = object.AddScript<ScaleGuiAnim>();
    scale.DurationShow = 0.2f;
    auto& panel = object.AddScript<Panel>();

    panel.PlayShow();
    // The scale is done after 0.2 s and the slide after 0.4 s, both within these 0.5 s. Opened
    // must be 1, not one for each animation, and the slide must not be cut short when the scale
    // ends.
    Tick(30);
    EXPECT_EQ(panel.Opened, 1);
    EXPECT_EQ(panel.ViewState(), BaseUIBehaviour::State::Opened);
    EXPECT_FLOAT_EQ(object.GetScript<RectTransform>()->AnchoredPosition().y, 300.0f);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1.0f);

    panel.PlayHide();
    Tick(30);
    EXPECT_EQ(panel.Closed, 1);
    EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(GuiAnimTest, WindowWithASlideAndAScaleGetsItsInputBack) {
    auto& window = Window<BaseWindow>("Sliding", false);
    window.Owner()->AddScript<PositionGuiAnim>();
    window.Owner()->AddScript<ScaleGuiAnim>();
    Manager();
    window.Owner()->SetActive(true); // initialized while shown, so it collects its own animations
    GameUI::Init();
    // Both animations sit on the window's own object, and both are collected.
    ASSERT_EQ(window.CustomAnims().size(), 2u);
    window.Open();
    EXPECT_FALSE(window.InputGroup->BlocksRaycasts);
    Tick(30);
    EXPECT_EQ(window.ViewState(), BaseUIBehaviour::State::Opened);
    // Input is blocked while the animations run and has to come back after the last of them;
    // otherwise the window would be visible but dead.
    EXPECT_TRUE(window.InputGroup->BlocksRaycasts);
}

TEST_F(GuiAnimTest, SceneSetOutsidePositionIsUsedAsIsWithoutRecalculation) {
    GameObject& object = Element("Fixed", nullptr, {200.0f, 100.0f}, {10.0f, 20.0f});
    auto& anim = object.AddScript<PositionGuiAnim>();
    // With recalculation off, the given position is the start as it stands: x jumps to 999 and
    // slides to the rest position of 10. The y is 20 in both, so only x moves.
    anim.SetRecalculateOutOffScreenPos(false);
    anim.SetOutOffScreenPos({999.0f, 20.0f});
    object.AddScript<Panel>().PlayShow();
    EXPECT_FLOAT_EQ(object.GetScript<RectTransform>()->AnchoredPosition().x, 999.0f);
    Tick(30);
    EXPECT_FLOAT_EQ(object.GetScript<RectTransform>()->AnchoredPosition().x, 10.0f);
}

TEST_F(GuiAnimTest, CloseDuringOpenStopsTheOpeningWhereItIs) {
    GameObject& object = Element("Scaled");
    auto& anim = object.AddScript<ScaleGuiAnim>();
    // A full second each way, so that the 30 ticks below stop about halfway.
    anim.DurationShow = 1.0f;
    anim.DurationHide = 1.0f;
    auto& panel = object.AddScript<Panel>();
    panel.PlayShow();
    Tick(30);
    const float midway = object.GetTransform().LocalScale().x;
    EXPECT_GT(midway, 0.5f);
    EXPECT_LT(midway, 1.0f);
    panel.PlayHide();
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, midway); // from the current pose
    // Reversing midway does not raise the hook a second time.
    EXPECT_EQ(panel.Started, 1);
    // About 1.17 s, enough for the whole hide. Opened stays 0, because the interrupted show must
    // not report its end.
    Tick(70);
    EXPECT_EQ(panel.Opened, 0);
    EXPECT_EQ(panel.Closed, 1);
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 0.7f, 1e-5f);
}

TEST_F(GuiAnimTest, RotationAsFirstAnimationClosesAtOnceAndSpinsInWithItsDelay) {
    GameObject& object = Element("Spin");
    auto& rotation = object.AddScript<RotationGuiAnim>();
    rotation.SetOutOffScreenRotation(90.0f);
    rotation.SetStartDelay(0.1f);
    rotation.DurationShow = 0.2f;
    object.AddScript<PositionGuiAnim>();
    auto& panel = object.AddScript<Panel>();

    // The delay passed here adds to the animation's own: 0.1 + 0.1 = 0.2 s. After 11 ticks (0.18
    // s) the angle is still 90; after 31 ticks (0.52 s) the 0.2 s turn is over as well.
    panel.PlayShow({}, 0.1f);
    EXPECT_NEAR(object.GetTransform().LocalEulerAngles().z, 90.0f, 1e-3f);
    Tick(11); // inside the 0.2 s of delays
    EXPECT_NEAR(object.GetTransform().LocalEulerAngles().z, 90.0f, 1e-3f);
    Tick(20);
    EXPECT_NEAR(object.GetTransform().LocalEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_EQ(panel.Opened, 1);

    panel.PlayHide(); // the slide out is still running, but the first animation decides
    // The rotation was added first and ends its hide at once, so the panel closes inside the call
    // without waiting for the slide.
    EXPECT_EQ(panel.Closed, 1);
    EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(GuiAnimTest, ElementAnimationsOnTheManualStepUseTheirOwnHandles) {
    GameObject& object = Element("Manual");
    auto& panel = object.AddScript<Panel>();
    int done = 0;
    panel.AnimateScale(2.0f, 0.5f, Ease::Linear, 0.0f, [&] { ++done; });
    Tick(60); // the automatic step does not move manual tweens
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1.0f);
    // Half of the 0.5 s on a linear ease from 1 to 2 gives 1.5.
    TweenService::Instance().ManualUpdate(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1.5f);
    // A new scale tween replaces the running one without completing it.
    panel.AnimateScale(3.0f, 0.5f, Ease::Linear);
    TweenService::Instance().ManualUpdate(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 3.0f);
    // The callback of the replaced tween is dropped, not run late.
    EXPECT_EQ(done, 0);

    int arrived = 0;
    // The element is already at the target, so no tween is started. The callback still runs,
    // inside the call, so a caller waiting for the arrival does not hang.
    EXPECT_FALSE(panel.AnimatePosition({0.0f, 0.0f}, 1.0f, {}, [&] { ++arrived; }).IsActive());
    EXPECT_EQ(arrived, 1);
    panel.AnimatePosition({100.0f, 0.0f}, 1.0f, Ease::Linear, [&] { ++arrived; });
    TweenService::Instance().ManualUpdate(1.0f, 1.0f);
    EXPECT_EQ(arrived, 2);
    EXPECT_FLOAT_EQ(object.GetScript<RectTransform>()->AnchoredPosition().x, 100.0f);
}

TEST_F(GuiAnimTest, InactiveElementCollectsNoAnimations) {
    GameObject& object = Element("Hidden");
    object.AddScript<ScaleGuiAnim>();
    auto& panel = object.AddScript<Panel>();
    // Switched off before the first PlayShow, which is when the animations are collected. None are
    // found, so the panel is activated and opened inside the call, without any tick.
    object.SetActive(false);
    panel.PlayShow();
    EXPECT_TRUE(panel.CustomAnims().empty());
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_EQ(panel.Opened, 1);
}

} // namespace
} // namespace maskfire::test
