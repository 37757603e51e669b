#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace maskfire {

enum class AppCommand : int32_t { Play = 0, Showcase = 1, AnalyticsReport = 2, CheckContent = 3, BalanceReport = 4 };

// Everything the command line can set.
struct AppOptions {
    AppCommand Command = AppCommand::Play;
    bool Headless = false;
    int64_t Frames = 0; // 0: run until the window closes (headless: until interrupted)
    std::optional<uint32_t> Seed;
    std::filesystem::path DataDir;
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
};

// Parses the command line. Returns an exit code when the program should stop at once
// (--help, or an error, which is printed with the usage).
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& options);

// $XDG_DATA_HOME/maskfire, else ~/.local/share/maskfire.
std::filesystem::path DefaultDataDir();

} // namespace maskfire
