/*
 * Drives an on-screen joystick with fed pointer input and checks the quads it draws. SetUp puts
 * the stick and its panel on one stretched object, then adds the window manager and initialises
 * it. Each test initialises and opens the panel itself. Frame then feeds input, ticks the engine
 * and updates the windows, and Drawn rebuilds the draw list so that the result can be read.
 */
#include "framework/ui/JoystickPanel.h"
#include "platform/ui/UiJoystick.h"
#include "tests/framework/ui/UiFixture.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <vector>

namespace maskfire::test {
namespace {

// A full-screen joystick panel under a 1080 x 1920 screen (canvas scale 1).
class JoystickPanelTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject& object = Element("Joystick", nullptr, {0.0f, 0.0f});
        object.GetScript<RectTransform>()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        _stick = &object.AddScript<UiJoystick>();
        _panel = &object.AddScript<JoystickPanel>();
        _canvas->AddScript<GameUI>();
        GameUI::Init();
    }
    // Hides the base fixture's Frame, because the windows need their own update after the engine's
    // tick. Input goes in between BeginFrame and Tick, so it belongs to the frame being run.
    void Frame(const std::function<void(Input&)>& feed) {
        Input& input = GetEngine().GetInput();
        input.BeginFrame();
        feed(input);
        _realtime += FRAME;
        GetEngine().Tick(FRAME, _realtime);
        GameUI::UpdateAll(FRAME);
    }
    // The quads of the stick drawn this frame: ring first, then knob.
    std::vector<Quad2D> Drawn() {
        _ui->BuildDrawList();
        return UiSystem::GetDrawList().Quads();
    }
    // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre.
    static glm::vec2 Center(const Quad2D& quad) { return (quad.Corners[0] + quad.Corners[2]) * 0.5f; }

    UiJoystick* _stick = nullptr;
    JoystickPanel* _panel = nullptr;
};

TEST_F(JoystickPanelTest, TheWindowManagerFindsItAndItShowsOnlyWhileTheFingerSteers) {
    EXPECT_EQ(GameUI::Get<JoystickPanel>(), _panel);
    _panel->Init();
    EXPECT_EQ(_panel->Stick(), _stick) << "found on its own object";
    _panel->Open();

    Frame([](Input& input) { input.PressPointer({300.0f, 400.0f}); });
    std::vector<Quad2D> quads = Drawn();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(Center(quads[0]), glm::vec2(300.0f, 400.0f)) << "the ring where the finger went down";
    EXPECT_EQ(Center(quads[1]), glm::vec2(300.0f, 400.0f));
    EXPECT_NEAR(quads[0].Corners[2].x - quads[0].Corners[0].x, 2.0f * _stick->Radius, 1e-3f);

    Frame([](Input& input) { input.MovePointer({350.0f, 400.0f}); });
    quads = Drawn();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(Center(quads[1]), glm::vec2(350.0f, 400.0f)) << "the knob follows inside the ring";
    EXPECT_EQ(Center(quads[0]), glm::vec2(300.0f, 400.0f));

    // The finger is now 1000 pixels from the ring's centre, so the knob must stop at Radius, on
    // the finger's side.
    Frame([](Input& input) { input.MovePointer({300.0f, 1400.0f}); });
    quads = Drawn();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR(glm::distance(Center(quads[1]), Center(quads[0])), _stick->Radius, 1e-3f) << "and stops at its edge";
    EXPECT_GT(Center(quads[1]).y, 400.0f);

    Frame([](Input& input) { input.ReleasePointer({300.0f, 1400.0f}); });
    EXPECT_TRUE(Drawn().empty()) << "gone when the finger lifts";
    EXPECT_FALSE(_stick->IsShown());
}

TEST_F(JoystickPanelTest, ItNeverTakesThePointerAndAClosedPanelShowsNothing) {
    GameObject& button = Element("Button", nullptr, {400.0f, 400.0f});
    button.AddScript<UiImage>();
    button.GetTransform().SetSiblingIndex(0); // under the full-screen panel
    _panel->Init();
    _panel->Open();
    Frame([](Input& input) { input.PressPointer({540.0f, 960.0f}); });
    EXPECT_TRUE(_stick->IsShown());
    EXPECT_EQ(_ui->Raycast({540.0f, 960.0f}), &button) << "presses go through to what is under it";
    // The single hit shows that the panel is absent from the list altogether, not merely sorted
    // behind the button.
    std::vector<GameObject*> hits;
    _ui->RaycastAll({540.0f, 960.0f}, hits);
    EXPECT_EQ(hits, std::vector<GameObject*>{&button});

    _panel->Close();
    EXPECT_FALSE(_stick->IsShown()) << "closing forgets the press";
    // Neither the finger still held from before nor a new press may bring the stick back once the
    // panel is closed.
    Frame([](Input& input) { input.MovePointer({600.0f, 960.0f}); });
    Frame([](Input& input) { input.PressPointer({600.0f, 960.0f}); });
    EXPECT_FALSE(_stick->IsShown());
}

} // namespace
} // namespace maskfire::test
