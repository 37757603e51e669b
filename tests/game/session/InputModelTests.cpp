#include "game/session/GameModel.h"
#include "game/session/InputModel.h"
#include "tests/game/support/GameFixture.h"

namespace maskfire {
namespace {

class InputModelTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartGame());
        _input = Get<InputModel>();
        ASSERT_NE(_input, nullptr);
        _input->WriteState(InputState::Play);
    }
    InputModel* _input = nullptr;
};

TEST_F(InputModelTest, DragSteersBackTowardWhereThePressBegan) {
    PressPointer({300.0f, 400.0f});
    Tick();
    EXPECT_TRUE(_input->Pressed());
    EXPECT_EQ(_input->StartInputJoystick(), glm::vec2(300.0f, 400.0f));
    EXPECT_EQ(_input->InputCurrent(), glm::vec2(0.0f));
    MovePointer({340.0f, 370.0f});
    Tick();
    // 3 × frame time × (start − now): the finger went right and down, the steering points left and up.
    const glm::vec2 expected = 3.0f * FRAME * glm::vec2(-40.0f, 30.0f);
    EXPECT_NEAR(_input->InputCurrent().x, expected.x, 1e-5f);
    EXPECT_NEAR(_input->InputCurrent().y, expected.y, 1e-5f);
    ReleasePointer({340.0f, 370.0f});
    Tick();
    EXPECT_FALSE(_input->Pressed());
    EXPECT_EQ(_input->InputCurrent(), glm::vec2(0.0f));
}

TEST_F(InputModelTest, PressAndReleaseInOneFrameLeavesNoPress) {
    PressPointer({100.0f, 100.0f});
    ReleasePointer({120.0f, 100.0f});
    Tick();
    EXPECT_FALSE(_input->Pressed());
    EXPECT_EQ(_input->InputCurrent(), glm::vec2(0.0f));
}

TEST_F(InputModelTest, PausedInputIgnoresPressesAndResumesAnOldPress) {
    PressPointer({200.0f, 200.0f});
    Tick();
    _input->SetState(InputState::Pause);
    // Presses and releases while paused are not seen.
    ReleasePointer({200.0f, 200.0f});
    Tick();
    PressPointer({500.0f, 500.0f});
    Tick();
    EXPECT_TRUE(_input->Pressed());
    EXPECT_EQ(_input->StartInputJoystick(), glm::vec2(200.0f, 200.0f));
    _input->WriteState(InputState::Play);
    MovePointer({210.0f, 200.0f});
    Tick();
    EXPECT_NEAR(_input->InputCurrent().x, 3.0f * FRAME * -10.0f, 1e-5f);
}

TEST_F(InputModelTest, HeldKeysSteerLikeADragWhileNoDragIsInProgress) {
    Input& input = GetEngine().GetInput();
    struct Case {
        KeyCode Key;
        glm::vec2 Steering; // direction of the steering vector
    };
    // Right (D) steers like a finger dragged right: the vector points left, as a drag's does.
    const Case cases[] = {{KeyCode::Right, {-1.0f, 0.0f}},
                          {KeyCode::D, {-1.0f, 0.0f}},
                          {KeyCode::Left, {1.0f, 0.0f}},
                          {KeyCode::W, {0.0f, -1.0f}},
                          {KeyCode::Down, {0.0f, 1.0f}}};
    for (const Case& c : cases) {
        input.PressKey(c.Key);
        Tick();
        const glm::vec2 expected = 3.0f * FRAME * InputModel::KEY_DRAG_PIXELS * c.Steering;
        EXPECT_NEAR(_input->InputCurrent().x, expected.x, 1e-4f) << static_cast<int>(c.Key);
        EXPECT_NEAR(_input->InputCurrent().y, expected.y, 1e-4f) << static_cast<int>(c.Key);
        input.ReleaseKey(c.Key);
        Tick();
        EXPECT_EQ(_input->InputCurrent(), glm::vec2(0.0f));
    }
    // A drag in progress wins over a held key.
    input.PressKey(KeyCode::Right);
    PressPointer({100.0f, 100.0f});
    Tick();
    MovePointer({100.0f, 110.0f});
    Tick();
    EXPECT_NEAR(_input->InputCurrent().x, 0.0f, 1e-6f);
    EXPECT_NEAR(_input->InputCurrent().y, 3.0f * FRAME * -10.0f, 1e-5f);
}

TEST_F(InputModelTest, ALeftStickSteersInTheSameCallAsKeysWithItsLean) {
    Input& input = GetEngine().GetInput();
    // Half a lean right steers half as far as the right key; the stick is kept between frames.
    input.SetStick({0.5f, 0.0f});
    Tick();
    Tick();
    EXPECT_NEAR(_input->InputCurrent().x, 3.0f * FRAME * InputModel::KEY_DRAG_PIXELS * -0.5f, 1e-4f);
    EXPECT_NEAR(_input->InputCurrent().y, 0.0f, 1e-6f);
    // A corner reading beyond the unit circle steers no harder than a full lean.
    input.SetStick({1.0f, 1.0f});
    Tick();
    EXPECT_NEAR(glm::length(_input->InputCurrent()), 3.0f * FRAME * InputModel::KEY_DRAG_PIXELS, 1e-3f);
    // Keys win over the stick; the stick at rest steers nothing.
    input.PressKey(KeyCode::Up);
    Tick();
    EXPECT_NEAR(_input->InputCurrent().x, 0.0f, 1e-6f);
    input.ReleaseKey(KeyCode::Up);
    input.SetStick({0.0f, 0.0f});
    Tick();
    EXPECT_EQ(_input->InputCurrent(), glm::vec2(0.0f));
}

} // namespace
} // namespace maskfire
