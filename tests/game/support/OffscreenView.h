#pragma once

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Screen.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace maskfire::test {

// The real renderer drawing a game test's engine into an offscreen window. Kept pictures go to
// $MASKFIRE_SCREENSHOT_DIR when it is set, else to the folder given at Open.
class OffscreenView {
public:
    // Empty when the window and the renderer are up, else why not (the test then skips).
    std::string Open(Engine& engine, const std::filesystem::path& fallbackDir) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        WindowSettings settings;
        settings.Visible = false;
        if (!_window.Open(settings, error)) {
            return "no offscreen window: " + error;
        }
        _renderer = AttachRenderSystem(engine, _window, error);
        if (!_renderer) {
            return "no offscreen GL context: " + error;
        }
        Screen::SetSize(settings.Width, settings.Height);
        const char* dir = std::getenv("MASKFIRE_SCREENSHOT_DIR");
        _out = dir ? std::filesystem::path(dir) : fallbackDir;
        return {};
    }
    void Close() { _window.Close(); }

    // Reads the frame drawn last and keeps it as `name`.png.
    const Image& Keep(const std::string& name) {
        EXPECT_TRUE(_renderer->ReadPixels(_image));
        std::string error;
        EXPECT_TRUE(WritePng(_out / (name + ".png"), _image, error)) << error;
        return _image;
    }
    const Image& Picture() const { return _image; }

private:
    Window _window;
    RenderSystem* _renderer = nullptr;
    Image _image;
    std::filesystem::path _out;
};

} // namespace maskfire::test
