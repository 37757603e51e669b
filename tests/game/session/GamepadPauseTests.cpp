/*
 * Presses the gamepad's start button frame by frame and watches the pause window and the clock's
 * time scale together. During a level one press opens the window and sets the scale to 0; the next
 * closes it and restores 1, so the button must still be handled while game time stands still.
 */
#include "framework/ui/GameUI.h"
#include "game/session/GamepadPause.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/MainGameWindow.h"
#include "game/ui/windows/PauseWindow.h"
#include "tests/game/support/GameFixture.h"

namespace maskfire::test {
namespace {

class GamepadPauseTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartGame());
        ASSERT_NE(Get<GamepadPause>(), nullptr) << "registered with the game's models";
        level = GameUI::Get<MainGameWindow>();
        pause = GameUI::Get<PauseWindow>();
        ASSERT_NE(level, nullptr);
        ASSERT_NE(pause, nullptr);
    }
    void PressStart() {
        PressGamepadButton(GamepadButton::Start);
        Tick();
    }
    MainGameWindow* level = nullptr;
    PauseWindow* pause = nullptr;
};

TEST_F(GamepadPauseTest, StartOpensThePauseDuringALevelAndResumesFromIt) {
    level->Open();
    Tick(30);
    Clock& clock = GetEngine().GetClock();
    ASSERT_FLOAT_EQ(clock.TimeScale(), 1.0f);

    PressStart();
    EXPECT_TRUE(pause->IsOpened());
    EXPECT_FLOAT_EQ(clock.TimeScale(), 0.0f);
    Tick(30);
    EXPECT_TRUE(pause->IsOpened()) << "a held-over press does not close it again";

    PressStart();
    EXPECT_FALSE(pause->IsOpened());
    EXPECT_FLOAT_EQ(clock.TimeScale(), 1.0f);
}

TEST_F(GamepadPauseTest, StartOutsideALevelDoesNothing) {
    // The started game already stands in its first level, so the level window is closed first to
    // get outside one.
    level->Close();
    Tick(30);
    PressStart();
    EXPECT_FALSE(pause->IsOpened());
    EXPECT_FLOAT_EQ(GetEngine().GetClock().TimeScale(), 1.0f);
}

} // namespace
} // namespace maskfire::test
