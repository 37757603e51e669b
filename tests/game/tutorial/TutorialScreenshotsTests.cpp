/*
 * Plays both tutorials with a real renderer and checks the pictures as well as the state. The
 * fixture opens the offscreen view on the engine first and then starts the game as a first-time
 * player; Shoot steps a frame and keeps it, and the pixel helpers read that kept picture. The test
 * goes through the shooting hint in three languages, wins the level, and follows the walk-through
 * step by step, looking for the finger's colour around the button that is allowed at the time.
 */
#include "framework/localization/Language.h"
#include "framework/localization/Localization.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/GameUI.h"
#include "game/model/items/ItemData.h"
#include "game/model/items/ItemsModel.h"
#include "game/session/GameModel.h"
#include "game/tutorial/CustomTutorialFingerAnchor.h"
#include "game/tutorial/TutorialFinger.h"
#include "game/tutorial/TutorialModel.h"
#include "game/tutorial/TutorialStepsBase.h"
#include "game/tutorial/TutorialWindow.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/windows/WinWindow.h"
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

// Every tutorial step drawn by the real renderer into an offscreen window. The pictures go to
// $MASKFIRE_SCREENSHOT_DIR when it is set.
class TutorialScreenshotsTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Opened before the game starts, because it also sets the screen size the scene is laid
        // out for. A skip here ends SetUp, and the test body does not run.
        if (const std::string why = _view.Open(GetEngine(), DataDir().Path()); !why.empty()) {
            GTEST_SKIP() << why;
        }
        ASSERT_TRUE(StartGameWithTutorials());
        tutorial = Get<TutorialModel>();
        window = GameUI::Get<TutorialWindow>();
        hud = GameUI::Get<HUD>();
        ASSERT_TRUE(tutorial && window && hud);
    }
    void TearDown() override {
        // The engine holds the renderer that draws into the window, so it goes before the window
        // closes.
        GameFixture::TearDown();
        _view.Close();
    }
    void Shoot(const std::string& name) {
        Tick();
        _view.Keep(name);
    }
    // Picture pixels per screen unit. It is meaningful only after Shoot has kept a picture.
    float Scale() const { return static_cast<float>(_view.Picture().Width) / Screen::Size().x; }
    glm::u8vec4 PixelAt(RectTransform& rect, glm::vec2 fraction) const {
        const RectGeometry geometry = rect.Geometry();
        const Rect2D local = geometry.LocalRect();
        // `fraction` runs from 0 to 1 across the element's own rectangle, so {0.05, 0.5} is a
        // point just inside one side, halfway up. Converting it through the geometry keeps it
        // right for scaled or turned elements.
        const glm::vec2 point = geometry.ToScreenPoint(local.Min + (local.Max - local.Min) * fraction);
        return _view.Picture().At(static_cast<int>(point.x * Scale()), static_cast<int>(point.y * Scale()));
    }
    // Pixels of the finger's skin within `half` pixels of the element's middle.
    int SkinAround(RectTransform& rect, int half) const {
        const auto corners = rect.Geometry().ScreenCorners();
        const glm::vec2 middle = (corners[0] + corners[2]) * 0.5f * Scale();
        int count = 0;
        for (int y = static_cast<int>(middle.y) - half; y < static_cast<int>(middle.y) + half; ++y) {
            for (int x = static_cast<int>(middle.x) - half; x < static_cast<int>(middle.x) + half; ++x) {
                // The square is 2 * `half` pixels wide and may hang over the picture's edge when
                // the element is near it.
                if (x < 0 || y < 0 || x >= _view.Picture().Width || y >= _view.Picture().Height) {
                    continue;
                }
                const glm::u8vec4 p = _view.Picture().At(x, y);
                // Each channel may be up to 15 off, so green counts from 194 to 224. The slack
                // lets slightly blended pixels in.
                count += std::abs(p.r - 255) < 16 && std::abs(p.g - 209) < 16 && std::abs(p.b - 168) < 16 ? 1 : 0;
            }
        }
        return count;
    }

    TutorialModel* tutorial = nullptr;
    TutorialWindow* window = nullptr;
    HUD* hud = nullptr;
    test::OffscreenView _view;
};

TEST_F(TutorialScreenshotsTest, TheShootingHintAndEachWalkThroughStepPointAtTheirButton) {
    const TutorialWindow::Parts& parts = window->GetParts();
    ASSERT_TRUE(tutorial->IsActive());
    for (const char* language : {"en", "ru", "de"}) {
        SCOPED_TRACE(language);
        Localization::ApplyLanguage(*ParseLanguage(language));
        window->ShowShotTutor(); // typed again in the new language
        // 2.5 seconds, for the hint to type itself out and the finger to get going.
        Tick(150);
        Shoot(std::string("tutorial-shot-") + language);
        const RectTransform& hint = *parts.ShotText->Owner()->GetScript<RectTransform>();
        EXPECT_LE(parts.ShotText->PreferredSize(hint.RectSize().x).y, hint.RectSize().y) << "the hint fits";
        const glm::u8vec4 next = PixelAt(*parts.Continue->GetRectTransform(), {0.05f, 0.5f});
        EXPECT_GT(next.g, next.r + 60);                                        // the green Continue over the dimming
        EXPECT_GT(SkinAround(*parts.SwipeArea->GetRectTransform(), 200), 200); // the swiping finger
    }
    Localization::ApplyLanguage(*ParseLanguage("en"));
    // A step cannot be finished in the frame it started in.
    Tick();
    parts.Continue->SimulateClick();
    ASSERT_FALSE(tutorial->IsActive());

    // The first level won with a weapon picked up: the walk-through on the second level's menu.
    GameModel* game = Get<GameModel>();
    Get<ItemsModel>()->Add(ItemClass::Weapon, ItemType::Shotgun);
    WinWindow* result = GameUI::Get<WinWindow>();
    game->CompleteLevel(true);
    // Waits up to 15 seconds for the result's button to show; the half second after the loop lets
    // the window settle.
    for (int frame = 0; frame < 900 && !result->GetParts().NextButton->Owner()->ActiveInHierarchy(); ++frame) {
        Tick();
    }
    Tick(30);
    result->GetParts().NextButton->SimulateClick();
    ASSERT_TRUE(tutorial->IsActive());
    for (int step = 0; step < 5 && tutorial->IsActive(); ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(tutorial->Steps()->CurrentStepIndex(), step);
        // Read before the click, since clicking moves the tutorial on and changes this static
        // pointer.
        BaseButton* pointed = BaseButton::AllowedTutorialButton;
        ASSERT_NE(pointed, nullptr);
        Tick(100); // the window opening, the finger's wait and its glide
        Shoot("tutorial-step-" + std::to_string(step));
        // More than 150 of the 10000 pixels in the 100 by 100 square must match.
        EXPECT_GT(SkinAround(*pointed->GetRectTransform(), 50), 150) << "the finger on its button";
        if (pointed != hud->GetParts().PlayButton) {
            // The play button is the last to be pointed at, so until then next to no skin colour
            // may show there. This catches a finger drawn in the wrong place.
            EXPECT_LT(SkinAround(*hud->GetParts().PlayButton->GetRectTransform(), 50), 20);
        }
        EXPECT_TRUE(parts.TipPanel->ActiveInHierarchy());
        EXPECT_EQ(parts.TipText->MaxVisibleCharacters, -1) << "typed out";
        EXPECT_EQ(parts.TipText->Value(), Localization::Localized("tutorial_1_" + std::to_string(step)));
        pointed->SimulateClick();
    }
    EXPECT_FALSE(tutorial->IsActive());
}

} // namespace
} // namespace maskfire
