#include "app/GameLoop.h"

#include "app/InputRecorder.h"
#include "app/bot/Bot.h"
#include "app/bot/BotPictures.h"
#include "app/bot/BotReport.h"
#include "app/bot/BotWorld.h"
#include "app/showcase/ShowcaseScenes.h"
#include "framework/model/Models.h"
#include "framework/tools/AppEventsProvider.h"
#include "framework/tools/Pool.h"
#include "framework/tools/Random.h"
#include "framework/tools/TemplateRegistry.h"
#include "framework/ui/GameUI.h"
#include "game/content/BalanceReport.h"
#include "game/content/ContentCheck.h"
#include "game/content/GameAssets.h"
#include "game/session/GameSave.h"
#include "game/session/GameSettings.h"
#include "game/session/MainGame.h"
#include "game/session/RunState.h"
#include "platform/ads/AdNetwork.h"
#include "platform/analytics/AnalyticsReport.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/config/AccountSettings.h"
#include "platform/config/ConfigFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/device/Device.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/FramePacer.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/DataDirLock.h"
#include "platform/storage/StorageSystem.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/FocusPause.h"
#include "platform/window/Window.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace maskfire {
namespace {

constexpr int64_t PROGRESS_EVERY = 3600; // frames between progress lines of long unattended runs

std::atomic<bool> g_interrupted{false};

void OnInterrupt(int) {
    g_interrupted = true;
}

// An interrupt or a quit request from the desktop, from the start of a run to its end, stops
// the frame loop (or keeps it from starting) so the run ends the ordinary way.
class InterruptGuard {
public:
    InterruptGuard() {
        g_interrupted = false;
        _previousInterrupt = std::signal(SIGINT, OnInterrupt);
        _previousTerminate = std::signal(SIGTERM, OnInterrupt);
    }
    ~InterruptGuard() {
        std::signal(SIGINT, _previousInterrupt);
        std::signal(SIGTERM, _previousTerminate);
    }
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

private:
    void (*_previousInterrupt)(int) = SIG_DFL;
    void (*_previousTerminate)(int) = SIG_DFL;
};

// What one run shows and how it is stepped, decided once at its start.
struct RunMode {
    bool Windowed = false; // a window (visible or offscreen) with a renderer
    bool Paced = false;    // a visible window: real frame times, paced to the target rate
    bool Audio = false;
};

void BuildScene(const AppOptions& options, Engine& engine, bool audio) {
    switch (options.Command) {
        case AppCommand::Play:
        case AppCommand::Bot:
            MainGame::StartRegion = options.Level;
            MainGame::CreateScene(engine.GetScene());
            break;
        case AppCommand::Showcase: {
            ShowcaseScene scene = ShowcaseScene::World;
            ParseShowcaseScene(options.ShowcaseName, scene);
            BuildShowcaseScene(scene, engine);
            if (audio) {
                AudioSource& music = engine.GetScene().CreateObject("Music").AddScript<AudioSource>();
                music.SetClip(SoundLibrary::Instance().Get("MainTheme"));
                music.SetLoop(true);
                music.SetVolume(0.6f);
                music.Play();
            }
            break;
        }
        case AppCommand::AnalyticsReport:
        case AppCommand::CheckContent:
        case AppCommand::BalanceReport: break;
    }
}

// The window outlives the engine: the renderer draws into it until the engine goes.
RunMode OpenDisplay(const AppOptions& options, Window& window, Engine& engine) {
    RunMode mode;
    if (options.Headless || !Window::DisplayAvailable()) {
        return mode;
    }
    std::string problem;
    WindowSettings settings;
    settings.Visible = !Window::OffscreenDriver();
    // Offscreen frames are pictures of a fixed size; only a visible window comes back where it was.
    if (settings.Visible) {
        if (const auto placement = WindowPlacement::Load(options.DataDir / WindowPlacement::FILE_NAME, problem)) {
            settings.Apply(*placement);
        } else if (!problem.empty()) {
            Log::Warning("{}; the window opens at its default place", problem);
            problem.clear();
        }
    }
    if (!window.Open(settings, problem)) {
        Log::Warning("No window ({}); running headless", problem);
        return mode;
    }
    if (!AttachRenderSystem(engine, window, problem)) {
        Log::Warning("No OpenGL 3.3 context ({}); running headless", problem);
        window.Close(); // nothing would ever be drawn into it
        return mode;
    }
    mode.Windowed = true;
    mode.Paced = settings.Visible;
    // Offscreen frames are for pictures: no one listens.
    if (mode.Paced) {
        mode.Audio = AudioDevice::Open(problem);
        if (!mode.Audio) {
            Log::Warning("No sound ({})", problem);
        }
    }
    return mode;
}

// The engine's services in the order they step each frame: the world (physics, navigation,
// animation), then the interface and what draws over it (and takes the pointer before it),
// then the platform services. Ads close by themselves where nobody watches (headless and
// offscreen alike), so drawing a run does not change its course.
void AddSystems(const AppOptions& options, const ConfigFile& config, Engine& engine, bool unattended) {
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    engine.AddSystem(std::make_unique<NavigationWorld>());
    engine.AddSystem(std::make_unique<AnimationSystem>());
    engine.AddSystem(std::make_unique<TweenSystem>());
    UiSystem& ui = engine.AddSystem(std::make_unique<UiSystem>());
    ui.SetCover(&engine.AddSystem(AdNetwork::FromConfig(config, unattended)));
    engine.AddSystem(std::make_unique<AnalyticsServices>(options.DataDir));
}

// A bot run's own data folder, made fresh and removed at the end, so the bot never plays on (or
// over) a player's progress unless it is given a folder.
class ScratchDataDir {
public:
    ScratchDataDir() = default;
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;
    ~ScratchDataDir() {
        if (!_path.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(_path, ec);
        }
    }
    bool Make(std::filesystem::path& path) {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) {
            return false;
        }
        std::string pattern = (base / "maskfire-bot-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            return false;
        }
        _path = pattern;
        path = _path;
        return true;
    }

private:
    std::filesystem::path _path;
};

// The bot's run: the world it reads, its hand (none when it replays a recorded run), its
// report and its pictures.
struct BotRun {
    BotRun(const AppOptions& options, std::ostream& out)
        : World(options.ContentDir),
          Report(options.BotFirstLevel, options.BotLastLevel, options.FrameTime, out, options.BotTimeLimit,
                 options.BotKeepGoing) {
        Report.SetMemoryEvery(options.BotMemoryEvery);
        if (options.InputScript.empty()) {
            Hand.emplace(options.BotStandStill);
        }
        if (!options.BotScreenshots.empty()) {
            Pictures.emplace(options.BotScreenshots);
        }
        Events.reserve(8);
    }
    BotWorld World;
    BotReport Report;
    std::optional<Bot> Hand;
    std::optional<BotPictures> Pictures;
    ScriptedInput Fed; // the hand's events go in through the scripted input, like a recorded run's
    std::vector<ScriptedInput::Event> Events;
};

// The bot's choices on top of the command line: headless unless it takes pictures (offscreen),
// a fresh data folder unless one was given, and its first level as the start.
bool PrepareBotRun(AppOptions& run, ScratchDataDir& scratch) {
    run.Headless = run.BotScreenshots.empty();
    if (!run.BotScreenshots.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(run.BotScreenshots, ec);
        if (ec) {
            Log::Error("Can't make the screenshot folder {}: {}", run.BotScreenshots.string(), ec.message());
            return false;
        }
        if (!Window::OffscreenDriver()) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1); // pictures without a window on the desktop
        }
    }
    if (!run.DataDirGiven && !scratch.Make(run.DataDir)) {
        Log::Error("Can't make a data folder for the bot");
        return false;
    }
    if (run.BotFirstLevel > 1) {
        run.Level = run.BotFirstLevel;
    }
    return true;
}

} // namespace

int RunApp(const AppOptions& given) {
    AppOptions options = given;
    if (PlaysItselfWithoutDisplay(options, Window::DisplayAvailable())) {
        options.Command = AppCommand::Bot;
    }
    ScratchDataDir scratch;
    if (options.Command == AppCommand::Bot && !PrepareBotRun(options, scratch)) {
        return 1;
    }
    switch (options.Command) {
        case AppCommand::AnalyticsReport: return RunAnalyticsReport(options.DataDir, std::cout);
        case AppCommand::CheckContent: return RunCheckContent(options.ContentDir, std::cout);
        case AppCommand::BalanceReport:
            return RunBalanceReport(options.ContentDir, options.ReportLevels, options.ReportCsv, std::cout);
        case AppCommand::Play:
        case AppCommand::Bot:
        case AppCommand::Showcase: break;
    }
    const InterruptGuard interrupts;
    const bool botRun = options.Command == AppCommand::Bot;
    // The game refuses broken content rather than running on zeros.
    if ((options.Command == AppCommand::Play || botRun) && !ContentIsPlayable(options.ContentDir, std::cerr)) {
        return 1;
    }
    LogLevel level = LogLevel::Info;
    Log::ParseLevel(options.LogLevel, level);
    Log::SetLevel(level);

    const uint32_t seed = options.Seed.value_or(Random::SeedFromClock());
    Random::Seed(seed);
    Log::Info("Random seed {}", seed);

    // Held for the whole run: a second game on the same folder would overwrite this one's save.
    DataDirLock dataDirLock;
    if (std::string problem; !dataDirLock.Acquire(options.DataDir, problem)) {
        Log::Error("The game can't start: {}", problem);
        return 1;
    }

    ScriptedInput script;
    if (!options.InputScript.empty()) {
        std::string problem;
        if (!script.LoadFile(options.InputScript.string(), problem)) {
            Log::Error("{}", problem);
            return 1;
        }
    }

    InputRecorder recorder;
    if (!options.Record.empty()) {
        std::string problem;
        const std::string header = fmt::format(
            "maskfire input record: replay with --input this file --seed {}{}", seed,
            botRun ? fmt::format(" (bot --levels {}-{})", options.BotFirstLevel, options.BotLastLevel) : std::string());
        if (!recorder.Open(options.Record, header, problem)) {
            Log::Error("{}", problem);
            return 1;
        }
    }

    ResetRunState();
    Resources::SetContentDirectory(options.ContentDir);
    RegisterGameAssets();
    InitLocalization(options.Language);
    if (!options.Device.empty()) {
        Screen::SetDevice(options.Device);
    }
    // Read once: the account settings and the ad network share it, and its problems are told once.
    const ConfigFile config = ConfigFile::Load(options.DataDir);
    AccountSettings::Load(config);
    Device::SetOffline(options.Offline);

    int exitCode = 0;
    Window window;
    auto engine = std::make_unique<Engine>();
    engine->AddSystem(std::make_unique<StorageSystem>(options.DataDir));
    if (const KeyValueStore& store = engine->GetSystem<StorageSystem>()->Store(); !store.Usable()) {
        // Playing on would lose the player's progress: stop before anything is written.
        Log::Error("The game can't start: {}", store.Problem());
        engine.reset();
        ResetRunState();
        return 1;
    }
    const RunMode mode = OpenDisplay(options, window, *engine);
    AddSystems(options, config, *engine, !mode.Paced);
    Device::SetUrlOpenMode(mode.Paced ? UrlOpenMode::Launch : UrlOpenMode::Log);
    RenderSystem* renderer = engine->GetSystem<RenderSystem>();
    const bool wantsPicture = !options.Screenshot.empty();
    if (wantsPicture && !renderer) {
        Log::Error("Can't write {}: screenshots need a window or SDL_VIDEODRIVER=offscreen",
                   options.Screenshot.string());
        engine.reset();
        ResetRunState();
        return 1;
    }
    Log::Info("Running {}", mode.Windowed ? (mode.Paced ? "in a window" : "offscreen") : "headless");
    BuildScene(options, *engine, mode.Audio);
    std::optional<BotRun> bot;
    if (botRun) {
        bot.emplace(options, std::cout);
        Log::Info("The bot plays levels {}-{}{}", options.BotFirstLevel, options.BotLastLevel,
                  bot->Hand ? "" : " as recorded");
    }
    const auto wallStart = std::chrono::steady_clock::now();

    // A visible window runs on real frame times, paced to the target rate; offscreen and
    // headless runs (and a frame that is photographed) step the fixed frame time, so their
    // frames are a pure function of the inputs and the seed.
    Clock& clock = engine->GetClock();
    Input& input = engine->GetInput();
    FramePacer pacer(mode.Paced ? 60 : 0);
    FocusPause focusPause;
    double realtime = 0.0;
    for (int64_t frame = 1; options.Frames == 0 || frame <= options.Frames; ++frame) {
        if (g_interrupted) {
            Log::Info("Interrupted at frame {}", frame);
            break;
        }
        input.BeginFrame();
        if (mode.Windowed && !window.PollEvents(input)) {
            break;
        }
        if (mode.Paced) {
            focusPause.Update(window.Focused(), clock);
        }
        if (mode.Paced && recorder.IsOpen()) {
            recorder.RecordPointer(frame, input);
        }
        script.Feed(frame, input);
        recorder.RecordFed(script);

        std::optional<std::filesystem::path> botPicture;
        if (bot) {
            // The bot reads what the last frame left, then gives this frame's input.
            bot->World.Read();
            bot->Report.Observe(bot->World, frame);
            if (bot->Report.Finished()) {
                break;
            }
            if (bot->Hand && !bot->Report.Failed()) {
                bot->Events.clear();
                bot->Hand->Think(bot->World, frame, bot->Events);
                for (const ScriptedInput::Event& event : bot->Events) {
                    bot->Fed.Add(event);
                    recorder.Record(event);
                }
                bot->Fed.Feed(frame, input);
            }
            if (bot->Pictures && renderer) {
                const char* pressed = bot->Hand ? bot->Hand->PressedNow() : nullptr;
                const bool resultPressed = pressed && std::string_view(pressed) == "continue on the result";
                botPicture = bot->Pictures->Wanted(bot->World, bot->Report, frame, resultPressed);
            }
        }

        const bool photograph = (wantsPicture && frame == options.ScreenshotFrame) || botPicture;
        float deltaTime = options.FrameTime;
        if (mode.Paced) {
            pacer.SetTargetFrameRate(clock.TargetFrameRate() > 0 ? clock.TargetFrameRate() : 60);
            const double waited = pacer.Wait();
            realtime += waited;
            if (waited > 0.0 && !photograph) {
                deltaTime = static_cast<float>(waited);
            }
        } else {
            realtime += deltaTime;
        }

        if (photograph) {
            renderer->RequestScreenshot(botPicture ? *botPicture : options.Screenshot);
        }
        engine->Tick(deltaTime, realtime);
        if (photograph) {
            if (!renderer->LastScreenshotOk()) {
                Log::Error("Screenshot failed: {}", renderer->LastScreenshotError());
                exitCode = 1;
            }
            // Offscreen, without a frame count, the picture was all that was asked for; a
            // visible window runs on until the player closes it.
            if (options.Frames == 0 && !mode.Paced && !bot) {
                break;
            }
        }
        if (!mode.Paced && frame % PROGRESS_EVERY == 0) {
            if (options.Frames > 0) {
                Log::Info("Frame {} of {}", frame, options.Frames);
            } else {
                Log::Info("Frame {}", frame);
            }
        }
    }
    if (wantsPicture && clock.FrameCount() < options.ScreenshotFrame) {
        Log::Error("Screenshot frame {} was never reached", options.ScreenshotFrame);
        exitCode = 1;
    }
    Log::Info("Stopped after {} frames", clock.FrameCount());
    if (bot) {
        bot->Report.PrintSummary();
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
        Log::Info("The bot's run took {:.1f} s ({} frames)", wall.count(), clock.FrameCount());
        if (exitCode == 0) {
            exitCode = bot->Report.ExitCode();
        }
    }

    if (mode.Paced) {
        std::string problem;
        if (!window.Placement().Save(options.DataDir / WindowPlacement::FILE_NAME, problem)) {
            Log::Warning("The window's place is not remembered: {}", problem);
        }
    }
    engine.reset();
    if (mode.Audio) {
        AudioDevice::Close();
    }
    ResetRunState();
    Device::Reset();
    return exitCode;
}

} // namespace maskfire
