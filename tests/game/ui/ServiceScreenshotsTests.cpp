#include "framework/localization/Localization.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/CloseWindowButton.h"
#include "framework/ui/GameUI.h"
#include "game/ui/messages/MessageContainer.h"
#include "game/ui/messages/MessageUI.h"
#include "game/ui/windows/RateGameWindow.h"
#include "game/ui/windows/SettingsWindow.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiText.h"
#include "platform/window/Window.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/OffscreenView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace maskfire {
namespace {

// The settings, the rating window and a toast drawn by the real renderer into an offscreen
// window, in each language. The pictures go to $MASKFIRE_SCREENSHOT_DIR when it is set.
class ServiceScreenshotsTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (const std::string why = _view.Open(GetEngine(), DataDir().Path()); !why.empty()) {
            GTEST_SKIP() << why;
        }
        ASSERT_TRUE(StartGame());
    }
    void TearDown() override {
        GameFixture::TearDown();
        _view.Close();
    }
    // Draws a frame and keeps it as `name`.png.
    const Image& Shoot(const std::string& name) {
        Tick();
        return _view.Keep(name);
    }
    // The pixel at `fraction` (0..1 on each axis) of the element's rectangle.
    glm::u8vec4 PixelAt(RectTransform& rect, glm::vec2 fraction) {
        const RectGeometry geometry = rect.Geometry();
        const Rect2D local = geometry.LocalRect();
        const glm::vec2 point = geometry.ToScreenPoint(local.Min + (local.Max - local.Min) * fraction);
        const float scale = static_cast<float>(_view.Picture().Width) / Screen::Size().x;
        return _view.Picture().At(static_cast<int>(point.x * scale), static_cast<int>(point.y * scale));
    }
    static RectTransform& RectOf(const Script& script) { return *script.Owner()->GetScript<RectTransform>(); }

    test::OffscreenView _view;
};

TEST_F(ServiceScreenshotsTest, SettingsRatingAndAToastInEveryLanguage) {
    SettingsWindow* settings = GameUI::Get<SettingsWindow>();
    RateGameWindow* rate = GameUI::Get<RateGameWindow>();
    MessageContainer* messages = GameUI::Get<MessageContainer>();
    ASSERT_TRUE(settings && rate && messages);
    for (const char* language : {"en", "ru", "de"}) {
        SCOPED_TRACE(language);
        Localization::ApplyLanguage(*ParseLanguage(language));

        settings->Open();
        settings->GetParts().VibrationButton->SimulateClick(); // one switch off
        Tick(40);
        Shoot(std::string("settings-") + language);
        // The blue title banner is drawn.
        const glm::u8vec4 banner = PixelAt(RectOf(*settings->GetParts().Title), {0.03f, 0.5f});
        EXPECT_GT(banner.b, banner.r + 60);
        settings->GetParts().VibrationButton->SimulateClick();

        settings->GetParts().RateButton->SimulateClick();
        Tick(40);
        rate->GetParts().Stars[2]->SimulateClick(); // three lit, two grey
        Shoot(std::string("rate-") + language);
        const glm::u8vec4 lit = PixelAt(RectOf(*rate->GetParts().Stars[0]), {0.5f, 0.5f});
        const glm::u8vec4 grey = PixelAt(RectOf(*rate->GetParts().Stars[4]), {0.5f, 0.5f});
        EXPECT_GT(lit.r, lit.b + 60);                       // a golden star
        EXPECT_LT(std::abs(int{grey.r} - int{grey.b}), 40); // a grey one
        rate->CloseButton->SimulateClick();
        settings->CloseButton->SimulateClick();
        Tick(40);

        messages->Show(Localization::Localized("not enough cash."));
        Tick(40);
        Shoot(std::string("toast-") + language);
        ASSERT_FALSE(messages->Messages().empty());
        const MessageUI& toast = *messages->Messages().back();
        const glm::u8vec4 back = PixelAt(RectOf(toast), {0.05f, 0.5f});
        EXPECT_LT(back.r + back.g + back.b, 90); // the dark strip behind the text
        Tick(200);                               // gone before the next language
    }
}

} // namespace
} // namespace maskfire
