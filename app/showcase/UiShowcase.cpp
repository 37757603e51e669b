/*
 * Builds a working window out of the interface framework over a small lit scene. Helpers create
 * the rects, labels and buttons, and the builder nests them under one canvas root: an overlay,
 * then a window with its back panel, frame and controls. Two callbacks carry the interaction: a
 * click updates the counter and pulses the button, and a slider change updates the readout and the
 * ring. The order matters at the end, where the window script, the animation template and the
 * window manager are added to a finished tree before the window is opened.
 */
#include "app/showcase/UiShowcase.h"

#include "app/showcase/UiShowcaseScene.h"

#include "framework/ui/BaseButton.h"
#include "framework/ui/BaseWindow.h"
#include "framework/ui/CloseWindowButton.h"
#include "framework/ui/GameUI.h"
#include "framework/ui/HUDOverlayContainer.h"
#include "framework/ui/ScaleGuiAnim.h"
#include "framework/ui/TextAutoSize.h"
#include "framework/ui/WindowBack.h"
#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"

#include <fmt/format.h>

#include <memory>
#include <string>

namespace maskfire {
namespace {

const glm::vec4 PANEL{0.13f, 0.16f, 0.24f, 0.97f};
const glm::vec4 ACCENT{0.98f, 0.62f, 0.18f, 1.0f};
const glm::vec4 GREEN{0.22f, 0.72f, 0.42f, 1.0f};
const glm::vec4 RED{0.86f, 0.27f, 0.25f, 1.0f};
const glm::vec4 TRACK{0.32f, 0.35f, 0.44f, 1.0f};

// Puts both anchors on the same point, so the size delta is the rect's whole size and the position
// is an offset from that point of the parent. The default point is the parent's centre.
RectTransform& Rect(GameObject& object, glm::vec2 size, glm::vec2 position = {0.0f, 0.0f},
                    glm::vec2 anchor = {0.5f, 0.5f}) {
    auto& rect = object.AddScript<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// Spreads the anchors over the whole parent with no extra size or offset, so the rect follows the
// parent's size. It overwrites what Rect set before, which is why callers pass Rect a zero size
// first.
void Stretch(RectTransform& rect) {
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
}

// With stretch on, the label fills its parent and rectSize and position have no effect; pass false
// to place it by those two. Wrapping is off, so the text stays on one line unless it contains
// breaks.
UiText& Label(Scene& scene, GameObject& parent, const std::string& text, float size, bool stretch = true,
              glm::vec2 rectSize = {600.0f, 80.0f}, glm::vec2 position = {0.0f, 0.0f}) {
    GameObject& object = scene.CreateObject("Label", &parent.GetTransform());
    RectTransform& rect = Rect(object, rectSize, position);
    if (stretch) {
        Stretch(rect);
    }
    auto& label = object.AddScript<UiText>();
    label.SetValue(text);
    label.FontSize = size;
    label.Wrap = false;
    return label;
}

// T is the framework's button script and has to offer SetImage and SetLabel. It is added after the
// image and the UiButton on the same object, then given the image and a label stretched over the
// button.
template <typename T>
T& MakeButton(Scene& scene, GameObject& parent, const std::string& name, glm::vec2 size, glm::vec2 position,
              glm::vec4 color, const std::string& text, glm::vec2 anchor = {0.5f, 0.5f}) {
    GameObject& object = scene.CreateObject(name, &parent.GetTransform());
    Rect(object, size, position, anchor);
    auto& image = object.AddScript<UiImage>();
    image.Color = color;
    object.AddScript<UiButton>();
    T& button = object.AddScript<T>();
    button.SetImage(&image);
    button.SetLabel(&Label(scene, object, text, 52.0f));
    return button;
}

} // namespace

void BuildUiShowcase(Engine& engine) {
    // Both systems are added only when missing, so an engine that already runs them does not get a
    // second one.
    if (!engine.GetSystem<TweenSystem>()) {
        engine.AddSystem(std::make_unique<TweenSystem>());
    }
    if (!engine.GetSystem<UiSystem>()) {
        engine.AddSystem(std::make_unique<UiSystem>());
    }
    Scene& scene = engine.GetScene();
    BuildUiShowcaseScene(scene);

    GameObject& root = scene.CreateObject("UiShowcase");
    Stretch(root.AddScript<RectTransform>());
    root.AddScript<Canvas>();

    GameObject& overlay = scene.CreateObject("Overlay", &root.GetTransform());
    Stretch(Rect(overlay, {0.0f, 0.0f}));
    overlay.AddScript<HUDOverlayContainer>();

    // The window: a dimmed back panel and the framed content, animated by the default scale
    // animation on its "Window" child.
    GameObject& windowObject = scene.CreateObject("ShowcaseWindow", &root.GetTransform());
    Stretch(Rect(windowObject, {0.0f, 0.0f}));
    windowObject.AddScript<CanvasGroup>();
    GameObject& back = scene.CreateObject("Back", &windowObject.GetTransform());
    Stretch(Rect(back, {0.0f, 0.0f}));
    back.AddScript<UiImage>().Color = {0.0f, 0.0f, 0.0f, 0.45f};
    back.AddScript<WindowBack>();

    // The name comes from BaseWindow's own constant, not from a literal, so the animated child is
    // still found if that name changes.
    GameObject& frame = scene.CreateObject(std::string(BaseWindow::INNER_WINDOW), &windowObject.GetTransform());
    Rect(frame, {880.0f, 1120.0f});
    frame.AddScript<UiImage>().Color = PANEL;

    GameObject& title = scene.CreateObject("Title", &frame.GetTransform());
    // Anchored to the middle of the frame's top edge, and y grows upwards, so -110 places the
    // title 110 units below that edge.
    RectTransform& titleRect = Rect(title, {300.0f, 100.0f}, {0.0f, -110.0f}, {0.5f, 1.0f});
    title.AddScript<UiImage>().Color = ACCENT;
    UiText& titleLabel = Label(scene, title, "", 60.0f);
    titleLabel.Color = {0.1f, 0.1f, 0.14f, 1.0f};
    auto& fit = title.AddScript<TextAutoSize>();
    // Setup hands over the label and the rect to resize before SetText supplies the text, which is
    // why the label was created empty.
    fit.Setup(&titleLabel, &titleRect, {80.0f, 40.0f}, {320.0f, 0.0f}, {800.0f, 0.0f});
    fit.SetText("Interface showcase");

    MakeButton<CloseWindowButton>(scene, frame, "Close", {110.0f, 110.0f}, {-75.0f, -75.0f}, RED, "X", {1.0f, 1.0f});

    UiText& counter = Label(scene, frame, "Clicks: 0", 48.0f, false, {700.0f, 70.0f}, {0.0f, 130.0f});
    auto& clickMe =
        MakeButton<BaseButton>(scene, frame, "ClickMe", {480.0f, 150.0f}, {0.0f, 270.0f}, GREEN, "Click me");
    // The count lives on the heap because the callback runs long after this function has returned.
    // The counter and the button are captured by reference, so both must stay in the scene for as
    // long as the callback can fire.
    auto clicks = std::make_shared<int>(0);
    clickMe.SetCallback([clicks, &counter, &clickMe] {
        ++*clicks;
        counter.SetValue(fmt::format("Clicks: <color=#FFD23F>{}</color>", *clicks));
        TweenService& tweens = TweenService::Instance();
        Transform& t = clickMe.Owner()->GetTransform();
        // A click during a pulse ends that pulse and puts the scale back to 1, so quick clicks
        // restart the effect instead of growing from a half-scaled button. Kill finds the old
        // sequence by the transform's address, which SetTarget below gives it.
        tweens.Kill(&t, false);
        t.SetLocalScale(glm::vec3(1.0f));
        // Grows to 1.12 in 0.08 s and shrinks back in 0.12 s, 0.2 s in all. Being unscaled, the
        // pulse does not slow down with game time.
        SequenceHandle pulse = tweens.Sequence();
        pulse.Append(tweens.Scale(t, glm::vec3(1.12f), 0.08f).SetEase(Ease::OutQuad))
            .Append(tweens.Scale(t, glm::vec3(1.0f), 0.12f).SetEase(Ease::InQuad))
            .SetUnscaled(true)
            .SetTarget(&t);
    });

    // A slider driving a radial fill and its readout.
    GameObject& sliderObject = scene.CreateObject("Slider", &frame.GetTransform());
    Rect(sliderObject, {640.0f, 44.0f}, {0.0f, -60.0f});
    sliderObject.AddScript<UiImage>().Color = TRACK;
    GameObject& fillArea = scene.CreateObject("FillArea", &sliderObject.GetTransform());
    Stretch(Rect(fillArea, {0.0f, 0.0f}));
    GameObject& fill = scene.CreateObject("Fill", &fillArea.GetTransform());
    Stretch(Rect(fill, {0.0f, 0.0f}));
    fill.AddScript<UiImage>().Color = ACCENT;
    GameObject& handle = scene.CreateObject("Handle", &fillArea.GetTransform());
    Rect(handle, {56.0f, 0.0f}).SetSizeDelta({56.0f, 36.0f});
    handle.AddScript<UiImage>().Color = glm::vec4(1.0f);
    auto& slider = sliderObject.AddScript<UiSlider>();
    // The slider script sits on the track and is told which two rects to drive, both of them
    // inside FillArea.
    slider.FillRect = fill.GetScript<RectTransform>();
    slider.HandleRect = handle.GetScript<RectTransform>();

    UiText& volume = Label(scene, frame, "Volume 50%", 44.0f, false, {700.0f, 70.0f}, {0.0f, -140.0f});
    GameObject& ringBack = scene.CreateObject("RingBack", &frame.GetTransform());
    Rect(ringBack, {240.0f, 240.0f}, {0.0f, -350.0f});
    ringBack.AddScript<UiImage>().Color = TRACK;
    GameObject& ring = scene.CreateObject("Ring", &ringBack.GetTransform());
    Stretch(Rect(ring, {0.0f, 0.0f}));
    auto& ringImage = ring.AddScript<UiImage>();
    ringImage.Type = ImageType::Filled;
    ringImage.Method = FillMethod::Radial360;
    ringImage.Origin = FillOrigin::Top;
    ringImage.Color = ACCENT;
    // Adding 0.5 before the cast rounds to the nearest percent: 0.426 gives 43.1 and shows 43,
    // where the cast alone would show 42. The label and ring are captured by reference and must
    // live as long as the slider can report changes.
    slider.OnValueChanged.AddListener([&volume, &ringImage](float value) {
        volume.SetValue(fmt::format("Volume {}%", static_cast<int>(value * 100.0f + 0.5f)));
        ringImage.SetFillAmount(value);
    });
    // Set after the listener is added, so the change also reaches the ring, whose fill amount is
    // set nowhere else here.
    slider.SetValue(0.5f);

    windowObject.AddScript<BaseWindow>();

    // The window manager: default animation template, then finds the tree.
    auto& setup = root.AddScript<ScaleGuiAnim>();
    setup.DurationShow = 0.35f;
    setup.DurationHide = 0.15f;
    setup.CurveShow = Ease::OutBack;
    root.AddScript<GameUI>();
    // Runs once the window tree is complete and the manager script is on the root; opening the
    // window comes after it, so that the animation template is already in place.
    GameUI::Init();
    if (auto* window = windowObject.GetScript<BaseWindow>()) {
        window->Open();
    }
}

} // namespace maskfire
