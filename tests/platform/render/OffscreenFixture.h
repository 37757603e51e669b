#pragma once

#include "platform/camera/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/Window.h"
#include "tests/support/EngineFixture.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace maskfire::test {

// An engine drawing into a hidden offscreen window, with a camera looking straight down from
// 10 m above the origin (screen right = +X, screen up = +Z). Skips when no GL context exists.
class OffscreenFixture : public EngineFixture {
protected:
    static constexpr int WIDTH = 180;
    static constexpr int HEIGHT = 320;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        WindowSettings settings;
        settings.Width = WIDTH;
        settings.Height = HEIGHT;
        settings.Visible = false;
        if (!_window.Open(settings, error)) {
            GTEST_SKIP() << "no offscreen window: " << error;
        }
        _renderer = AttachRenderSystem(GetEngine(), _window, error);
        if (!_renderer) {
            GTEST_SKIP() << "no offscreen GL context: " << error;
        }
        _renderer->Samples = 0; // exact colours at edges
        GameObject& cameraObject = GetScene().CreateObject("Camera");
        cameraObject.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
        cameraObject.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        _camera = &cameraObject.AddScript<Camera>();
        _camera->ClearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    }

    void TearDown() override {
        EngineFixture::TearDown();
        // The GL context goes with the engine's systems, before the window.
    }

    Image Frame() {
        Tick();
        Image image;
        EXPECT_TRUE(_renderer->ReadPixels(image));
        return image;
    }

    static glm::u8vec4 PixelAt(const Image& image, glm::vec2 screen) {
        return image.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    Window _window;
    RenderSystem* _renderer = nullptr;
    Camera* _camera = nullptr;
};

} // namespace maskfire::test
