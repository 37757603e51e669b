/*
 * Starts the game, requests the joystick panel and checks that its stick appears where the pointer
 * goes down, follows the drag and hides on release.
 */
#include "framework/ui/GameUI.h"
#include "framework/ui/JoystickPanel.h"
#include "platform/ui/UiJoystick.h"
#include "tests/game/support/GameFixture.h"

#include <gtest/gtest.h>

namespace maskfire::test {
namespace {

class JoystickTemplateTest : public GameFixture {};

TEST_F(JoystickTemplateTest, TheGameMakesTheJoystickPanelOnRequestAndItFollowsADrag) {
    ASSERT_TRUE(StartGame());
    JoystickPanel* panel = GameUI::Get<JoystickPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(GameUI::Get<JoystickPanel>(), panel) << "made once";
    EXPECT_TRUE(panel->IsClosed()) << "initialized, and hidden until opened";
    ASSERT_NE(panel->Stick(), nullptr);
    EXPECT_EQ(panel->Owner()->GetTransform().Parent(), GameUI::Root());

    panel->Open();
    // The stick is centred on the point of the press, not on a fixed place. Each pointer change is
    // followed by a Tick so that the panel can pick it up.
    PressPointer({500.0f, 600.0f});
    Tick();
    EXPECT_TRUE(panel->Stick()->IsShown());
    EXPECT_EQ(panel->Stick()->Center(), glm::vec2(500.0f, 600.0f));
    MovePointer({520.0f, 700.0f});
    Tick();
    EXPECT_EQ(panel->Stick()->Pointer(), glm::vec2(520.0f, 700.0f));
    ReleasePointer({520.0f, 700.0f});
    Tick();
    EXPECT_FALSE(panel->Stick()->IsShown());
}

} // namespace
} // namespace maskfire::test
