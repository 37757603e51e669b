#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace maskfire {
namespace {

// Runs the real executable headless with its output (stdout and stderr) captured.
std::string RunHeadless(const std::string& arguments, int& exitCode) {
    const char* binary = std::getenv("MASKFIRE_BINARY");
    exitCode = -1;
    if (!binary) {
        return {};
    }
    const std::string command = "SDL_AUDIODRIVER=dummy '" + std::string(binary) + "' --headless " + arguments + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return output;
    }
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) {
        output += buffer.data();
    }
    const int status = pclose(pipe);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

// A player's drags across the first level: right past the pillar, up the right side (the gun
// shoots both enemies on the way), then up and left along the top wall into the exit.
constexpr const char* WALK =
    "16 down 270 240\n18 up 270 240\n" // Continue on the shooting hint
    "30 down 270 300\n31 move 370 300\n211 up 370 300\n"
    "213 down 270 300\n214 move 270 400\n754 up 270 400\n"
    "756 down 270 300\n757 move 170 360\n1117 up 170 360\n"
    "1119 down 270 300\n1120 move 270 400\n1360 up 270 400\n";

TEST(LevelWalkEndToEndTest, ScriptedDragsWalkThePlayerAcrossTheFirstLevelIntoItsExit) {
    test::TempDir data;
    const std::string script = (data.Path() / "walk.txt").string();
    std::ofstream(script) << WALK;
    int exitCode = -1;
    const std::string output = RunHeadless(
        "--frames 1400 --seed 3 --log-level debug --input '" + script + "' --data-dir '" + data.Path().string() + "'",
        exitCode);
    EXPECT_EQ(exitCode, 0) << output;
    EXPECT_NE(output.find("EnemyBase 1 dies"), std::string::npos) << output;
    EXPECT_NE(output.find("EnemyBase 2 dies"), std::string::npos) << output;
    EXPECT_NE(output.find("Level 1 complete"), std::string::npos) << output;
    EXPECT_EQ(output.find("Level 1 failed"), std::string::npos) << output;
}

// Without drags the player stands at its spawn: the level is not completed by itself.
TEST(LevelWalkEndToEndTest, AStandingPlayerDoesNotReachTheExit) {
    test::TempDir data;
    int exitCode = -1;
    const std::string output =
        RunHeadless("--frames 1400 --seed 3 --data-dir '" + data.Path().string() + "'", exitCode);
    EXPECT_EQ(exitCode, 0) << output;
    EXPECT_EQ(output.find("Level 1 complete"), std::string::npos) << output;
}

// A designer's start on a later region loads that region's map.
TEST(LevelWalkEndToEndTest, LevelOptionStartsOnTheChosenRegion) {
    test::TempDir data;
    int exitCode = -1;
    const std::string output =
        RunHeadless("--frames 20 --level 7 --log-level debug --data-dir '" + data.Path().string() + "'", exitCode);
    EXPECT_EQ(exitCode, 0) << output;
    EXPECT_NE(output.find("Map loc-7 \"Showers\""), std::string::npos) << output;
}

} // namespace
} // namespace maskfire
