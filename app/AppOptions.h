#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace maskfire {

enum class AppCommand : int32_t {
    Play = 0,
    Showcase = 1,
    AnalyticsReport = 2,
    CheckContent = 3,
    BalanceReport = 4,
    Bot = 5,
};

// Everything the command line can set.
struct AppOptions {
    AppCommand Command = AppCommand::Play;
    bool Headless = false;
    int64_t Frames = 0; // 0: run until the window closes (headless: until interrupted)
    std::optional<uint32_t> Seed;
    std::filesystem::path DataDir;
    bool DataDirGiven = false; // --data-dir was on the command line
    std::filesystem::path ContentDir;
    std::string LogLevel = "info";
    float FrameTime = 1.0f / 60.0f; // headless frames
    std::filesystem::path InputScript;
    std::filesystem::path Screenshot; // empty: none
    int64_t ScreenshotFrame = 40;     // 1-based frame whose picture is written
    bool Offline = false;
    std::string Device;                 // simulated phone shape; empty: the window itself
    std::string Language;               // empty: from the locale
    int32_t Level = 0;                  // region to start on; 0: the saved one
    std::string ShowcaseName = "world"; // world, motion or interface
    int ReportLevels = 20;              // balance-report
    std::string ReportCsv;              // balance-report: also write the table here
    std::filesystem::path Record;       // empty: the run's input is not recorded
    // The bot: the levels (regions) it plays, where its pictures go, and the test aids.
    int32_t BotFirstLevel = 1;
    int32_t BotLastLevel = 3;
    std::filesystem::path BotScreenshots; // empty: none (the bot runs headless)
    bool BotStandStill = false;
    bool BotKeepGoing = false;   // a lost level is restarted instead of ending the run (soaks)
    double BotTimeLimit = 600.0; // seconds of game time a level may take
    int32_t BotMemoryEvery = 50; // levels between the log's resident-memory lines
};

// "A-B" or "A": levels from 1 with A <= B.
bool ParseLevelRange(const std::string& text, int32_t& first, int32_t& last);

// A run that was given no command, has no display and no input of its own (no --input, --frames,
// --screenshot or --headless) is the bot's: it shows the game playing its first levels.
bool PlaysItselfWithoutDisplay(const AppOptions& options, bool displayAvailable);

// Parses the command line. Returns an exit code when the program should stop at once
// (--help, or an error, which is printed with the usage).
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& options);

// $XDG_DATA_HOME/maskfire, else ~/.local/share/maskfire.
std::filesystem::path DefaultDataDir();

} // namespace maskfire
