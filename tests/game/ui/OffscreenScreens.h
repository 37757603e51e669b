#pragma once

#include "game/content/GameAssets.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiText.h"
#include "platform/window/Window.h"
#include "tests/game/support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace maskfire::test {

using Setting = std::tuple<std::string, std::string>; // language, device

// The game drawn by the real renderer offscreen, in every language on the full screen and on
// the phone with the narrowest safe area. Shoot keeps a picture in $MASKFIRE_SCREENSHOT_DIR when it
// is set; ExpectTextsFit checks that every shown text fits its box and the screen.
class OffscreenScreensTest : public GameFixture, public ::testing::WithParamInterface<Setting> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        WindowSettings settings;
        settings.Visible = false;
        if (!_window.Open(settings, error)) {
            GTEST_SKIP() << "no offscreen window: " << error;
        }
        _renderer = AttachRenderSystem(GetEngine(), _window, error);
        if (!_renderer) {
            GTEST_SKIP() << "no offscreen GL context: " << error;
        }
        Screen::SetSize(settings.Width, settings.Height);
        InitLocalization(std::get<0>(GetParam()));
        ASSERT_TRUE(Screen::SetDevice(std::get<1>(GetParam())));
        ASSERT_TRUE(StartGame());
        const char* dir = std::getenv("MASKFIRE_SCREENSHOT_DIR");
        _out = dir ? std::filesystem::path(dir) : DataDir().Path();
    }
    void TearDown() override {
        GameFixture::TearDown();
        _window.Close();
    }
    std::string Name(const std::string& what) const {
        return what + "_" + std::get<0>(GetParam()) + "_" + std::get<1>(GetParam());
    }
    void Shoot(const std::string& name) {
        Tick();
        Image image;
        ASSERT_TRUE(_renderer->ReadPixels(image));
        std::string error;
        EXPECT_TRUE(WritePng(_out / (name + ".png"), image, error)) << error;
    }
    void ExpectTextsFit(const Script& root, const std::string& what) {
        std::vector<UiText*> texts;
        root.Owner()->GetScriptsInChildren(texts);
        const glm::vec2 screen = Screen::Size();
        for (const UiText* text : texts) {
            if (text->Value().empty() || !text->Owner()->ActiveInHierarchy()) {
                continue;
            }
            const RectTransform* rect = text->Owner()->GetScript<RectTransform>();
            ASSERT_NE(rect, nullptr);
            const glm::vec2 box = rect->RectSize();
            const glm::vec2 needed = text->PreferredSize(text->Wrap ? box.x : 0.0f);
            const std::string where = what + " \"" + text->Value() + "\" (" + text->Owner()->Name() + ")";
            EXPECT_LE(needed.x, box.x + 1.0f) << where << " is too wide";
            EXPECT_LE(needed.y, box.y + 1.0f) << where << " is too tall";
            for (const glm::vec2 corner : rect->Geometry().ScreenCorners()) {
                EXPECT_GE(corner.x, -0.5f) << where << " leaves the screen";
                EXPECT_LE(corner.x, screen.x + 0.5f) << where << " leaves the screen";
                EXPECT_GE(corner.y, -0.5f) << where << " leaves the screen";
                EXPECT_LE(corner.y, screen.y + 0.5f) << where << " leaves the screen";
            }
        }
    }
    void Tap(const Script& target) {
        const auto corners = target.Owner()->GetScript<RectTransform>()->Geometry().ScreenCorners();
        const glm::vec2 middle = (corners[0] + corners[2]) * 0.5f;
        PressPointer(middle);
        Tick();
        ReleasePointer(middle);
        Tick();
    }

    Window _window;
    RenderSystem* _renderer = nullptr;
    std::filesystem::path _out;
};

inline std::string SettingName(const ::testing::TestParamInfo<Setting>& info) {
    return std::get<0>(info.param) + "_" + std::get<1>(info.param);
}

} // namespace maskfire::test
