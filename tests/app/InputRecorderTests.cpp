/*
 * Checks two text formats: an input script is parsed to events, written back as lines and parsed
 * again, and both event lists must match; level ranges run through a table of accepted and refused
 * texts.
 */
#include "app/AppOptions.h"
#include "app/InputRecorder.h"

#include <gtest/gtest.h>

#include <string>

namespace maskfire {
namespace {

// Every kind of event written as a line reads back as the same event.
TEST(InputRecorderTest, LinesReadBackAsTheSameEvents) {
    // 289.1, 441.77 and 0.1 have no exact binary form, so a writer that prints too few digits
    // shows up below.
    const std::string lines =
        "3 down 270.25 384\n4 move 289.1 441.77\n5 up 0.1 959.9\n6 key escape\n7 hold left\n"
        "8 release f11\n9 stick -0.5 0.25\n10 pad start\n11 key q\n";
    ScriptedInput original;
    std::string error;
    ASSERT_TRUE(original.Parse(lines, "original", error)) << error;
    std::string written;
    for (const ScriptedInput::Event& event : original.Events()) {
        written += InputRecorder::Line(event) + "\n";
    }
    ScriptedInput again;
    ASSERT_TRUE(again.Parse(written, "written", error)) << error << "\n" << written;
    // Stops here on a mismatch, since the loop indexes both lists by the original's size.
    ASSERT_EQ(again.Events().size(), original.Events().size());
    for (size_t i = 0; i < original.Events().size(); ++i) {
        const ScriptedInput::Event& a = original.Events()[i];
        const ScriptedInput::Event& b = again.Events()[i];
        EXPECT_EQ(a.Frame, b.Frame) << written;
        EXPECT_EQ(a.Kind, b.Kind) << written;
        EXPECT_EQ(a.Position, b.Position) << written;
        EXPECT_EQ(a.Key, b.Key) << written;
        EXPECT_EQ(a.Button, b.Button) << written;
    }
}

TEST(BotLevelsOptionTest, ReadsRangesAndRefusesTheRest) {
    struct Case {
        const char* Text;
        bool Ok;
        int32_t First;
        int32_t Last;
    };
    // A single number is a range of one: "4" gives 4 to 4. Reversed ends, a zero start and
    // trailing text are refused.
    const Case cases[] = {{"1-16", true, 1, 16}, {"4", true, 4, 4},    {"3-3", true, 3, 3}, {"5-2", false, 0, 0},
                          {"0-3", false, 0, 0},  {"1-", false, 0, 0},  {"-3", false, 0, 0}, {"a-b", false, 0, 0},
                          {"", false, 0, 0},     {"2-9x", false, 0, 0}};
    for (const Case& c : cases) {
        int32_t first = 0;
        int32_t last = 0;
        EXPECT_EQ(ParseLevelRange(c.Text, first, last), c.Ok) << c.Text;
        // After a refusal the outputs are left unchecked, so the zeros in those rows promise
        // nothing.
        if (c.Ok) {
            EXPECT_EQ(first, c.First) << c.Text;
            EXPECT_EQ(last, c.Last) << c.Text;
        }
    }
}

} // namespace
} // namespace maskfire
