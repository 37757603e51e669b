/*
 * Starts the real executable through a shell and judges it from outside, by its exit code, its
 * printed text and the files it leaves. RunGame does the starting for each test and takes the
 * binary's path from MASKFIRE_BINARY. Tests that need files work in a temporary folder, mostly
 * passed as the data folder, so runs don't meet each other's saved state. Some tests run the game
 * several times on one folder, and there the order of the runs matters.
 */
#include "platform/storage/DataDirLock.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace maskfire {
namespace {

struct RunResult {
    // Stays -1 when the binary isn't named, the pipe can't be opened or the process didn't exit by
    // itself, so a check for 0 or 1 fails in all three cases.
    int ExitCode = -1;
    std::string Output;
};

// Runs the real executable with its output (stdout and stderr) captured.
RunResult RunGame(const std::string& arguments, const std::string& environment = "SDL_VIDEODRIVER=dummy") {
    const char* binary = std::getenv("MASKFIRE_BINARY");
    if (!binary) {
        return {};
    }
    // The shell splits this line, so callers put single quotes around paths, and '' passes an
    // empty argument. `environment` stands right before the binary and may therefore end in a
    // wrapper command such as "timeout 120". The closing 2>&1 sends the log into the same pipe as
    // standard output.
    const std::string command =
        "SDL_AUDIODRIVER=dummy " + environment + " '" + std::string(binary) + "' " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return result;
    }
    std::array<char, 4096> buffer{};
    // fgets takes at most 4095 characters a time, so a longer line arrives in pieces that the
    // append joins again. Reading goes on to the end of the output before pclose waits for the
    // exit status.
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) {
        result.Output += buffer.data();
    }
    const int status = pclose(pipe);
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Fourteen frames carry the run past both marks, loading done on 12 and updates from 13, and the
// frame limit then ends it with code 0.
TEST(EndToEndTest, HeadlessRunLoadsOnFrame12AndUpdatesFrom13) {
    test::TempDir data;
    const RunResult run =
        RunGame("--headless --frames 14 --log-level debug --seed 5 --data-dir '" + data.Path().string() + "'");
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("Loader: Finished on frame 12"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("Game updates begin on frame 13"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("Random seed 5"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("Stopped after 14 frames"), std::string::npos) << run.Output;
}

TEST(EndToEndTest, HelpListsEveryOption) {
    const RunResult run = RunGame("--help");
    EXPECT_EQ(run.ExitCode, 0);
    // A plain substring search leaves the layout of the help free. A new option is covered only
    // once it is added here.
    for (const char* option :
         {"--headless", "--frames", "--seed", "--data-dir", "--log-level", "--content-dir", "--frame-time", "--input",
          "--screenshot", "--screenshot-frame", "--offline", "--device", "--lang", "showcase", "analytics-report"}) {
        EXPECT_NE(run.Output.find(option), std::string::npos) << option;
    }
}

TEST(EndToEndTest, BadCommandLineIsRefusedWithAClearError) {
    struct Case {
        const char* Arguments;
        const char* Message;
    };
    // The values sit at the edges of parsing: 4294967296 is one more than 32 unsigned bits can
    // hold, 99999999999999999999 doesn't fit in 64 bits, 12abc starts as a number, and nan
    // compares false with any limit. /dev/zero can be opened but never ends, so it has to be
    // refused by its kind and not by its content.
    for (const Case c : {Case{"--frames -3", "--frames"}, Case{"--frames 99999999999999999999", "--frames"},
                         Case{"--frames 12abc", "--frames"}, Case{"--frame-time nan", "--frame-time"},
                         Case{"--frame-time 0.2", "--frame-time"}, Case{"--seed ''", "--seed"},
                         Case{"--seed -1", "--seed"}, Case{"--seed 4294967296", "--seed"},
                         Case{"--log-level loud", "--log-level"}, Case{"--input /nonexistent/script.txt", "--input"},
                         Case{"--input /dev/zero", "Not a regular file"}, Case{"--no-such-option", "no-such-option"}}) {
        const RunResult run = RunGame(std::string("--headless ") + c.Arguments);
        EXPECT_NE(run.ExitCode, 0) << c.Arguments;
        EXPECT_NE(run.Output.find(c.Message), std::string::npos) << run.Output;
    }
}

TEST(EndToEndTest, OffscreenShowcaseWritesTheRequestedFrame) {
    test::TempDir dir;
    const std::string shot = (dir.Path() / "frame.png").string();
    const RunResult run = RunGame(
        "showcase --frames 6 --screenshot-frame 5 --screenshot '" + shot + "' --data-dir '" + dir.Path().string() + "'",
        "SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    // This has to stop the test when it fails, since file_size throws for a missing file. The size
    // floor below catches a picture that was created but holds next to nothing.
    ASSERT_TRUE(std::filesystem::exists(shot)) << run.Output;
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);
    EXPECT_NE(run.Output.find("Running offscreen"), std::string::npos) << run.Output;
}

TEST(EndToEndTest, OffscreenRunAskedOnlyForAPictureEndsAfterIt) {
    test::TempDir dir;
    const std::string data = " --data-dir '" + dir.Path().string() + "'";
    // Neither command gets --frames, so the picture on frame 4 is what has to end the run, for the
    // showcase and for the game itself.
    for (const std::string command : {"showcase", "--seed 3"}) {
        const std::string shot = (dir.Path() / "only.png").string();
        // Both rounds use the same path; without the removal the second could pass on the first
        // one's picture.
        std::filesystem::remove(shot);
        // The timeout stops a run that would never end.
        const RunResult run = RunGame(command + " --screenshot-frame 4 --screenshot '" + shot + "'" + data,
                                      "SDL_VIDEODRIVER=offscreen timeout 120");
        // A run cut off by timeout exits with 124, so it fails here.
        EXPECT_EQ(run.ExitCode, 0) << command << ": " << run.Output;
        EXPECT_TRUE(std::filesystem::exists(shot)) << command;
        EXPECT_NE(run.Output.find("Stopped after 4 frames"), std::string::npos) << command << ": " << run.Output;
    }
}

TEST(EndToEndTest, EveryShowcaseSceneRunsOffscreen) {
    test::TempDir dir;
    // The picture is asked for on frame 3 of 3, so the last frame must still be captured before
    // the run ends. Each scene has its own file, so none can pass on another's.
    for (const char* scene : {"world", "motion", "interface"}) {
        const std::string shot = (dir.Path() / (std::string(scene) + ".png")).string();
        const RunResult run =
            RunGame(std::string("showcase ") + scene + " --frames 3 --screenshot-frame 3 --screenshot '" + shot +
                        "' --data-dir '" + dir.Path().string() + "'",
                    "SDL_VIDEODRIVER=offscreen");
        EXPECT_EQ(run.ExitCode, 0) << scene << ": " << run.Output;
        EXPECT_TRUE(std::filesystem::exists(shot)) << scene;
    }
    // Unknown names must fail too, for a scene as for a device, instead of falling back to a
    // default.
    EXPECT_NE(RunGame("showcase nowhere --headless --frames 1").ExitCode, 0);
    const RunResult device = RunGame("--headless --frames 1 --device Toaster");
    EXPECT_NE(device.ExitCode, 0);
    EXPECT_NE(device.Output.find("unknown device Toaster"), std::string::npos) << device.Output;
}

TEST(EndToEndTest, ScreenshotsThatCantBeTakenAreRefused) {
    test::TempDir dir;
    const std::string shot = (dir.Path() / "never.png").string();
    const std::string data = " --data-dir '" + dir.Path().string() + "'";
    const RunResult headless = RunGame("--headless --frames 3 --screenshot '" + shot + "'" + data);
    EXPECT_EQ(headless.ExitCode, 1);
    EXPECT_NE(headless.Output.find("screenshots need a window"), std::string::npos) << headless.Output;
    // Here there is a window, but frame 9 lies beyond a run of 3 frames, so the run must fail at
    // its end instead of quietly leaving no picture.
    const RunResult early =
        RunGame("--frames 3 --screenshot-frame 9 --screenshot '" + shot + "'" + data, "SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(early.ExitCode, 1);
    EXPECT_NE(early.Output.find("never reached"), std::string::npos) << early.Output;
    // Both runs were given this path, so one check covers them.
    EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST(EndToEndTest, AnalyticsReportReadsTheDataDirectoryOfARun) {
    test::TempDir dir;
    const std::string data = " --data-dir '" + dir.Path().string() + "'";
    // This run has to come first: it fills the data folder that the report then reads.
    EXPECT_EQ(RunGame("--headless --offline --frames 20" + data).ExitCode, 0);
    const RunResult report = RunGame("analytics-report" + data);
    EXPECT_EQ(report.ExitCode, 0) << report.Output;
    EXPECT_NE(report.Output.find("analytics.sqlite3"), std::string::npos) << report.Output;
}

TEST(EndToEndTest, BrokenContentIsReportedAndRefused) {
    test::TempDir dir;
    const std::filesystem::path content = dir.Path() / "content";
    // The test damages a copy, so the source tree stays as it is. The copy must pass check-content
    // untouched, which ties the later refusals to the edit below.
    std::filesystem::copy(test::SourceDir() / "content", content, std::filesystem::copy_options::recursive);
    EXPECT_EQ(RunGame("check-content --content-dir '" + content.string() + "'").ExitCode, 0);

    // A config sheet losing its enemy rows leaves enemy types the game needs without a config.
    const std::filesystem::path sheet = content / "balance" / "EnemiesConfig.tsv";
    std::ifstream in(sheet);
    std::string header;
    std::getline(in, header);
    in.close();
    // Opening the sheet again empties it, so only the header row goes back. The unnamed stream
    // closes at the end of this statement, before the game reads the file.
    std::ofstream(sheet) << header << "\n";

    const std::string options = " --content-dir '" + content.string() + "' --data-dir '" + dir.Path().string() + "'";
    const RunResult check = RunGame("check-content" + options);
    EXPECT_NE(check.ExitCode, 0);
    EXPECT_NE(check.Output.find("EnemiesConfig.tsv"), std::string::npos) << check.Output;
    const RunResult play = RunGame("--headless --frames 5" + options);
    EXPECT_NE(play.ExitCode, 0);
    EXPECT_NE(play.Output.find("EnemiesConfig.tsv"), std::string::npos) << play.Output;
    EXPECT_EQ(play.Output.find("Loader:"), std::string::npos) << "the game must not start";
}

TEST(EndToEndTest, BalanceReportWritesItsTable) {
    test::TempDir dir;
    const std::string csv = (dir.Path() / "balance.csv").string();
    const RunResult run = RunGame("balance-report --levels 20 --csv '" + csv + "'");
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("ExpToLevelUp"), std::string::npos);
    // Looks for a row that begins with 20 set right in five columns, which shows that the table
    // reaches the last level asked for.
    EXPECT_NE(run.Output.find("\n   20 "), std::string::npos) << run.Output;
    EXPECT_TRUE(std::filesystem::exists(csv));
}

TEST(EndToEndTest, MalformedInputScriptNamesFileAndLine) {
    test::TempDir data;
    const std::string script = (data.Path() / "input.txt").string();
    FILE* file = fopen(script.c_str(), "w");
    ASSERT_NE(file, nullptr);
    // The comment counts as a line, so the bad action on the third line must be reported as :3 and
    // not as the second action.
    fputs("# drag\n10 down 100 200\n11 wiggle 1 2\n", file);
    fclose(file);
    const RunResult run =
        RunGame("--headless --frames 20 --input '" + script + "' --data-dir '" + data.Path().string() + "'");
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Output.find(script + ":3: unknown action 'wiggle'"), std::string::npos) << run.Output;

    // Overwrites the first script. Its second line is well formed up to the extra 300, so leftover
    // words must be refused and not ignored.
    std::ofstream(script) << "10 down 100 200\n12 up 100 200 300\n";
    const RunResult junk =
        RunGame("--headless --frames 20 --input '" + script + "' --data-dir '" + data.Path().string() + "'");
    EXPECT_EQ(junk.ExitCode, 1);
    EXPECT_NE(junk.Output.find(script + ":2: unexpected '300'"), std::string::npos) << junk.Output;
}

TEST(EndToEndTest, ASecondGameOnTheSameDataFolderIsRefused) {
    test::TempDir data;
    DataDirLock running;
    std::string error;
    // The test process itself holds the lock, so the game started below meets a folder in use
    // without a second game having to be kept running.
    ASSERT_TRUE(running.Acquire(data.Path(), error)) << error;
    const RunResult second = RunGame("--headless --frames 5 --data-dir '" + data.Path().string() + "'");
    EXPECT_EQ(second.ExitCode, 1);
    EXPECT_NE(second.Output.find("another maskfire is already running"), std::string::npos) << second.Output;
    // No store file means that the refused game stopped before it created one in a folder it
    // doesn't own.
    EXPECT_FALSE(std::filesystem::exists(data.Path() / KeyValueStore::FILE_NAME));
    // The same command now has to succeed, which shows that the lock alone caused the refusal and
    // that the refused run left nothing behind that blocks the next.
    running.Release();
    const RunResult alone = RunGame("--headless --frames 5 --data-dir '" + data.Path().string() + "'");
    EXPECT_EQ(alone.ExitCode, 0) << alone.Output;
}

TEST(EndToEndTest, ADataFolderThatCantBeUsedStopsTheGameBeforeItStarts) {
    test::TempDir dir;
    // A regular file stands where the path needs a folder, so "file/data" can't be created
    // whatever rights the user running the test has.
    std::ofstream(dir.Path() / "file").close();
    const RunResult unreachable =
        RunGame("--headless --frames 5 --data-dir '" + (dir.Path() / "file" / "data").string() + "'");
    EXPECT_EQ(unreachable.ExitCode, 1);
    EXPECT_NE(unreachable.Output.find("The game can't start: the data folder"), std::string::npos)
        << unreachable.Output;
    // The headless start message must be absent: the folder is checked before the game gets going,
    // not after.
    EXPECT_EQ(unreachable.Output.find("Running headless"), std::string::npos) << unreachable.Output;
}

} // namespace
} // namespace maskfire
