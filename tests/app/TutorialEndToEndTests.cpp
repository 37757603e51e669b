/*
 * Plays the real executable twice on one data folder to check that both tutorials come up on a
 * first run and stay away on the next. Each run goes through a shell without a window, its printed
 * text is collected, and the checks are searches in that text. An input script put together here
 * drives the first run, and the second starts from the progress the first one saved, so their
 * order matters.
 */
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

namespace maskfire {
namespace {

struct GameRun {
    int ExitCode = -1;
    std::string Output;
    bool Has(const std::string& text) const { return Output.find(text) != std::string::npos; }
};

GameRun RunGame(const std::filesystem::path& data, const std::string& arguments) {
    // Without the variable nothing is started and the exit code stays -1, so the test's check for
    // 0 fails.
    const char* binary = std::getenv("MASKFIRE_BINARY");
    if (!binary) {
        return {};
    }
    const std::string command = "SDL_AUDIODRIVER=dummy '" + std::string(binary) +
                                "' --headless --offline --seed 11 --data-dir '" + data.string() + "' " + arguments +
                                " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) {
        run.Output += buffer.data();
    }
    const int status = pclose(pipe);
    // A game ended by a signal has no exit status of its own, so it is reported as -1 as well.
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The first level played with its shooting hint (tools/play-level1.input), then the taps the
// walk-through asks for on the second level's menu (540x960: inventory, map, play).
std::string FirstTimeInput(const std::filesystem::path& folder) {
    std::ifstream level1(test::SourceDir() / "tools" / "play-level1.input");
    std::stringstream script;
    script << level1.rdbuf();
    // Each tap is held for two frames, and y counts from the bottom: 140 here is 960 - 140 = 820
    // from the top.
    script << "780 down 145 140\n782 up 145 140\n"  // the inventory button
              "860 down 395 140\n862 up 395 140\n"  // the map button
              "940 down 270 240\n942 up 270 240\n"; // play
    const std::filesystem::path path = folder / "first-time.input";
    std::ofstream(path) << script.str();
    return path.string();
}

TEST(TutorialEndToEndTest, AFirstRunShowsBothTutorialsInTurnAndASecondRunNeither) {
    test::TempDir data;
    test::TempDir scripts;
    const GameRun first = RunGame(data.Path(), "--frames 1000 --input '" + FirstTimeInput(scripts.Path()) + "'");
    ASSERT_EQ(first.ExitCode, 0) << first.Output;
    EXPECT_TRUE(first.Has("Tutorial Shot started")) << first.Output;
    EXPECT_TRUE(first.Has("Tutorial Shot finished")) << first.Output;
    EXPECT_TRUE(first.Has("Level 1 complete")) << first.Output;
    EXPECT_TRUE(first.Has("Tutorial Inventory started")) << first.Output;
    EXPECT_TRUE(first.Has("Tutorial Inventory finished")) << first.Output;
    // The hint ended before the level did, the walk-through after it.
    EXPECT_LT(first.Output.find("Tutorial Shot finished"), first.Output.find("Level 1 complete"));
    // A text that is not found gives npos, the largest value, and would pass as the later one; the
    // Has checks above rule that out.
    EXPECT_LT(first.Output.find("Level 1 complete"), first.Output.find("Tutorial Inventory started"));

    const GameRun second = RunGame(data.Path(), "--frames 120");
    ASSERT_EQ(second.ExitCode, 0) << second.Output;
    EXPECT_TRUE(second.Has("Progress loaded: region 2")) << second.Output;
    // The bare word matches the start and the finish line of either tutorial.
    EXPECT_FALSE(second.Has("Tutorial")) << second.Output;
}

} // namespace
} // namespace maskfire
