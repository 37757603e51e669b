/*
 * Exercises placing interface elements by screen point or world point: under turned, scaled and
 * anchored parents, across canvases and through tweens. A test builds a canvas root, hangs
 * elements below it, sets or tweens a position and reads the resulting screen point or corners
 * back. The screen size and the tween service are shared by the whole process, so the fixture sets
 * them before a test and resets them after it. Overlay expectations rest on a 1080 by 1920 screen,
 * whose centre is (540, 960).
 */
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace maskfire::test {
namespace {

// Looks straight down: world x, z map to screen x, y at 10 pixels a metre.
class TopDownProjection : public IWorldToScreen {
public:
    // Height is dropped, so points that differ in y alone share a screen point: (3, 1.5, 4) and
    // (3, 9, 4) both land on (30, 40). The result is true for any point, so nothing counts as
    // behind this camera.
    bool WorldToScreen(glm::vec3 world, glm::vec2& screen) const override {
        screen = {world.x * 10.0f, world.z * 10.0f};
        return true;
    }
};

// The tolerance is absolute, because values that went through a turn and back carry rounding
// error. The text names the step, since a failure is reported at these lines and not at the
// calling one.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

class ElementPlacementTest : public EngineFixture {
protected:
    void SetUp() override {
        Screen::SetSize(1080, 1920); // canvas scale 1: units are pixels
        TweenService::Instance().Reset();
    }
    // Tweens are dropped before the base teardown, so none made for this test's elements can run
    // on into another test.
    void TearDown() override {
        TweenService::Instance().Reset();
        EngineFixture::TearDown();
        Screen::Reset();
    }
    GameObject& NewCanvas(const std::string& name, CanvasRenderMode mode = CanvasRenderMode::ScreenSpaceOverlay) {
        GameObject& root = GetScene().CreateObject(name);
        root.AddScript<RectTransform>();
        root.AddScript<Canvas>().RenderMode = mode;
        return root;
    }
    // Anchors and pivot keep their defaults, so the position counts from the parent's centre. A
    // later SetAnchors keeps the offset and moves the point it counts from: -150 is x 390 from the
    // canvas centre, but x 930 from its right edge.
    RectTransform& Element(const std::string& name, GameObject& parent, glm::vec2 size, glm::vec2 position = {0, 0}) {
        GameObject& object = GetScene().CreateObject(name, &parent.GetTransform());
        auto& rect = object.AddScript<RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }
};

TEST_F(ElementPlacementTest, ScreenPositionRoundTripsThroughTurnedScaledAndAnchoredParents) {
    GameObject& canvas = NewCanvas("Canvas");
    RectTransform& panel = Element("Panel", canvas, {400.0f, 300.0f}, {120.0f, -80.0f});
    panel.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    panel.SetPivot({0.25f, 0.75f});
    panel.Owner()->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    // The uneven scale makes the order of the inverse matter: the 30 degree turn has to be undone
    // before the division by 2 and 0.5, or the item lands elsewhere.
    panel.Owner()->GetTransform().SetLocalScale({2.0f, 0.5f, 1.0f});
    RectTransform& item = Element("Item", *panel.Owner(), {50.0f, 50.0f});
    item.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});

    // The last target lies left of the screen, so a position must not be clamped to the visible
    // area.
    const glm::vec2 targets[] = {{100.0f, 200.0f}, {840.0f, 1500.0f}, {-50.0f, 0.0f}};
    for (const glm::vec2 target : targets) {
        ASSERT_TRUE(item.SetScreenPosition(target));
        ExpectNear(item.ScreenPosition(), target, "set and read back");
        ExpectNear(glm::vec2(item.Position()), target, "the world of an overlay is the screen");
    }
    // The anchored reference is the canvas centre for a centred child: the screen is easy to check.
    RectTransform& plain = Element("Plain", canvas, {10.0f, 10.0f}, {300.0f, 100.0f});
    ExpectNear(plain.ScreenPosition(), {540.0f + 300.0f, 960.0f + 100.0f}, "plain child");
}

TEST_F(ElementPlacementTest, ReparentingKeepsTheElementWhereItIsOnScreen) {
    GameObject& canvas = NewCanvas("Canvas");
    RectTransform& right = Element("Right", canvas, {300.0f, 300.0f}, {-150.0f, 0.0f});
    right.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f}); // centre at screen x 930
    RectTransform& left = Element("Left", canvas, {200.0f, 600.0f}, {100.0f, 0.0f});
    left.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f}); // centre at screen x 100
    left.Owner()->GetTransform().SetLocalScale({1.5f, 1.5f, 1.0f});
    left.Owner()->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});

    // The starting point is the right panel's centre plus the offset: 930 - 90 = 840.
    RectTransform& item = Element("Item", *right.Owner(), {60.0f, 40.0f}, {-90.0f, 0.0f});
    ExpectNear(item.ScreenPosition(), {840.0f, 960.0f}, "before");
    const auto cornersBefore = item.Geometry().ScreenCorners();

    // With one argument the placement on screen is kept, so the item's local values must absorb
    // the new parent's quarter turn and 1.5 scale. The 740 pixels from x 100 to x 840 become about
    // 493 units along the parent's turned y axis.
    item.SetParent(&left.Owner()->GetTransform());
    EXPECT_EQ(item.ParentRect(), &left);
    ExpectNear(item.ScreenPosition(), {840.0f, 960.0f}, "after");
    const auto cornersAfter = item.Geometry().ScreenCorners();
    for (size_t i = 0; i < cornersBefore.size(); ++i) {
        ExpectNear(cornersAfter[i], cornersBefore[i], "corner kept: same size, turn and scale on screen");
    }

    // Keeping the local values instead, it takes the same offsets in the new parent.
    RectTransform& other = Element("Other", *right.Owner(), {60.0f, 40.0f}, {-90.0f, 0.0f});
    // The offset of -90 now counts from the canvas centre instead of the right panel's: 540 - 90 =
    // 450.
    other.SetParent(&canvas.GetTransform(), false);
    EXPECT_EQ(other.AnchoredPosition(), glm::vec2(-90.0f, 0.0f));
    ExpectNear(other.ScreenPosition(), {450.0f, 960.0f}, "moved with its new parent");
}

TEST_F(ElementPlacementTest, ReparentingAcrossCanvasesOfDifferentScaleKeepsTheSizeOnScreen) {
    GameObject& fine = NewCanvas("Fine");
    GameObject& coarse = NewCanvas("Coarse");
    // The scale follows from the reference size with no update call in between: 1080 / 540 and
    // 1920 / 960 both give 2.
    coarse.GetScript<Canvas>()->ReferenceResolution = {540.0f, 960.0f}; // scale 2
    RectTransform& item = Element("Item", fine, {100.0f, 50.0f}, {200.0f, -300.0f});
    const auto before = item.Geometry().ScreenCorners();

    // A unit now covers two pixels, so the same corners need half the units: the offset (200,
    // -300) has to act as (100, -150).
    item.SetParent(&coarse.GetTransform());
    const auto after = item.Geometry().ScreenCorners();
    for (size_t i = 0; i < before.size(); ++i) {
        ExpectNear(after[i], before[i], "corner");
    }
}

TEST_F(ElementPlacementTest, ElementsPlacedInTheWorldMoveByTheirObject) {
    const TopDownProjection camera;
    GameObject& world = NewCanvas("World", CanvasRenderMode::WorldSpace);
    world.GetScript<Canvas>()->SetCamera(&camera);
    RectTransform& bar = Element("Bar", world, {100.0f, 20.0f});
    RectTransform& fill = Element("Fill", *bar.Owner(), {80.0f, 10.0f}, {5.0f, 0.0f});
    bar.Owner()->GetTransform().SetPosition({3.0f, 1.5f, 4.0f});

    // A direct child of the world canvas takes its place from its object's world position. The
    // fill sits one level deeper and is laid out relative to the bar.
    EXPECT_TRUE(bar.PlacedInWorld());
    EXPECT_FALSE(fill.PlacedInWorld());
    EXPECT_EQ(bar.Position(), glm::vec3(3.0f, 1.5f, 4.0f));
    ExpectNear(bar.ScreenPosition(), {30.0f, 40.0f}, "projected");
    // A screen point does not fix a depth, so the call must report false and leave the bar where
    // it is.
    EXPECT_FALSE(bar.SetScreenPosition({0.0f, 0.0f})) << "placed by its world position";
    EXPECT_TRUE(bar.SetPosition({5.0f, 1.5f, 6.0f}));
    ExpectNear(bar.ScreenPosition(), {50.0f, 60.0f}, "moved in the world");
    ASSERT_TRUE(fill.SetScreenPosition({100.0f, 100.0f}));
    ExpectNear(fill.ScreenPosition(), {100.0f, 100.0f}, "a child of it is laid out on screen");

    // Re-parented from the overlay into the world canvas, it keeps its world placement.
    GameObject& overlay = NewCanvas("Overlay");
    RectTransform& label = Element("Label", overlay, {10.0f, 10.0f});
    label.Owner()->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    // The object's own position (1, 2, 3) has to survive the change from an overlay layout to a
    // world placement.
    label.SetParent(&world.GetTransform());
    EXPECT_TRUE(label.PlacedInWorld());
    EXPECT_EQ(label.Position(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(ElementPlacementTest, ZeroScaleParentRefusesAScreenPosition) {
    GameObject& canvas = NewCanvas("Canvas");
    RectTransform& folded = Element("Folded", canvas, {100.0f, 100.0f});
    folded.Owner()->GetTransform().SetLocalScale(glm::vec3(0.0f));
    RectTransform& item = Element("Item", *folded.Owner(), {10.0f, 10.0f}, {7.0f, 7.0f});
    // Under a zero scale any offset lands on the same point, so there is no inverse to compute.
    // The call has to fail before it writes, leaving (7, 7) and not an infinite value.
    EXPECT_FALSE(item.SetScreenPosition({10.0f, 10.0f}));
    EXPECT_EQ(item.AnchoredPosition(), glm::vec2(7.0f, 7.0f));
    EXPECT_FALSE(canvas.GetScript<RectTransform>()->SetScreenPosition({1.0f, 1.0f})) << "a root canvas";
}

TEST_F(ElementPlacementTest, MoveTweensGlideOnScreenAndInTheWorld) {
    GameObject& canvas = NewCanvas("Canvas");
    RectTransform& turned = Element("Turned", canvas, {400.0f, 400.0f}, {-200.0f, 300.0f});
    turned.Owner()->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    RectTransform& finger = Element("Finger", *turned.Owner(), {50.0f, 50.0f});
    ASSERT_TRUE(finger.SetScreenPosition({100.0f, 100.0f}));
    TweenService& tweens = TweenService::Instance();
    // Linear easing makes the expected points plain fractions of the path. Half of (100, 100) to
    // (900, 300) is (500, 200), although the parent is turned by 45 degrees.
    tweens.MoveScreen(finger, {900.0f, 300.0f}, 1.0f).SetEase(Ease::Linear);
    tweens.Update(0.5f, 0.5f);
    ExpectNear(finger.ScreenPosition(), {500.0f, 200.0f}, "halfway on a straight screen line");
    tweens.Update(0.5f, 0.5f);
    ExpectNear(finger.ScreenPosition(), {900.0f, 300.0f}, "arrived");

    const TopDownProjection camera;
    GameObject& world = NewCanvas("World", CanvasRenderMode::WorldSpace);
    world.GetScript<Canvas>()->SetCamera(&camera);
    RectTransform& bar = Element("Bar", world, {100.0f, 20.0f});
    bar.Owner()->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    tweens.MoveWorld(bar, {4.0f, 2.0f, -2.0f}, 1.0f).SetEase(Ease::Linear);
    // The finger's screen tween has run its full second by now, so this one starts from (900,
    // 300). A quarter of the way to (100, 100) is (700, 250).
    tweens.MoveWorld(finger, {100.0f, 100.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    tweens.Update(0.25f, 0.25f);
    // Exact comparison works because quarter steps of these values have exact float forms: 4 *
    // 0.25 = 1 and -2 * 0.25 = -0.5.
    EXPECT_EQ(bar.Position(), glm::vec3(1.0f, 2.0f, -0.5f));
    ExpectNear(finger.ScreenPosition(), {700.0f, 250.0f}, "the world of an overlay is its screen");
}

} // namespace
} // namespace maskfire::test
