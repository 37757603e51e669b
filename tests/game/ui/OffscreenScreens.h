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
#include "tests/game/support/OffscreenView.h"
#include "tests/game/support/TextsFit.h"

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
        if (const std::string why = _view.Open(GetEngine(), DataDir().Path()); !why.empty()) {
            GTEST_SKIP() << why;
        }
        InitLocalization(std::get<0>(GetParam()));
        ASSERT_TRUE(Screen::SetDevice(std::get<1>(GetParam())));
        ASSERT_TRUE(StartGame());
    }
    void TearDown() override {
        GameFixture::TearDown();
        _view.Close();
    }
    std::string Name(const std::string& what) const {
        return what + "_" + std::get<0>(GetParam()) + "_" + std::get<1>(GetParam());
    }
    void Shoot(const std::string& name) {
        Tick();
        _view.Keep(name);
    }
    void ExpectTextsFit(const Script& root, const std::string& what) { ExpectEveryTextFits(root, what); }

    OffscreenView _view;
};

inline std::string SettingName(const ::testing::TestParamInfo<Setting>& info) {
    return std::get<0>(info.param) + "_" + std::get<1>(info.param);
}

} // namespace maskfire::test
