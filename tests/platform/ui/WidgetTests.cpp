/*
 * Exercises the interface widgets through a live engine: canvas scaling, rectangle layout, hit
 * testing, pointer notifications, sliders, image fills, text and world-space canvases. The fixture
 * registers a UiSystem and one root canvas, and tests hang elements below that root. Input tests
 * feed the pointer and tick the engine, so the system hit-tests and notifies as it would in a
 * running frame. Drawing tests build the draw list and inspect its quads without a renderer.
 * Screen settings and the draw list are static, so teardown restores both. At the default 540 by
 * 960 screen a unit is half a pixel and the centre is (270, 480).
 */
#include "platform/core/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerCover.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace maskfire::test {
namespace {

class WidgetTest : public EngineFixture {
protected:
    void SetUp() override {
        Screen::Reset(); // 540 x 960: the canvas scale is 0.5
        _ui = &GetEngine().AddSystem(std::make_unique<UiSystem>());
        _root = &GetScene().CreateObject("Canvas");
        _root->AddScript<RectTransform>();
        _canvas = &_root->AddScript<Canvas>();
    }
    // The base teardown runs first and the shared list is emptied after it, so quads added up to
    // then cannot remain. The list is reached through a static call, which does not need the
    // system itself.
    void TearDown() override {
        EngineFixture::TearDown();
        UiSystem::GetDrawList().Clear(); // the screen list is shared with the renderer's tests
        Screen::Reset();
    }
    // A null parent means the root canvas. Anchors and pivot stay at their centred defaults, so an
    // element of size 200 without an offset covers 50 pixels to either side of (270, 480).
    GameObject& Element(const std::string& name, GameObject* parent, glm::vec2 size, glm::vec2 position = {0, 0}) {
        GameObject& object = GetScene().CreateObject(name, &(parent ? parent : _root)->GetTransform());
        auto& rect = object.AddScript<RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return object;
    }
    // Runs one engine frame. BeginFrame has to come before the feed, so that a press or release
    // belongs to this frame, and Tick then lets the systems react to it. Tests put press and
    // release in separate frames, so the system sees the button held in between.
    void Frame(const std::function<void(Input&)>& feed) {
        Input& input = _engine->GetInput();
        input.BeginFrame();
        feed(input);
        _realtime += FRAME;
        _engine->Tick(FRAME, _realtime);
    }

    // These pointers do not own anything: the engine took the system, and the scene made the root
    // object that carries the canvas.
    UiSystem* _ui = nullptr;
    GameObject* _root = nullptr;
    Canvas* _canvas = nullptr;
};

TEST_F(WidgetTest, CanvasScalesTheReferenceResolutionToTheScreen) {
    EXPECT_FLOAT_EQ(_canvas->ScaleFactor(), 0.5f);
    EXPECT_EQ(_canvas->CanvasSize(), glm::vec2(1080.0f, 1920.0f));
    Screen::SetSize(1080, 1920);
    EXPECT_FLOAT_EQ(_canvas->ScaleFactor(), 1.0f);
    // A wider screen: halfway (in log space) between matching the width and the height.
    Screen::SetSize(2160, 1920);
    // The width ratio is 2160 / 1080 = 2 and the height ratio 1920 / 1920 = 1. Averaging their
    // logarithms gives the square root of 2, about 1.414, where a plain average would give 1.5.
    EXPECT_NEAR(_canvas->ScaleFactor(), std::sqrt(2.0f), 1e-5f);
    // A match of 1 takes the height ratio alone, so the extra width no longer counts.
    _canvas->Match = 1.0f;
    EXPECT_FLOAT_EQ(_canvas->ScaleFactor(), 1.0f);
}

TEST_F(WidgetTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    // Stretched across the top with margins: anchors (0,1)-(1,1), 100 high, 20 in from each side.
    GameObject& bar = Element("Bar", nullptr, {0.0f, 0.0f});
    auto& rect = *bar.GetScript<RectTransform>();
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // The pivot at the top centre is the origin of the bar's local space. Inside it x runs from
    // -520 to 520 and y from -100 to 0, which the child's numbers below depend on.
    rect.SetPivot({0.5f, 1.0f});
    rect.SetOffsetMin({20.0f, -100.0f});
    rect.SetOffsetMax({-20.0f, 0.0f});
    // The width is the anchored span of 1080 less 20 on either side. The height comes from the
    // offsets alone, since both anchors share the top edge.
    EXPECT_EQ(rect.RectSize(), glm::vec2(1040.0f, 100.0f));
    // Corner 0 is the bottom left and corner 2 the top right. The lower edge is (1920 - 100) * 0.5
    // = 910.
    const auto corners = rect.Geometry().ScreenCorners();
    EXPECT_NEAR(corners[0].x, 10.0f, 1e-4f); // 20 reference units at half scale
    EXPECT_NEAR(corners[0].y, 910.0f, 1e-4f);
    EXPECT_NEAR(corners[2].x, 530.0f, 1e-4f);
    EXPECT_NEAR(corners[2].y, 960.0f, 1e-4f);

    // A child in the bar's bottom-left corner, with its local position round-tripping.
    GameObject& icon = Element("Icon", &bar, {40.0f, 40.0f}, {30.0f, 30.0f});
    auto& iconRect = *icon.GetScript<RectTransform>();
    iconRect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    const glm::vec3 local = iconRect.LocalPosition();
    EXPECT_FLOAT_EQ(local.x, -520.0f + 30.0f);
    EXPECT_FLOAT_EQ(local.y, -100.0f + 30.0f);
    // The reverse direction subtracts the anchor's local place (-520, -100): 0 + 520 = 520 and -50
    // + 100 = 50.
    iconRect.SetLocalPosition({0.0f, -50.0f, 0.0f});
    EXPECT_FLOAT_EQ(iconRect.AnchoredPosition().x, 520.0f);
    EXPECT_FLOAT_EQ(iconRect.AnchoredPosition().y, 50.0f);

    // Axis 0 is the width.
    iconRect.SetSizeWithCurrentAnchors(0, 300.0f);
    EXPECT_FLOAT_EQ(iconRect.RectSize().x, 300.0f);
    // With stretched anchors the size is the anchored span plus a delta, so a width of 500 needs a
    // delta of 500 - 1080 = -580. Storing 500 as the delta would give 1580.
    rect.SetSize({500.0f, 80.0f});
    EXPECT_EQ(rect.RectSize(), glm::vec2(500.0f, 80.0f));
}

TEST_F(WidgetTest, RotationAndScaleOfTheTransformApplyAroundThePivot) {
    GameObject& box = Element("Box", nullptr, {200.0f, 100.0f});
    box.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    // The scale of 2 cancels the canvas scale of 0.5, so one local unit is one pixel here.
    box.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    const RectGeometry geometry = box.GetScript<RectTransform>()->Geometry();
    glm::vec2 local;
    ASSERT_TRUE(geometry.ScreenToLocal({270.0f, 480.0f + 90.0f}, local));
    EXPECT_NEAR(std::abs(local.x), 90.0f, 1e-3f); // screen up runs along the box's x after a quarter turn
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
    // After the quarter turn the box reaches 100 pixels up and 50 to the side, so 95 up is inside
    // and 95 to the right is outside. Without the turn both answers would be reversed.
    EXPECT_TRUE(box.GetScript<RectTransform>()->ContainsScreenPoint({270.0f, 480.0f + 95.0f}));
    EXPECT_FALSE(box.GetScript<RectTransform>()->ContainsScreenPoint({270.0f + 95.0f, 480.0f}));
}

TEST_F(WidgetTest, TopmostGraphicTakesThePointerUnlessItsGroupLetsItThrough) {
    GameObject& below = Element("Below", nullptr, {400.0f, 400.0f});
    below.AddScript<UiImage>();
    GameObject& above = Element("Above", nullptr, {200.0f, 200.0f});
    auto& aboveImage = above.AddScript<UiImage>();
    GameObject& label = Element("Label", &above, {200.0f, 200.0f});
    // The text covers the same area in front of the image, yet the raycasts below must pass over
    // it.
    label.AddScript<UiText>().SetValue("not a target");
    const glm::vec2 centre{270.0f, 480.0f};

    EXPECT_EQ(_ui->Raycast(centre), &above);
    // The larger image reaches 100 pixels from the centre and the smaller one 50, so a point 80
    // away meets the larger one alone.
    EXPECT_EQ(_ui->Raycast(centre + glm::vec2(80.0f, 0.0f)), &below); // outside the smaller one
    aboveImage.RaycastTarget = false;
    EXPECT_EQ(_ui->Raycast(centre), &below);
    aboveImage.RaycastTarget = true;
    auto& group = above.AddScript<CanvasGroup>();
    group.BlocksRaycasts = false;
    EXPECT_EQ(_ui->Raycast(centre), &below);
    // Blocking is switched back on first, so the next miss can come from the inactive object and
    // from nothing else.
    group.BlocksRaycasts = true;
    above.SetActive(false);
    EXPECT_EQ(_ui->Raycast(centre), &below);

    // A canvas with a higher sort order is hit first whatever the scene order.
    GameObject& topRoot = GetScene().CreateObject("Top");
    topRoot.AddScript<RectTransform>();
    GameObject& cover = GetScene().CreateObject("Cover", &topRoot.GetTransform());
    cover.AddScript<RectTransform>().SetSizeDelta({100.0f, 100.0f});
    cover.AddScript<UiImage>();
    // The canvas joins its root after the child exists, so the child must find its canvas whatever
    // the order of creation.
    auto& topCanvas = topRoot.AddScript<Canvas>();
    topCanvas.SortOrder = 5;
    EXPECT_EQ(_ui->Raycast(centre), &cover);
    topCanvas.SortOrder = -5;
    // The hit goes to the lower image because the upper one is still inactive.
    EXPECT_EQ(_ui->Raycast(centre), &below);
}

TEST_F(WidgetTest, RaycastAllListsEveryHitTopmostFirst) {
    GameObject& back = Element("Back", nullptr, {600.0f, 600.0f});
    back.AddScript<UiImage>();
    GameObject& middle = Element("Middle", nullptr, {400.0f, 400.0f});
    middle.AddScript<UiImage>();
    GameObject& front = Element("Front", &middle, {200.0f, 200.0f});
    front.AddScript<UiImage>();
    GameObject& label = Element("Label", &front, {200.0f, 200.0f});
    label.AddScript<UiText>().SetValue("not a target");
    GameObject& passThrough = Element("Glass", nullptr, {600.0f, 600.0f});
    passThrough.AddScript<UiImage>();
    // This is the last sibling and as large as the back image, so it would head the list if its
    // group blocked the pointer.
    passThrough.AddScript<CanvasGroup>().BlocksRaycasts = false;
    const glm::vec2 centre{270.0f, 480.0f};

    std::vector<GameObject*> hits{&label}; // stale contents are cleared
    EXPECT_EQ(_ui->RaycastAll(centre, hits), 3u);
    // A child comes before its parent, and a later sibling before an earlier one.
    EXPECT_EQ(hits, (std::vector<GameObject*>{&front, &middle, &back}));
    EXPECT_EQ(hits.front(), _ui->Raycast(centre)) << "the first hit is the topmost one";
    // The half widths are 50, 100 and 150 pixels, so 80 to the side leaves out the front image.
    EXPECT_EQ(_ui->RaycastAll(centre + glm::vec2(80.0f, 0.0f), hits), 2u);
    EXPECT_EQ(hits, (std::vector<GameObject*>{&middle, &back}));
    EXPECT_EQ(_ui->RaycastAll({2000.0f, 2000.0f}, hits), 0u);
    EXPECT_TRUE(hits.empty());
}

TEST_F(WidgetTest, GroupsCombineDownTheTree) {
    GameObject& outer = Element("Outer", nullptr, {10.0f, 10.0f});
    GameObject& inner = Element("Inner", &outer, {10.0f, 10.0f});
    GameObject& leaf = Element("Leaf", &inner, {10.0f, 10.0f});
    auto& outerGroup = outer.AddScript<CanvasGroup>();
    auto& innerGroup = inner.AddScript<CanvasGroup>();
    outerGroup.Alpha = 0.5f;
    innerGroup.Alpha = 0.5f;
    outerGroup.Interactable = false;
    // Alpha multiplies up the tree, 0.5 * 0.5 = 0.25, while a single non-interactable group is
    // enough to switch the whole branch off.
    CanvasGroup::State state = CanvasGroup::Resolve(leaf);
    EXPECT_FLOAT_EQ(state.Alpha, 0.25f);
    EXPECT_FALSE(state.Interactable);
    EXPECT_TRUE(state.BlocksRaycasts);
    // The walk up now ends at the inner group, so the outer alpha and its interactable flag drop
    // out.
    innerGroup.IgnoreParentGroups = true;
    state = CanvasGroup::Resolve(leaf);
    EXPECT_FLOAT_EQ(state.Alpha, 0.5f);
    EXPECT_TRUE(state.Interactable);

    // A non-interactable group keeps its buttons from clicking.
    auto& button = leaf.AddScript<UiButton>();
    // The image gives the button something for the pointer to hit.
    leaf.AddScript<UiImage>();
    int clicks = 0;
    button.OnClick.AddListener([&] { ++clicks; });
    // The outer group has to count again, because it is the one that forbids interaction.
    innerGroup.IgnoreParentGroups = false;
    const glm::vec2 at{270.0f, 480.0f};
    Frame([&](Input& input) { input.PressPointer(at); });
    Frame([&](Input& input) { input.ReleasePointer(at); });
    EXPECT_EQ(clicks, 0);
    outerGroup.Interactable = true;
    // The same tap now gives exactly one click, so the refused one must not have left a pending
    // press behind.
    Frame([&](Input& input) { input.PressPointer(at); });
    Frame([&](Input& input) { input.ReleasePointer(at); });
    EXPECT_EQ(clicks, 1);
}

// A cover over the interface, like a full-screen ad: the button beneath it neither clicks nor
// shows in raycasts while it covers the point, and works again once it is gone.
TEST_F(WidgetTest, AButtonUnderAPointerCoverGetsNoTap) {
    // The point is ignored: while up, the cover takes the whole screen.
    struct Cover : PointerCover {
        bool Up = true;
        bool Covers(glm::vec2) const override { return Up; }
    } cover;
    GameObject& object = Element("Button", nullptr, {200.0f, 200.0f});
    object.AddScript<UiImage>();
    auto& button = object.AddScript<UiButton>();
    int clicks = 0;
    button.OnClick.AddListener([&] { ++clicks; });
    _ui->SetCover(&cover);
    const glm::vec2 at{270.0f, 480.0f};
    // A click needs a press and a release on the same button, here one frame apart.
    const auto tap = [&] {
        Frame([&](Input& input) { input.PressPointer(at); });
        Frame([&](Input& input) { input.ReleasePointer(at); });
    };
    tap();
    std::vector<GameObject*> hits;
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(_ui->Raycast(at), nullptr);
    EXPECT_EQ(_ui->RaycastAll(at, hits), 0u);
    cover.Up = false;
    tap();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(_ui->Raycast(at), &object);
    // The cover lives on this function's stack while the system lasts until teardown, so the
    // pointer has to be taken back before the function returns.
    _ui->SetCover(nullptr);
}

// Writes the notifications it receives to a shared log, as the object's name and the event. The
// mask tells the system which events this object handles, and the others may go on to a parent.
// Log must be set before the first event, because Note uses it without a null check.
struct Recorder : Script, IPointerHandler {
    std::vector<std::string>* Log = nullptr;
    uint32_t Mask = 0xFFu;
    uint32_t HandledPointerEvents() const override { return Mask; }
    void Note(const char* what) { Log->push_back(Owner()->Name() + " " + what); }
    void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("exit"); }
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
    void OnBeginDrag(const PointerEventData&) override { Note("begin drag"); }
    void OnDrag(const PointerEventData&) override { Note("drag"); }
    void OnEndDrag(const PointerEventData&) override { Note("end drag"); }
};

TEST_F(WidgetTest, PointerNotificationsInOrderAndBubblingToTheHandler) {
    std::vector<std::string> log;
    GameObject& panel = Element("Panel", nullptr, {400.0f, 400.0f});
    auto& panelRecorder = panel.AddScript<Recorder>();
    panelRecorder.Log = &log;
    // The panel has no graphic, so the pointer never hits it directly. Its entries in the log have
    // to arrive through the child.
    panelRecorder.Mask =
        PointerEvent::Down | PointerEvent::Click | PointerEvent::BeginDrag | PointerEvent::Drag | PointerEvent::EndDrag;
    GameObject& child = Element("Child", &panel, {200.0f, 200.0f});
    child.AddScript<UiImage>();
    auto& childRecorder = child.AddScript<Recorder>();
    childRecorder.Log = &log;
    childRecorder.Mask = PointerEvent::Enter | PointerEvent::Exit | PointerEvent::Up;
    const glm::vec2 at{270.0f, 480.0f};

    Frame([&](Input& input) { input.MovePointer(at); });
    Frame([&](Input& input) { input.PressPointer(at); });
    Frame([&](Input& input) { input.MovePointer(at + glm::vec2(5.0f, 0.0f)); }); // under the drag threshold
    // This one move crosses the threshold and logs both the begin and the first drag. The pointer
    // is still over the child, which reaches 50 pixels from the centre, so no exit follows.
    Frame([&](Input& input) { input.MovePointer(at + glm::vec2(30.0f, 0.0f)); });
    Frame([&](Input& input) { input.ReleasePointer(at + glm::vec2(30.0f, 0.0f)); });
    // This point is outside the child, which causes the final exit.
    Frame([&](Input& input) { input.MovePointer({5.0f, 5.0f}); });
    // Down, click and drag bubble from the image's object to the panel, the release goes to the
    // handler above the pressed object; a click after a drag still counts on the same handler.
    EXPECT_EQ(log, (std::vector<std::string>{"Child enter", "Panel down", "Panel begin drag", "Panel drag", "Child up",
                                             "Panel click", "Panel end drag", "Child exit"}));
}

TEST_F(WidgetTest, SliderFollowsThePointerAndMovesItsFillAndHandle) {
    GameObject& sliderObject = Element("Slider", nullptr, {400.0f, 40.0f});
    sliderObject.AddScript<UiImage>();
    GameObject& area = Element("Area", &sliderObject, {0.0f, 0.0f});
    // Stretched anchors with a zero size make the area exactly as large as the slider, so anchor
    // fractions of the fill and handle match slider fractions.
    area.GetScript<RectTransform>()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    GameObject& fill = Element("Fill", &area, {0.0f, 0.0f});
    GameObject& handle = Element("Handle", &area, {20.0f, 0.0f});
    auto& slider = sliderObject.AddScript<UiSlider>();
    slider.FillRect = fill.GetScript<RectTransform>();
    slider.HandleRect = handle.GetScript<RectTransform>();
    slider.MinValue = 0.0f;
    slider.MaxValue = 10.0f;
    slider.WholeNumbers = true;
    std::vector<float> changes;
    slider.OnValueChanged.AddListener([&](float v) { changes.push_back(v); });

    // The slider spans x 170..370 on screen.
    Frame([](Input& input) { input.PressPointer({220.0f, 480.0f}); });
    // The press is 50 of 200 pixels along, which is 2.5 of 10, and whole numbers round it up to 3.
    EXPECT_FLOAT_EQ(slider.Value(), 3.0f); // 0.25 of the way, rounded
    Frame([](Input& input) { input.MovePointer({330.0f, 480.0f}); });
    Frame([](Input& input) { input.MovePointer({500.0f, 480.0f}); }); // beyond the end: clamped
    Frame([](Input& input) { input.ReleasePointer({500.0f, 480.0f}); });
    EXPECT_FLOAT_EQ(slider.Value(), 10.0f);
    // The move to x 330 is 160 / 200 = 0.8, hence 8. The release repeats the last position and
    // must not add a fourth entry.
    EXPECT_EQ(changes, (std::vector<float>{3.0f, 8.0f, 10.0f}));
    EXPECT_EQ(fill.GetScript<RectTransform>()->AnchorMax(), glm::vec2(1.0f, 1.0f));
    // The handle moves through its anchors, with x at the value's fraction, so it follows the
    // track at whatever size that has.
    EXPECT_EQ(handle.GetScript<RectTransform>()->AnchorMin(), glm::vec2(1.0f, 0.0f));
    slider.SetValueWithoutNotify(5.0f);
    EXPECT_EQ(changes.size(), 3u);
    // The listener stays silent but the visuals still follow: 5 of 10 puts the fill's right anchor
    // at 0.5.
    EXPECT_FLOAT_EQ(fill.GetScript<RectTransform>()->AnchorMax().x, 0.5f);
}

TEST_F(WidgetTest, ImageFillsDrawOnlyTheFilledPart) {
    GameObject& bar = Element("Bar", nullptr, {400.0f, 100.0f});
    auto& image = bar.AddScript<UiImage>();
    image.Type = ImageType::Filled;
    image.Method = FillMethod::Horizontal;
    image.Origin = FillOrigin::Left;
    image.SetFillAmount(0.25f);
    _ui->BuildDrawList();
    ASSERT_EQ(_ui->GetDrawList().Quads().size(), 1u);
    // The reference points into the draw list and must not be used after the next build refills
    // it.
    const Quad2D& quad = _ui->GetDrawList().Quads()[0];
    EXPECT_NEAR(quad.Corners[0].x, 170.0f, 1e-3f);
    // The bar is 200 pixels wide on screen and starts at 170, so a quarter fill ends at 220.
    EXPECT_NEAR(quad.Corners[1].x, 170.0f + 50.0f, 1e-3f);
    // The texture is cut at the same fraction as the shape, so the picture is cropped and not
    // squeezed.
    EXPECT_FLOAT_EQ(quad.Uv.z, 0.25f);

    image.SetFillAmount(0.0f);
    _ui->BuildDrawList();
    EXPECT_TRUE(_ui->GetDrawList().Quads().empty());

    // Radial: every wedge stays inside the rectangle and a half fill covers one side only.
    image.Method = FillMethod::Radial360;
    image.Origin = FillOrigin::Top;
    image.SetFillAmount(0.5f);
    _ui->BuildDrawList();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(_ui->GetDrawList().Quads().empty());
    for (const Quad2D& wedge : _ui->GetDrawList().Quads()) {
        for (const glm::vec2& corner : wedge.Corners) {
            EXPECT_GE(corner.x, 270.0f - 1e-3f); // clockwise from the top: the right half
            EXPECT_LE(corner.x, 370.0f + 1e-3f);
            EXPECT_GE(corner.y, 455.0f - 1e-3f);
            EXPECT_LE(corner.y, 505.0f + 1e-3f);
        }
    }

    // Group alpha multiplies into the colour; a fully transparent group draws nothing.
    image.Type = ImageType::Simple;
    auto& group = bar.AddScript<CanvasGroup>();
    group.Alpha = 0.5f;
    _ui->BuildDrawList();
    EXPECT_FLOAT_EQ(_ui->GetDrawList().Quads()[0].Color.a, 0.5f);
    group.Alpha = 0.0f;
    _ui->BuildDrawList();
    EXPECT_TRUE(_ui->GetDrawList().Quads().empty());
}

TEST_F(WidgetTest, TextLabelsDrawGlyphsAtTheScreenScale) {
    GameObject& object = Element("Label", nullptr, {800.0f, 200.0f});
    auto& label = object.AddScript<UiText>();
    label.SetValue("Hello <color=#FF0000>red</color>");
    label.FontSize = 60.0f;
    // The size is asked for before anything is drawn, so it has to be measured on demand.
    const glm::vec2 size = label.PreferredSize();
    EXPECT_GT(size.x, 0.0f);
    EXPECT_GT(size.y, 0.0f);
    _ui->BuildDrawList();
    ASSERT_FALSE(_ui->GetDrawList().Quads().empty());
    bool red = false;
    for (const Quad2D& quad : _ui->GetDrawList().Quads()) {
        // The red test excludes white, whose green is high, so it holds only if the colour tag was
        // applied to some glyph.
        red = red || (quad.Color.r > 0.9f && quad.Color.g < 0.1f);
        // The box spans x 70 to 470. One pixel is allowed for glyphs that reach slightly past
        // their advance.
        EXPECT_GE(quad.Corners[0].x, 270.0f - 200.0f - 1.0f); // inside the label's box on screen
        EXPECT_LE(quad.Corners[2].x, 270.0f + 200.0f + 1.0f);
    }
    EXPECT_TRUE(red);
}

struct FixedProjection : IWorldToScreen {
    bool WorldToScreen(glm::vec3 world, glm::vec2& screen) const override {
        // Points with a negative z have no screen position. The output is left untouched then, so
        // a caller has to check the result before it reads it.
        if (world.z < 0.0f) {
            return false;
        }
        screen = {100.0f + world.x * 10.0f, 200.0f + world.y * 10.0f};
        return true;
    }
};

TEST_F(WidgetTest, WorldSpaceCanvasPlacesItsElementsAtTheirProjection) {
    FixedProjection projection;
    GameObject& worldRoot = GetScene().CreateObject("World");
    worldRoot.AddScript<RectTransform>();
    auto& worldCanvas = worldRoot.AddScript<Canvas>();
    worldCanvas.RenderMode = CanvasRenderMode::WorldSpace;
    worldCanvas.SetCamera(&projection);
    GameObject& bar = GetScene().CreateObject("Bar", &worldRoot.GetTransform());
    bar.AddScript<RectTransform>().SetSizeDelta({100.0f, 20.0f});
    bar.AddScript<UiImage>();
    // Projects to (100 + 30, 200 + 40) = (130, 240), the point the raycast uses.
    bar.GetTransform().SetPosition({3.0f, 4.0f, 1.0f});

    EXPECT_EQ(_ui->Raycast({130.0f, 240.0f}), &bar);
    const RectGeometry geometry = bar.GetScript<RectTransform>()->Geometry();
    EXPECT_EQ(geometry.Size, glm::vec2(100.0f, 20.0f));
    const auto corners = geometry.ScreenCorners();
    EXPECT_NEAR(corners[0].x, 130.0f - 25.0f, 1e-3f); // 100 units at the canvas scale of 0.5
    EXPECT_NEAR(corners[0].y, 240.0f - 5.0f, 1e-3f);

    // With x and y unchanged the screen point would be the same, so the failed projection alone
    // must hide the bar.
    bar.GetTransform().SetPosition({3.0f, 4.0f, -1.0f}); // behind the camera: not drawn, not hit
    EXPECT_EQ(_ui->Raycast({130.0f, 240.0f}), nullptr);
    _ui->BuildDrawList();
    EXPECT_TRUE(_ui->GetDrawList().Quads().empty());
}

// Runs without the fixture, so it resets the static screen settings itself at both ends.
TEST(ScreenTest, SimulatedDevicesByName) {
    Screen::Reset();
    EXPECT_EQ(Screen::Device(), "None");
    EXPECT_EQ(Screen::SafeArea().Max, glm::vec2(540.0f, 960.0f));
    EXPECT_TRUE(Screen::SetDevice("iPhoneX"));
    const Rect2D area = Screen::SafeArea();
    // The safe area is stored as fractions of the screen, so on 960 pixels it runs from about 40.2
    // to 908.0.
    EXPECT_NEAR(area.Min.y, 0.04187192f * 960.0f, 1e-3f);
    EXPECT_NEAR(area.Max.y, (0.04187192f + 0.9039409f) * 960.0f, 1e-3f);
    EXPECT_FALSE(Screen::SetDevice("Brick"));
    // An unknown name must leave the earlier device in place.
    EXPECT_EQ(Screen::Device(), "iPhoneX");
    EXPECT_NE(Screen::DeviceNameList().find("HuaweiP20"), std::string::npos);
    // A zero width is refused as a whole, and the old width of 540 remains.
    EXPECT_FALSE(Screen::SetSize(0, 100));
    EXPECT_EQ(Screen::Width(), 540);
    Screen::Reset();
}

} // namespace
} // namespace maskfire::test
