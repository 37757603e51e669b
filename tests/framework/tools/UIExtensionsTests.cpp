/*
 * Tests helpers that work out how a UI element leaves the screen, format colour tags, attach
 * pointer callbacks and shake an element. Elements are built in the fixture's scene, and their
 * anchors, size and position are the input. The shake test also runs the engine frame by frame,
 * since its result shows only over time.
 */
#include "framework/tools/UIExtensionsMethods.h"
#include "platform/tween/TweenService.h"
#include "tests/support/EngineFixture.h"

namespace maskfire {
namespace {

class UIExtensionsTest : public test::EngineFixture {
protected:
    void TearDown() override {
        // The tween service is a singleton, so it is reset before the base fixture is torn down,
        // lest tweens remain for objects of this test.
        TweenService::Instance().Reset();
        EngineFixture::TearDown();
    }
    RectTransform& MakeRect(glm::vec2 anchorMin, glm::vec2 anchorMax) {
        RectTransform& rect = GetScene().CreateObject("rect").AddScript<RectTransform>();
        rect.SetAnchors(anchorMin, anchorMax);
        return rect;
    }
};

TEST_F(UIExtensionsTest, HideDirectionFollowsTheAnchors) {
    struct Case {
        glm::vec2 Min;
        glm::vec2 Max;
        Direction Expected;
    };
    // The first row spans the full width, touching left and right alike, so only the bottom edge
    // decides. The last row counts as Left although its maximum is 0.2: the minimum alone is near
    // enough to zero. A centred element touches no edge and gives None.
    const Case cases[] = {
        {{0, 0}, {1, 0}, Direction::Down},
        {{0, 0.5f}, {0, 0.5f}, Direction::Left},
        {{0.5f, 0}, {0.5f, 0}, Direction::Down},
        {{1, 0.5f}, {1, 0.5f}, Direction::Right},
        {{0.5f, 1}, {0.5f, 1}, Direction::Up},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, Direction::None},
        {{1e-7f, 0.5f}, {0.2f, 0.5f}, Direction::Left}, // within the tolerance of zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIExtensionsMethods::GetHideDirection(MakeRect(c.Min, c.Max)), c.Expected)
            << c.Min.x << "," << c.Min.y;
    }
}

TEST_F(UIExtensionsTest, OffScreenDeltaAddsTheElementsExtent) {
    RectTransform& top = MakeRect({0.5f, 1}, {0.5f, 1});
    top.SetSizeDelta({200, 80});
    top.SetAnchoredPosition({30, -50});
    // None means that the anchors decide, here Up. The element sits 50 below its anchor and is 80
    // high, so it moves 130. Going left, its offset of 30 and width of 200 add up to 230.
    EXPECT_EQ(UIExtensionsMethods::GetOutOffScreenDelta(top, Direction::None), glm::vec2(0, 130));
    EXPECT_EQ(UIExtensionsMethods::GetOutOffScreenDelta(top, Direction::Left), glm::vec2(-230, 0));
    const glm::vec3 local = top.LocalPosition();
    EXPECT_EQ(UIExtensionsMethods::GetOutOffScreenPos(top, Direction::None), local + glm::vec3(0, 130, 0));
}

TEST_F(UIExtensionsTest, ColorTagsAndCallbacks) {
    // Half of 255 is 127.5, which rounds up to 128, or 80 in hexadecimal. Alpha is left out of the
    // tag.
    EXPECT_EQ(UIExtensionsMethods::ToColorTag({1.0f, 0.5f, 0.0f, 1.0f}), "<color=#FF8000>");
    EXPECT_EQ(UIExtensionsMethods::ToColoredStr(12, {0, 0, 1, 1}), "<color=#0000FF>12</color>");

    EventTrigger& trigger = GetScene().CreateObject("trigger").AddScript<EventTrigger>();
    int downs = 0;
    UIExtensionsMethods::AddCallback(trigger, PointerEvent::Down, [&downs] { ++downs; });
    UIExtensionsMethods::AddCallback(trigger, PointerEvent::Down, [&downs] { downs += 10; });
    // Callbacks for the same event share one entry, and both must run: 1 + 10 gives 11. The
    // pointer going up adds nothing.
    EXPECT_EQ(trigger.Entries.size(), 1u);
    trigger.OnPointerDown({});
    trigger.OnPointerUp({});
    EXPECT_EQ(downs, 11);
}

TEST_F(UIExtensionsTest, ShakeReturnsToThePlaceItStarted) {
    RectTransform& rect = MakeRect({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetAnchoredPosition({40, 60});
    // The engine gets the tween system here so that the ticks below advance the shake.
    GetEngine().AddSystem(std::make_unique<TweenSystem>());
    TweenHandle shake = UIExtensionsMethods::ShakePosition(rect);
    bool moved = false;
    // Sixty ticks of 1/60 s cover one second, by which time the shake must have ended. Recording
    // movement on the way keeps a shake that does nothing from passing.
    for (int i = 0; i < 60; ++i) {
        Tick(1, 1.0f / 60.0f);
        moved = moved || rect.AnchoredPosition() != glm::vec2(40, 60);
    }
    EXPECT_TRUE(moved);
    EXPECT_FALSE(shake.IsActive());
    EXPECT_NEAR(rect.AnchoredPosition().x, 40.0f, 1e-3f);
    EXPECT_NEAR(rect.AnchoredPosition().y, 60.0f, 1e-3f);
}

} // namespace
} // namespace maskfire
