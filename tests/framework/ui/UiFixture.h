/*
 * Gives interface tests a 1080 x 1920 screen, a canvas and builders for the objects placed on it.
 * SetUp clears the static state that outlives a single test, then adds the tween and interface
 * systems to the engine and creates the canvas. Element is the base of the other builders: Button
 * and Window add their parts to the object it makes, and Manager adds the window manager once the
 * tree stands. Frame and Click then feed pointer input through the engine.
 */
#pragma once

#include "framework/tools/TemplateRegistry.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/BaseWindow.h"
#include "framework/ui/GameUI.h"
#include "framework/ui/HUDOverlayContainer.h"
#include "framework/ui/ScaleGuiAnim.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "tests/support/EngineFixture.h"

#include <functional>
#include <memory>
#include <string>

namespace maskfire::test {

// An engine with the tween and interface systems, a canvas, and clean interface statics.
class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        GameUI::ResetAll();
        TweenService::Instance().Reset();
        TemplateRegistry::Reset();
        Screen::Reset();
        Screen::SetSize(1080, 1920);
        GetEngine().AddSystem(std::make_unique<TweenSystem>());
        _ui = &GetEngine().AddSystem(std::make_unique<UiSystem>());
        _canvas = &GetScene().CreateObject("Canvas");
        _canvas->AddScript<RectTransform>();
        _canvas->AddScript<Canvas>();
    }
    // Windows and tweens are reset while the engine still exists. The draw list and the screen are
    // static, so they are cleared separately for the next test.
    void TearDown() override {
        GameUI::ResetAll();
        TweenService::Instance().Reset();
        EngineFixture::TearDown();
        UiSystem::GetDrawList().Clear();
        Screen::Reset();
        // A test's measurer may hold a pointer to its fixture, as a lambda capturing `this` does,
        // so it must not outlive the test.
        UiText::SetMeasurerForTests({});
    }

    // A rectangle of `size` centred at `position` (from the parent's centre).
    GameObject& Element(const std::string& name, GameObject* parent = nullptr, glm::vec2 size = {200.0f, 100.0f},
                        glm::vec2 position = {0.0f, 0.0f}) {
        // Without a parent the object goes under the canvas, so SetUp must have run first.
        GameObject& object = GetScene().CreateObject(name, &(parent ? parent : _canvas)->GetTransform());
        auto& rect = object.AddScript<RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return object;
    }

    // A button with an image and a clickable control.
    template <typename T = BaseButton>
    T& Button(const std::string& name, GameObject* parent = nullptr, glm::vec2 size = {200.0f, 100.0f},
              glm::vec2 position = {0.0f, 0.0f}) {
        GameObject& object = Element(name, parent, size, position);
        auto& image = object.AddScript<UiImage>();
        object.AddScript<UiButton>();
        // T is added after the image and the control, so both are already on the object when it
        // arrives. T must offer SetImage.
        T& button = object.AddScript<T>();
        button.SetImage(&image);
        return button;
    }

    // A window with an input group, optionally with an inner "Window" frame.
    template <typename T = BaseWindow>
    T& Window(const std::string& name, bool inner, GameObject* parent = nullptr) {
        GameObject& object = Element(name, parent, {0.0f, 0.0f});
        auto& rect = *object.GetScript<RectTransform>();
        // Anchored to all four corners with a zero size, the window covers its parent exactly.
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        object.AddScript<CanvasGroup>();
        if (inner) {
            Element(std::string(BaseWindow::INNER_WINDOW), &object, {600.0f, 400.0f}).AddScript<UiImage>();
        }
        return object.AddScript<T>();
    }

    // The window manager with a scale template and an overlay; call after building the tree.
    GameUI& Manager(float showDuration = 0.3f, float hideDuration = 0.1f) {
        // The overlay is made just once, and a test may set its own in `_overlay` beforehand. The
        // scale template is also in place before the manager is added.
        if (!_overlay) {
            _overlay = &Window<HUDOverlayContainer>("Overlay", false);
        }
        auto& setup = _canvas->AddScript<ScaleGuiAnim>();
        setup.DurationShow = showDuration;
        setup.DurationHide = hideDuration;
        setup.SetScales(0.5f, 0.7f);
        return _canvas->AddScript<GameUI>();
    }

    // One frame with the given input fed after the frame began.
    void Frame(const std::function<void(Input&)>& feed, float deltaTime = FRAME) {
        Input& input = _engine->GetInput();
        input.BeginFrame();
        feed(input);
        _realtime += deltaTime;
        _engine->Tick(deltaTime, _realtime);
    }
    void Click(glm::vec2 screen) {
        // Press and release need a frame each, so that the systems see the pointer down before it
        // goes up again.
        Frame([&](Input& input) { input.PressPointer(screen); });
        Frame([&](Input& input) { input.ReleasePointer(screen); });
    }

    // These point to objects held by the engine and its scene and are not owned here. `_overlay`
    // stays null until Manager runs or a test sets it.
    UiSystem* _ui = nullptr;
    GameObject* _canvas = nullptr;
    HUDOverlayContainer* _overlay = nullptr;
};

} // namespace maskfire::test
