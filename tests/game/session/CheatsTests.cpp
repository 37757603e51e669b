/*
 * Drives the time-scale cheats through real key input. Each press opens a new input frame, presses
 * one key, runs the cheat update and reads back the clock's scale, so every result depends on the
 * scale the previous press left.
 */
#include "game/session/Cheats.h"
#include "tests/support/EngineFixture.h"

namespace maskfire {
namespace {

class CheatsTest : public test::EngineFixture {
protected:
    float Press(KeyCode key) {
        GetEngine().GetInput().BeginFrame();
        GetEngine().GetInput().PressKey(key);
        Cheats::Update();
        return GetEngine().GetClock().TimeScale();
    }
};

TEST_F(CheatsTest, SpeedAndPauseKeys) {
    struct Step {
        KeyCode Key;
        float Scale;
    };
    const Step steps[] = {
        {KeyCode::F11, 3.0f}, {KeyCode::F11, 1.0f}, {KeyCode::F11, 3.0f}, {KeyCode::F12, 1.0f}, {KeyCode::F12, 10.0f},
        {KeyCode::P, 0.0f},   {KeyCode::P, 1.0f},   {KeyCode::F11, 3.0f}, {KeyCode::P, 0.0f},   {KeyCode::F12, 10.0f},
    };
    // F12 gives 1 from 3 but 10 from 1 or 0, and P resumes at 1 even when it paused a scale of 10.
    for (const Step& step : steps) {
        EXPECT_EQ(Press(step.Key), step.Scale) << static_cast<int>(step.Key);
    }
}

TEST_F(CheatsTest, KeysCountOnlyOnTheFrameTheyGoDown) {
    Press(KeyCode::P);
    GetEngine().GetInput().BeginFrame();
    Cheats::Update();
    // A second toggle by the held key would give 1.
    EXPECT_EQ(GetEngine().GetClock().TimeScale(), 0.0f);
}

} // namespace
} // namespace maskfire
