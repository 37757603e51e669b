/*
 * Drives the pointer and key state by hand first, then through text scripts. State has two layers:
 * edges such as down and up, which BeginFrame clears, and held state, which lasts until a release.
 * A script turns text into actions tied to frame numbers, and Feed replays those due into the
 * Input it is given. BeginFrame therefore has to run before the frame's presses or its Feed, or
 * the new edges would be wiped before anything could read them.
 */
#include "platform/core/Input.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace maskfire {
namespace {

TEST(InputTest, PointerEdgesLastOneFrameAndHoldingLastsUntilRelease) {
    Input input;
    input.PressPointer({10.0f, 20.0f});
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_FALSE(input.PointerUp());
    input.BeginFrame();
    // A move after the press changes the position but does not bring the down edge back.
    input.MovePointer({30.0f, 40.0f});
    EXPECT_FALSE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(30.0f, 40.0f));
    input.BeginFrame();
    input.ReleasePointer({35.0f, 45.0f});
    EXPECT_TRUE(input.PointerUp());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(35.0f, 45.0f));

    // A quick tap inside one frame: both edges, not held afterwards.
    input.BeginFrame();
    input.PressPointer({1.0f, 1.0f});
    // No BeginFrame lies between press and release, so the release must not erase the down edge;
    // otherwise a tap shorter than a frame would go unseen.
    input.ReleasePointer({1.0f, 1.0f});
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerUp());
    EXPECT_FALSE(input.PointerHeld());
    input.BeginFrame();
    EXPECT_FALSE(input.PointerDown());
    EXPECT_FALSE(input.PointerUp());
}

TEST(InputTest, TapsLastAFrameHeldKeysUntilReleasedAndFloodsAreCut) {
    Input input;
    input.TapKey(KeyCode::Escape);
    input.PressKey(KeyCode::A);
    // Presses of a held key are not counted: the single release further down is enough to end the
    // hold.
    input.PressKey(KeyCode::A);
    EXPECT_TRUE(input.KeyDown(KeyCode::Escape));
    EXPECT_FALSE(input.KeyHeld(KeyCode::Escape));
    EXPECT_TRUE(input.KeyHeld(KeyCode::A));
    input.BeginFrame();
    EXPECT_FALSE(input.KeyDown(KeyCode::A));
    EXPECT_TRUE(input.KeyHeld(KeyCode::A));
    input.ReleaseKey(KeyCode::A);
    EXPECT_FALSE(input.KeyHeld(KeyCode::A));
    input.ReleaseKey(KeyCode::B); // never held: nothing happens

    // More keys than a frame keeps: the first ones count, the rest are dropped, nothing breaks.
    input.BeginFrame();
    // The cast relies on the letter key codes running on from 'a' without gaps. A is the first of
    // the 26 presses and Z the last, so Z is the one sure to meet a full frame, and it is dropped
    // from the held keys as well as from the edges.
    for (int i = 0; i < 26; ++i) {
        input.PressKey(static_cast<KeyCode>('a' + i));
    }
    EXPECT_TRUE(input.KeyDown(KeyCode::A));
    EXPECT_TRUE(input.KeyHeld(KeyCode::A));
    EXPECT_FALSE(input.KeyDown(KeyCode::Z));
    EXPECT_FALSE(input.KeyHeld(KeyCode::Z));
    EXPECT_FALSE(input.GamepadButtonDown(GamepadButton::None));
}

TEST(ScriptedInputTest, PointerAndKeyLinesArriveOnTheirFrames) {
    ScriptedInput script;
    std::string error;
    // The comment, the blank line and the line of spaces and a tab are skipped. Frame 5 stands
    // before frame 2 to show that file order does not matter.
    const std::string text =
        "# a drag and a pause\n"
        "\n"
        "5 up 300 100\n"
        "2 down 100 100\n"
        "3 move 200 100\n"
        "   \t\n"
        "3 key escape\n"
        "4 hold left\n"
        "6 release left\n"
        "7 key f12\n"
        "7 key 9\n";
    ASSERT_TRUE(script.Parse(text, "drag.txt", error)) << error;
    Input input;
    // Mirrors a real frame: old edges go first, then the script's actions for this frame come in.
    const auto frame = [&](int64_t number) {
        input.BeginFrame();
        script.Feed(number, input);
    };
    frame(1);
    EXPECT_FALSE(input.PointerHeld());
    frame(2);
    EXPECT_TRUE(input.PointerDown());
    frame(3);
    EXPECT_EQ(input.PointerPosition(), glm::vec2(200.0f, 100.0f));
    EXPECT_TRUE(input.KeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.PointerHeld());
    frame(4);
    EXPECT_TRUE(input.KeyHeld(KeyCode::Left));
    frame(5);
    EXPECT_TRUE(input.PointerUp()) << "lines out of frame order are sorted";
    EXPECT_TRUE(input.KeyHeld(KeyCode::Left));
    frame(7); // frame 6 skipped: its release arrives with frame 7
    // Feed hands over lines up to the given frame, not just those that match it. Otherwise a
    // skipped frame would lose its release and leave the key held for good.
    EXPECT_FALSE(input.KeyHeld(KeyCode::Left));
    EXPECT_TRUE(input.KeyDown(KeyCode::F12));
    EXPECT_TRUE(input.KeyDown(KeyCode::Num9));
    frame(8);
    EXPECT_FALSE(input.KeyDown(KeyCode::F12));
}

TEST(ScriptedInputTest, MalformedLinesNameFileAndLineAndAddNothing) {
    const struct {
        const char* Text;
        const char* Error;
    } cases[] = {
        {"1 down 10 10\nx down 1 1\n", "run.txt:2: expected '<frame> <action> ...'"},
        {"-1 down 1 1\n", "run.txt:1: expected '<frame> <action> ...'"},
        {"1 tap 1 1\n", "run.txt:1: unknown action 'tap'"},
        {"1 down 10\n", "run.txt:1: expected a position 'x y'"},
        {"1 key f13\n", "run.txt:1: unknown key"},
        {"1 hold shift\n", "run.txt:1: unknown key"},
        {"1 key\n", "run.txt:1: unknown key"},
    };
    for (const auto& c : cases) {
        // A new script for each case, so that Empty() speaks about this parse alone.
        ScriptedInput script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.Text, "run.txt", error)) << c.Text;
        EXPECT_EQ(error, c.Error) << c.Text;
        EXPECT_TRUE(script.Empty()) << "a bad script feeds nothing: " << c.Text;
    }
}

TEST(ScriptedInputTest, LoadFileReadsAScriptAndNamesAMissingOne) {
    const test::TempDir dir;
    const auto path = dir.Path() / "input.txt";
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before LoadFile opens it.
    std::ofstream(path) << "0 down 5 6\n";
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(script.LoadFile(path.string(), error)) << error;
    Input input;
    script.Feed(0, input);
    EXPECT_EQ(input.PointerPosition(), glm::vec2(5.0f, 6.0f));

    ScriptedInput missing;
    EXPECT_FALSE(missing.LoadFile((dir.Path() / "none.txt").string(), error));
    // rfind with position 0 tests for a prefix: the message must start with the path, while the
    // reason after the colon is left open.
    EXPECT_EQ(error.rfind((dir.Path() / "none.txt").string() + ": ", 0), 0u) << error;
    EXPECT_TRUE(missing.Empty());
}

} // namespace
} // namespace maskfire
