#include "app/GameLoop.h"

#include "framework/model/Models.h"
#include "framework/tools/AppEventsProvider.h"
#include "framework/tools/Pool.h"
#include "framework/tools/Random.h"
#include "framework/tools/TemplateRegistry.h"
#include "framework/ui/GameUI.h"
#include "game/session/GameSettings.h"
#include "game/session/MainGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/storage/StorageSystem.h"
#include "platform/tween/TweenService.h"
#include "platform/window/Window.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <thread>

namespace maskfire {
namespace {

std::atomic<bool> g_interrupted{false};

void OnInterrupt(int) {
    g_interrupted = true;
}

// Static registries outlive one engine: a run starts and ends with them empty.
void ResetRunState() {
    Models::Clear();
    Pool::Reset();
    TemplateRegistry::Reset();
    AppEventsProvider::Reset();
    Resources::Reset();
    GameSettings::Reset();
    GameUI::ResetAll();
    TweenService::Instance().Reset();
}

class RunClock {
public:
    double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count(); }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

} // namespace

int RunApp(const AppOptions& options) {
    LogLevel level = LogLevel::Info;
    Log::ParseLevel(options.LogLevel, level);
    Log::SetLevel(level);

    const uint32_t seed = options.Seed.value_or(Random::SeedFromClock());
    Random::Seed(seed);
    Log::Info("Random seed {}", seed);

    std::error_code error;
    std::filesystem::create_directories(options.DataDir, error);
    if (error) {
        Log::Error("Data folder {} can't be created: {}", options.DataDir.string(), error.message());
        return 1;
    }
    Resources::SetContentDirectory(options.ContentDir);

    ScriptedInput script;
    if (!options.InputScript.empty()) {
        std::string problem;
        if (!script.LoadFile(options.InputScript.string(), problem)) {
            Log::Error("{}", problem);
            return 1;
        }
    }

    ResetRunState();
    int exitCode = 0;
    {
        auto engine = std::make_unique<Engine>();
        engine->AddSystem(std::make_unique<StorageSystem>(options.DataDir));
        Window window;
        bool headless = options.Headless || !Window::DisplayAvailable();
        if (!headless) {
            std::string problem;
            WindowSettings settings;
            settings.Visible = !Window::OffscreenDriver();
            if (!window.Open(settings, problem)) {
                Log::Warning("No window ({}); running headless", problem);
                headless = true;
            }
        }
        Log::Info("Running {}", headless ? "headless" : "in a window");

        switch (options.Command) {
            case AppCommand::Play: MainGame::CreateScene(engine->GetScene()); break;
            case AppCommand::Showcase:
                Log::Warning("The showcase needs the renderer; running the game instead");
                MainGame::CreateScene(engine->GetScene());
                break;
        }

        g_interrupted = false;
        const auto previousHandler = std::signal(SIGINT, OnInterrupt);
        std::signal(SIGTERM, OnInterrupt);

        const RunClock runClock;
        double lastFrameStart = runClock.Seconds();
        double realtime = 0.0;
        Clock& clock = engine->GetClock();
        Input& input = engine->GetInput();
        for (int64_t frame = 1; options.Frames == 0 || frame <= options.Frames; ++frame) {
            if (g_interrupted) {
                Log::Info("Interrupted at frame {}", frame);
                break;
            }
            input.BeginFrame();
            if (window.IsOpen() && !window.PollEvents(input)) {
                break;
            }
            script.Feed(frame, input);

            float deltaTime = options.FrameTime;
            if (headless) {
                realtime += deltaTime;
            } else {
                const double now = runClock.Seconds();
                deltaTime = frame == 1 ? options.FrameTime : static_cast<float>(now - lastFrameStart);
                lastFrameStart = now;
                realtime = now;
            }
            engine->Tick(deltaTime, realtime);

            if (headless && options.Frames > 0 && frame % 3600 == 0) {
                Log::Info("Frame {} of {}", frame, options.Frames);
            }
            if (!headless && clock.TargetFrameRate() > 0) {
                const double frameEnd = lastFrameStart + 1.0 / clock.TargetFrameRate();
                const double wait = frameEnd - runClock.Seconds();
                if (wait > 0.0) {
                    std::this_thread::sleep_for(std::chrono::duration<double>(wait));
                }
            }
        }
        std::signal(SIGINT, previousHandler);
        Log::Info("Stopped after {} frames", clock.FrameCount());
        engine.reset();
    }
    ResetRunState();
    return exitCode;
}

} // namespace maskfire
