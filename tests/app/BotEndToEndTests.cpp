#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace maskfire {
namespace {

struct GameRun {
    int ExitCode = -1;
    std::string Lines; // standard output: the bot's lines
    std::string Log;   // standard error
};

// The real executable with `arguments` (after `environment`, an env command line), its standard
// output and error kept apart.
GameRun RunGame(const std::string& arguments, const test::TempDir& scratch, const std::string& environment = "") {
    GameRun run;
    const char* binary = std::getenv("MASKFIRE_BINARY");
    if (!binary) {
        return run;
    }
    const std::string log = (scratch.Path() / "log.txt").string();
    const std::string command =
        environment + " SDL_AUDIODRIVER=dummy '" + std::string(binary) + "' " + arguments + " 2>'" + log + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) {
        run.Lines += buffer.data();
    }
    const int status = pclose(pipe);
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream file(log);
    std::stringstream text;
    text << file.rdbuf();
    run.Log = text.str();
    return run;
}

// The log's "Stopped after N frames" line: the frames a run took.
std::string FrameCount(const std::string& log) {
    const size_t at = log.find("Stopped after ");
    return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
}

class BotEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("MASKFIRE_BINARY")) {
            GTEST_SKIP() << "MASKFIRE_BINARY is not set";
        }
    }
    test::TempDir _scratch;
};

TEST_F(BotEndToEndTest, PlaysTheFirstLevelsToTheirEndTheSameWayTwice) {
    const GameRun first = RunGame("bot --levels 1-2 --seed 1", _scratch);
    ASSERT_EQ(first.ExitCode, 0) << first.Lines << first.Log;
    std::istringstream lines(first.Lines);
    std::string one, two, summary;
    std::getline(lines, one);
    std::getline(lines, two);
    std::getline(lines, summary);
    EXPECT_EQ(one.rfind("level  1  region  1  map 1 \"First Steps\"", 0), 0u) << one;
    EXPECT_NE(one.find(" won "), std::string::npos) << one;
    EXPECT_NE(one.find("kills  2/2"), std::string::npos) << one;
    EXPECT_EQ(two.rfind("level  2  region  2  map 2 ", 0), 0u) << two;
    EXPECT_NE(two.find(" won "), std::string::npos) << two;
    EXPECT_EQ(summary.rfind("bot: all 2 levels won", 0), 0u) << summary;
    // The bot went through the menu and the result screen by pressing their buttons.
    EXPECT_NE(first.Log.find("Level 2 complete"), std::string::npos) << first.Log;

    const GameRun second = RunGame("bot --levels 1-2 --seed 1", _scratch);
    EXPECT_EQ(second.Lines, first.Lines);
    EXPECT_EQ(FrameCount(second.Log), FrameCount(first.Log));
}

// Without steering nobody reaches the exit: the proof can fail, and says where.
TEST_F(BotEndToEndTest, StandingStillFailsTheFirstLevel) {
    const GameRun run = RunGame("bot --levels 1-2 --seed 1 --stand-still --time-limit 40", _scratch);
    EXPECT_NE(run.ExitCode, 0) << run.Lines;
    EXPECT_EQ(run.Lines.find(" won "), std::string::npos) << run.Lines;
    EXPECT_NE(run.Lines.find("bot: FAILED on level 1 (region 1, map 1 \"First Steps\")"), std::string::npos)
        << run.Lines;
}

// A flow that stalls ends the run instead of hanging it: a replay of a won first level without its
// last tap (the one on the result's button) leaves the result up, no next level comes up, and
// after the idle limit the level that was due counts as timed out.
TEST_F(BotEndToEndTest, AResultNobodyLeavesEndsTheRunAsATimeOut) {
    const std::filesystem::path record = _scratch.Path() / "record.txt";
    const GameRun played = RunGame("bot --levels 1-1 --seed 1 --record '" + record.string() + "'", _scratch);
    ASSERT_EQ(played.ExitCode, 0) << played.Lines << played.Log;
    std::ifstream in(record);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    size_t lastDown = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(" down ") != std::string::npos) {
            lastDown = i;
        }
    }
    ASSERT_LT(lastDown, lines.size());
    const std::filesystem::path cut = _scratch.Path() / "cut.txt";
    std::ofstream out(cut);
    for (size_t i = 0; i < lastDown; ++i) {
        out << lines[i] << '\n';
    }
    out.close();

    const GameRun run = RunGame("bot --levels 1-2 --seed 1 --input '" + cut.string() + "'", _scratch);
    EXPECT_EQ(run.ExitCode, 1) << run.Lines << run.Log;
    EXPECT_NE(run.Lines.find("level  1  region  1  map 1 \"First Steps\"          won"), std::string::npos)
        << run.Lines;
    // The result was never left, so the region is still the first one's.
    EXPECT_NE(run.Lines.find("level  2  region  1  map 0 \"no level came up\"     timed out  time    0.0 s  "
                             "kills  0/0   damage    0  money +0 "),
              std::string::npos)
        << run.Lines;
    EXPECT_NE(run.Lines.find("bot: FAILED on level 2 (region 1, map 0 \"no level came up\"): timed out"),
              std::string::npos)
        << run.Lines;
}

// What a run was given, recorded, replays to the same frames and the same lines.
TEST_F(BotEndToEndTest, ARecordedRunReplaysToTheSameFramesAndLines) {
    const std::string record = (_scratch.Path() / "record.txt").string();
    const GameRun played = RunGame("bot --levels 1-2 --seed 9 --record '" + record + "'", _scratch);
    ASSERT_EQ(played.ExitCode, 0) << played.Lines << played.Log;
    const GameRun replayed = RunGame("bot --levels 1-2 --seed 9 --input '" + record + "'", _scratch);
    EXPECT_EQ(replayed.ExitCode, 0) << replayed.Log;
    EXPECT_EQ(replayed.Lines, played.Lines);
    EXPECT_EQ(FrameCount(replayed.Log), FrameCount(played.Log));
    EXPECT_NE(replayed.Log.find("as recorded"), std::string::npos);
}

// The first line where two files part ("" when they are the same), to say where two runs parted.
std::string FirstDifference(const std::filesystem::path& left, const std::filesystem::path& right) {
    std::ifstream a(left);
    std::ifstream b(right);
    std::string lineA, lineB;
    for (int number = 1;; ++number) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) {
            return {};
        }
        if (moreA != moreB || lineA != lineB) {
            return "line " + std::to_string(number) + ": \"" + (moreA ? lineA : "(end)") + "\" against \"" +
                   (moreB ? lineB : "(end)") + "\"";
        }
    }
}

// Showing a run changes nothing in it: the bot played offscreen, every frame drawn, feeds the
// same inputs on the same frames as headless. Level 2's result is followed by a house ad, and the
// frames past it reach into level 3's fight.
TEST_F(BotEndToEndTest, TheBotPlaysTheSameShownAsHeadless) {
    const std::string run = "bot --levels 2-3 --seed 1 --frames 2400";
    const std::filesystem::path headlessRecord = _scratch.Path() / "headless.txt";
    const GameRun headless = RunGame(run + " --record '" + headlessRecord.string() + "'", _scratch);
    ASSERT_NE(headless.Log.find("Stopped after 2400 frames"), std::string::npos) << headless.Log;

    const std::filesystem::path shownRecord = _scratch.Path() / "shown.txt";
    const std::string pictures = (_scratch.Path() / "pictures").string();
    const GameRun shown = RunGame(run + " --record '" + shownRecord.string() + "' --screenshots '" + pictures + "'",
                                  _scratch, "SDL_VIDEODRIVER=offscreen");
    ASSERT_NE(shown.Log.find("Running offscreen"), std::string::npos) << shown.Log;
    EXPECT_EQ(shown.Lines, headless.Lines);
    EXPECT_EQ(FirstDifference(shownRecord, headlessRecord), "");
}

// With no display and nothing to play from, the run command shows the game playing itself.
TEST_F(BotEndToEndTest, ARunWithoutDisplayOrInputPlaysTheFirstThreeLevels) {
    const GameRun run = RunGame("--seed 2", _scratch, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.ExitCode, 0) << run.Lines << run.Log;
    EXPECT_NE(run.Lines.find("level  3  region  3"), std::string::npos) << run.Lines;
    EXPECT_NE(run.Lines.find("bot: all 3 levels won (regions 1-3)"), std::string::npos) << run.Lines;
}

// Level 3 is the first with the mask offer; levels 1 and 2 leave 100 + 50 + 78 cash. The video
// adds 150 before the bot buys, but only with a connection.
TEST_F(BotEndToEndTest, WatchesTheMaskOffersVideoBeforeBuyingAMask) {
    struct Case {
        const char* Options;
        const char* Cash;
    };
    for (const Case& each : {Case{"", "with 378 cash"}, Case{"--offline", "with 228 cash"}}) {
        const GameRun run =
            RunGame(std::string("bot --levels 1-3 --seed 1 --log-level debug ") + each.Options, _scratch);
        ASSERT_EQ(run.ExitCode, 0) << each.Options << run.Lines << run.Log;
        const size_t video = run.Log.find("Bot presses the video for cash");
        const size_t bought = run.Log.find("Bot buys a mask");
        ASSERT_NE(video, std::string::npos) << each.Options << run.Log;
        ASSERT_NE(bought, std::string::npos) << each.Options << run.Log;
        EXPECT_LT(video, bought) << each.Options;
        EXPECT_EQ(run.Log.find(each.Cash, bought), run.Log.find('\n', bought) - std::string(each.Cash).size())
            << each.Options << run.Log.substr(bought, 80);
    }
}

} // namespace
} // namespace maskfire
