/*
 * Turns the command line into a filled AppOptions, or into an exit code when the program should
 * stop. Validators look at the raw text first, then the parse writes most values straight into the
 * caller's struct through bound references. The seed, the level range, the device name and the
 * chosen command are settled only after the parse has succeeded. RunApp takes the result and asks
 * PlaysItselfWithoutDisplay whether a plain start becomes a bot run.
 */
#include "app/AppOptions.h"

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/ui/Screen.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <system_error>

namespace maskfire {
namespace {

// The whole text as one integer within [min, max]; CLI11's own conversion takes "" as 0 and
// clamps numbers beyond the type's range.
template <typename T>
CLI::Validator WholeInteger(T min, T max) {
    // A CLI11 validator returns an empty string to accept the text and a message to refuse it.
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            T value{};
            // from_chars takes no leading space or plus sign and stops at the first character it
            // can't use, so "12x" ends before the x and fails the end test.
            const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (text.empty() || status == std::errc::invalid_argument || end != text.data() + text.size()) {
                return "expected a whole number, found \"" + text + "\"";
            }
            // On overflow value stays 0, which may lie within the range, so the status must be
            // tested too. With a 32-bit int and 1..1000, "1001" fails on max and "99999999999" on
            // the status.
            if (status == std::errc::result_out_of_range || value < min || value > max) {
                return text + " is outside " + std::to_string(min) + ".." + std::to_string(max);
            }
            return {};
        },
        "INT in [" + std::to_string(min) + " - " + std::to_string(max) + "]");
}

// A finite number within [min, max]: a range test alone lets "nan" through.
CLI::Validator FiniteRange(float min, float max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            float value = 0.0f;
            const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
            // A number too large for a float, such as "1e99", comes back with an error status, so
            // it gets this message and not the range one.
            if (text.empty() || status != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
                return "expected a number, found \"" + text + "\"";
            }
            if (value < min || value > max) {
                return text + " is outside " + fmt::format("{}..{}", min, max);
            }
            return {};
        },
        fmt::format("FLOAT in [{} - {}]", min, max));
}

// Files the game reads whole: a regular file (not a device or a pipe) of a sane size.
CLI::Validator ReadableFile(uintmax_t maxBytes) {
    return CLI::Validator(
        [maxBytes](std::string& path) -> std::string {
            // These overloads report failure through ec instead of throwing, so a path that can't
            // be queried is refused like any other bad value.
            std::error_code ec;
            if (!std::filesystem::exists(path, ec)) {
                return "File does not exist: " + path;
            }
            if (!std::filesystem::is_regular_file(path, ec)) {
                return "Not a regular file: " + path;
            }
            // file_size sets ec, so it has to come before the test of ec. A file of exactly
            // maxBytes passes.
            if (std::filesystem::file_size(path, ec) > maxBytes || ec) {
                return "File is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MiB: " + path;
            }
            return {};
        },
        "FILE");
}

// "A-B" (or "A") as a range of levels from 1.
CLI::Validator LevelRange() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // Both numbers are thrown away: this only accepts or refuses the text, and
            // ParseAppOptions parses it again for the values.
            int32_t first = 0;
            int32_t last = 0;
            if (!ParseLevelRange(text, first, last)) {
                return "expected levels as A-B with 1 <= A <= B <= 100000, found \"" + text + "\"";
            }
            return {};
        },
        "A-B");
}

} // namespace

// Splits at the first dash: "2-4" gives 2 and 4, "7" gives 7 twice, while "-5" and "5-" fail on
// their empty side. first and last may already have changed when it returns false, so use them
// only after true.
bool ParseLevelRange(const std::string& text, int32_t& first, int32_t& last) {
    const size_t dash = text.find('-');
    const auto whole = [](std::string_view part, int32_t& value) {
        const auto [end, status] = std::from_chars(part.data(), part.data() + part.size(), value);
        return !part.empty() && status == std::errc() && end == part.data() + part.size();
    };
    const std::string_view all(text);
    if (dash == std::string::npos) {
        if (!whole(all, first)) {
            return false;
        }
        last = first;
    } else if (!whole(all.substr(0, dash), first) || !whole(all.substr(dash + 1), last)) {
        return false;
    }
    // "1--3" gets this far as 1 and -3, and is refused because first is above last.
    return first >= 1 && first <= last && last <= 100000;
}

// Zero frames and empty paths are the defaults, so "--frames 0" counts as not given. Options not
// tested here, such as a seed or a level, don't stop a plain run from becoming the bot's.
bool PlaysItselfWithoutDisplay(const AppOptions& options, bool displayAvailable) {
    return options.Command == AppCommand::Play && !options.Headless && !displayAvailable &&
           options.InputScript.empty() && options.Frames == 0 && options.Screenshot.empty();
}

// A variable set to an empty text counts as unset; otherwise the result would be a path relative
// to the working directory. That directory is used on purpose only when neither variable helps.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "maskfire";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "maskfire";
    }
    return std::filesystem::current_path() / "maskfire-data";
}

// CLI11 keeps references to the bound variables, so the locals seed and levels must live until the
// parse is done. When an exit code comes back, options may already be partly filled.
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& options) {
    CLI::App app{"maskfire: a top-down action game. Drag anywhere to steer; your character aims and fires by itself."};
    app.set_help_all_flag("--help-all", "Print help for every command");

    app.add_flag("--headless", options.Headless, "Run without a window (also chosen when no display is available)");
    app.add_option("--frames", options.Frames, "Stop after N frames (0: run until closed)")
        ->check(WholeInteger<int64_t>(0, std::numeric_limits<int64_t>::max()));
    // A separate variable, because options.Seed must stay empty unless the option is given: RunApp
    // then seeds from the clock, whereas "--seed 0" is a seed like any other.
    uint32_t seed = 0;
    CLI::Option* seedOption =
        app.add_option("--seed", seed, "Seed of the game's random numbers (default: from the clock)")
            ->check(WholeInteger<uint32_t>(0, std::numeric_limits<uint32_t>::max()));
    // Set before the option is added, since capture_default_str copies the variable's value at
    // that moment into the help.
    options.DataDir = DefaultDataDir();
    CLI::Option* dataDirOption =
        app.add_option("--data-dir", options.DataDir,
                       "Folder of the player's saves and settings (the bot: a fresh temporary one by default)")
            ->capture_default_str();
    options.ContentDir = MASKFIRE_DEFAULT_CONTENT_DIR;
    app.add_option("--content-dir", options.ContentDir, "Folder of the game's content")
        ->capture_default_str()
        ->check(CLI::ExistingDirectory);
    app.add_option("--log-level", options.LogLevel, "Log lines to show: debug, info, warning, error, off")
        ->check(CLI::IsMember({"debug", "info", "warning", "error", "off"}))
        ->capture_default_str();
    app.add_option("--frame-time", options.FrameTime, "Fixed frame time of headless runs, in seconds")
        ->check(FiniteRange(0.001f, 0.1f))
        ->capture_default_str();
    // Only the file's presence, kind and size are checked here; RunApp loads its lines later and
    // stops if that fails.
    app.add_option("--input", options.InputScript,
                   "Scripted input: lines '<frame> down|move|up <x> <y>' or '<frame> key <name>'")
        ->check(ReadableFile(ScriptedInput::MAX_FILE_BYTES));

    app.add_option("--screenshot", options.Screenshot,
                   "Write a PNG of one frame (needs a window or SDL_VIDEODRIVER=offscreen)");
    app.add_option("--screenshot-frame", options.ScreenshotFrame, "The frame --screenshot writes (1-based)")
        ->check(WholeInteger<int64_t>(1, std::numeric_limits<int64_t>::max()))
        ->capture_default_str();

    app.add_flag("--offline", options.Offline, "Report no internet connection (ads then fail to load)");

    app.add_option("--device", options.Device,
                   "Simulate the screen and safe area of a phone: " + Screen::DeviceNameList());
    // The range starts at 1 because 0 in options.Level stands for the saved level.
    app.add_option("--level", options.Level,
                   "Start on this level (region) instead of the saved one; the run saves from there")
        ->check(CLI::Range(1, 100000));
    app.add_option("--lang", options.Language, "Language of the texts: en, ru or de (default: from LANG)");
    app.add_option("--record", options.Record,
                   "Write every input the run is given (the bot's too) to this file, in the --input format");

    CLI::App* bot =
        app.add_subcommand("bot",
                           "Let the bot play levels through the game's own input and print one line per level; "
                           "exit 0 only when every level was won");
    // Options the subcommand doesn't know go up to the app, so "bot --seed 7" works as well as
    // "--seed 7 bot".
    bot->fallthrough();
    std::string levels;
    CLI::Option* levelsOption =
        bot->add_option("--levels", levels, "The levels (regions) to play, A-B (default 1-3)")->check(LevelRange());
    bot->add_option("--screenshots", options.BotScreenshots,
                    "Write the start, a fight moment and the result of each level to this folder (offscreen)");
    bot->add_flag("--stand-still", options.BotStandStill,
                  "The bot presses the buttons but never steers (shows that a level is not won by itself)");
    bot->add_flag("--keep-going", options.BotKeepGoing,
                  "Restart a lost level and play on; the run still fails if any level was lost");
    bot->add_option("--time-limit", options.BotTimeLimit, "Seconds of game time after which a level is timed out")
        ->check(CLI::Range(1.0, 36000.0))
        ->capture_default_str();
    bot->add_option("--memory-every", options.BotMemoryEvery, "Levels between the log's resident-memory lines (soaks)")
        ->check(CLI::Range(1, 100000))
        ->capture_default_str();

    CLI::App* showcase = app.add_subcommand("showcase", "Show the engine's showcase scenes");
    showcase->fallthrough(); // the run options apply to it too
    showcase->add_option("scene", options.ShowcaseName, "world, motion, interface or fight")
        ->check(CLI::IsMember({"world", "motion", "interface", "fight"}))
        ->capture_default_str();
    CLI::App* analyticsReport =
        app.add_subcommand("analytics-report", "Print the counts of logged analytics events per client and event");
    analyticsReport->fallthrough();
    CLI::App* checkContent =
        app.add_subcommand("check-content", "Load every asset of the content and list every problem found");
    checkContent->fallthrough();
    CLI::App* balanceReport =
        app.add_subcommand("balance-report", "Print every progression's value per level, as the game computes it");
    balanceReport->fallthrough();
    balanceReport->add_option("--levels", options.ReportLevels, "Levels to list, from 1")
        ->check(WholeInteger(1, 1000))
        ->capture_default_str();
    balanceReport->add_option("--csv", options.ReportCsv, "Also write the table to this file as CSV");

    try {
        // A request for help also arrives as a ParseError; app.exit prints the fitting text and
        // returns the code, which is 0 for help.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    // The device name is checked after the parse, but goes through app.exit so that it is reported
    // like a parse error. An empty name means no simulated device and is accepted.
    const auto devices = Screen::Devices();
    const bool knownDevice = std::any_of(devices.begin(), devices.end(), [&options](const DeviceProfile& device) {
        return device.Name == options.Device;
    });
    if (!options.Device.empty() && !knownDevice) {
        return app.exit(CLI::ValidationError(
            "--device", "unknown device " + options.Device + " (one of: " + Screen::DeviceNameList() + ")"));
    }
    if (*seedOption) {
        options.Seed = seed;
    }
    // DataDir already holds a default, so its value can't show whether the player chose it; the
    // count can. RunApp gives the bot a temporary folder only when this is false.
    options.DataDirGiven = dataDirOption->count() > 0;
    if (*levelsOption) {
        // The result can be ignored because LevelRange has already accepted this text. Without the
        // option the bot's range keeps its defaults, 1 and 3.
        ParseLevelRange(levels, options.BotFirstLevel, options.BotLastLevel);
    }
    // With no subcommand parsed, Command keeps the value it came in with, Play by default. Should
    // several be parsed, the first match in this chain wins.
    if (showcase->parsed()) {
        options.Command = AppCommand::Showcase;
    } else if (analyticsReport->parsed()) {
        options.Command = AppCommand::AnalyticsReport;
    } else if (checkContent->parsed()) {
        options.Command = AppCommand::CheckContent;
    } else if (balanceReport->parsed()) {
        options.Command = AppCommand::BalanceReport;
    } else if (bot->parsed()) {
        options.Command = AppCommand::Bot;
    }
    return std::nullopt;
}

} // namespace maskfire
