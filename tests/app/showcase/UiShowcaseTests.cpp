/*
 * Opens the UI showcase in a hidden 540 by 960 window, waits for the opening animation to end,
 * then checks the drawn colours and clicks the button through the engine's input. SetUp and
 * TearDown both reset the shared GameUI and TweenService, so no window or tween passes from one
 * test to the next. Window, Screen and the read frame share one size, which lets a rect's screen
 * position serve both as a pixel and as a pointer position.
 */
#include "app/showcase/UiShowcase.h"
#include "framework/ui/BaseWindow.h"
#include "framework/ui/GameUI.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiText.h"
#include "platform/window/Window.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace maskfire::test {
namespace {

// The showcase drawn into a hidden offscreen window of the game's portrait size.
class UiShowcaseTest : public EngineFixture {
protected:
    void SetUp() override {
        GameUI::ResetAll();
        TweenService::Instance().Reset();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        WindowSettings settings;
        settings.Width = 540;
        settings.Height = 960;
        settings.Visible = false;
        // Skipping in SetUp keeps the test body from running, but TearDown still runs, so it must
        // cope with a null renderer.
        if (!_window.Open(settings, error)) {
            GTEST_SKIP() << "no offscreen window: " << error;
        }
        _renderer = AttachRenderSystem(GetEngine(), _window, error);
        if (!_renderer) {
            GTEST_SKIP() << "no offscreen GL context: " << error;
        }
        Screen::SetSize(540, 960);
    }
    void TearDown() override {
        GameUI::ResetAll();
        TweenService::Instance().Reset();
        EngineFixture::TearDown();
        Screen::Reset();
    }
    // Runs one frame by hand with pointer events in it. The feed goes after BeginFrame and before
    // the engine's tick, so the events belong to the frame that handles them.
    void Frame(const std::function<void(Input&)>& feed) {
        Input& input = _engine->GetInput();
        input.BeginFrame();
        feed(input);
        _realtime += FRAME;
        _engine->Tick(FRAME, _realtime);
    }
    // Takes the middle of the local rect rather than its origin, because the two differ when the
    // pivot is off centre: a rect from (0, 0) to (100, 40) gives (50, 20), which is then mapped to
    // the screen.
    glm::vec2 CentreOf(const std::string& name) {
        GameObject* object = GetScene().Find(name);
        EXPECT_NE(object, nullptr) << name;
        const RectGeometry geometry = object->GetScript<RectTransform>()->Geometry();
        return geometry.ToScreenPoint((geometry.LocalRect().Min + geometry.LocalRect().Max) * 0.5f);
    }

    Window _window;
    RenderSystem* _renderer = nullptr;
};

TEST_F(UiShowcaseTest, WindowOpensOverTheSceneAndItsButtonAnswersARealClick) {
    BuildUiShowcase(GetEngine());
    BaseWindow* window = GetScene().Find("ShowcaseWindow")->GetScript<BaseWindow>();
    ASSERT_NE(window, nullptr);
    Tick(3);
    // Three frames in, the window must still be animating; after 40 more it must be open. The
    // pixels are read only then, as colours and places may still change before.
    EXPECT_EQ(window->ViewState(), BaseUIBehaviour::State::PlayingAnim);
    Tick(40);
    ASSERT_EQ(window->ViewState(), BaseUIBehaviour::State::Opened);

    Image frame;
    ASSERT_TRUE(_renderer->ReadPixels(frame));
    ASSERT_EQ(frame.Width, 540);
    // The panel covers the middle of the screen in its own colour, over the dimmed scene.
    const glm::u8vec4 panel = frame.At(270, 560);
    // 0.13 * 255 is about 33 and 0.24 * 255 about 61, so red may lie in 22 to 45 and blue in 50 to
    // 73.
    EXPECT_NEAR(panel.r, 0.13 * 255, 12);
    EXPECT_NEAR(panel.b, 0.24 * 255, 12);
    // The title's text: dark glyph pixels inside the orange title frame.
    const glm::vec2 title = CentreOf("Title");
    // The box scanned is 301 by 25 pixels, 7525 in all. Blended glyph edges may count as neither
    // dark nor orange, so the limits are lower bounds well under that total.
    int dark = 0;
    int orange = 0;
    for (int y = static_cast<int>(title.y) - 12; y <= static_cast<int>(title.y) + 12; ++y) {
        for (int x = static_cast<int>(title.x) - 150; x <= static_cast<int>(title.x) + 150; ++x) {
            const glm::u8vec4 p = frame.At(x, y);
            dark += p.r < 80 && p.g < 80 ? 1 : 0;
            orange += p.r > 200 && p.g > 120 && p.b < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 100);
    EXPECT_GT(orange, 1000);

    if (const char* path = std::getenv("MASKFIRE_UI_SHOWCASE_PNG")) {
        std::string error;
        EXPECT_TRUE(WritePng(path, frame, error)) << error;
    }

    GameObject* counterObject = nullptr;
    // The counter is looked up by its text, which also checks that it starts at zero. The object
    // is kept, since the text no longer matches after the click.
    for (const Transform* child : GetScene().Find("Window")->GetTransform().Children()) {
        const auto* text = child->Owner().GetScript<UiText>();
        if (text && text->Value() == "Clicks: 0") {
            counterObject = &child->Owner();
        }
    }
    ASSERT_NE(counterObject, nullptr);
    const glm::vec2 button = CentreOf("ClickMe");
    // Press and release go into separate frames at the same point, so the button sees the pointer
    // go down before it comes up.
    Frame([&](Input& input) { input.PressPointer(button); });
    Frame([&](Input& input) { input.ReleasePointer(button); });
    EXPECT_EQ(counterObject->GetScript<UiText>()->Value(), "Clicks: <color=#FFD23F>1</color>");
}

} // namespace
} // namespace maskfire::test
