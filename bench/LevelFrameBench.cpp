// The game as a player meets it, on the busiest shipped map (the most enemies):
// - BM_StartUpToFirstInteractiveFrame: from an empty process state to the first frame in which
//   the menu takes input (the loader has finished), as a headless start does it: the content
//   check, assets, localization, the engine and its systems, the scene, then frames until the
//   loader is done. A fresh data folder each time (a first start).
// - BM_BusiestLevelFrame: one frame of that level in play, every enemy alerted and attacking, the
//   player (who cannot fall) firing back. Game work only (headless), with allocations.
// - BM_BusiestLevelFrameOffscreen: the same frame drawn offscreen at 540x960 through the real
//   renderer (software GL when there is no GPU), wall time.
// Allocations are counted at malloc (on every thread; the GL driver's threads included).

#include "framework/model/Models.h"
#include "framework/tools/AppEventsProvider.h"
#include "framework/tools/Pool.h"
#include "framework/tools/Random.h"
#include "framework/tools/SingletonAsset.h"
#include "framework/tools/TemplateRegistry.h"
#include "framework/ui/GameUI.h"
#include "game/combat/unit/UnitContainer.h"
#include "game/combat/unit/UnitModel.h"
#include "game/content/ContentCheck.h"
#include "game/content/GameAssets.h"
#include "game/model/balance/EnemyConfig.h"
#include "game/model/balance/GameBalance.h"
#include "game/session/GameModel.h"
#include "game/session/GameSave.h"
#include "game/session/GameSettings.h"
#include "game/session/LoaderModel.h"
#include "game/session/MainGame.h"
#include "game/session/MapData.h"
#include "game/session/MapLoader.h"
#include "game/session/RunState.h"
#include "game/tutorial/TutorialModel.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/masks/ChooseMaskWindow.h"
#include "platform/ads/AdNetwork.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/device/Device.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/StorageSystem.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

namespace maskfire {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int MAX_LOAD_FRAMES = 600;
constexpr int MAX_TUTORIAL_STEPS = 64;

std::filesystem::path ContentDir() {
    return std::filesystem::path(MASKFIRE_SOURCE_DIR) / "content";
}

// The shipped map with the most enemies, and how many.
std::pair<int, size_t> BusiestMap() {
    static const std::pair<int, size_t> busiest = [] {
        std::pair<int, size_t> best{1, 0};
        for (int id = 1; std::filesystem::exists(MapLoader::MapFile(ContentDir(), id)); ++id) {
            std::vector<MapIssue> issues;
            const std::optional<MapData> map = MapData::Load(MapLoader::MapFile(ContentDir(), id), issues);
            if (map && map->Enemies.size() > best.second) {
                best = {id, map->Enemies.size()};
            }
        }
        return best;
    }();
    return busiest;
}

// One run of the game as the executable sets it up, headless or into an offscreen window.
class GameRun {
public:
    GameRun(int region, bool offscreen) : _data(std::filesystem::temp_directory_path() / "maskfire_level_bench") {
        Log::SetLevel(LogLevel::Warning);
        std::filesystem::remove_all(_data);
        std::filesystem::create_directories(_data);
        if (offscreen) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            WindowSettings settings;
            settings.Visible = false;
            if (!_window.Open(settings, _problem)) {
                return;
            }
        }
        std::ostringstream ignored;
        if (!ContentIsPlayable(ContentDir(), ignored)) {
            _problem = "the shipped content is not playable";
            return;
        }
        ResetRunState();
        Resources::SetContentDirectory(ContentDir());
        RegisterGameAssets();
        InitLocalization("en");
        Device::SetOffline(true);
        Random::Seed(7);
        _engine = std::make_unique<Engine>();
        _engine->AddSystem(std::make_unique<StorageSystem>(_data));
        if (offscreen) {
            _renderer = AttachRenderSystem(*_engine, _window, _problem);
            if (!_renderer) {
                return;
            }
        }
        _engine->AddSystem(std::make_unique<PhysicsWorld>());
        _engine->AddSystem(std::make_unique<NavigationWorld>());
        _engine->AddSystem(std::make_unique<AnimationSystem>());
        _engine->AddSystem(std::make_unique<TweenSystem>());
        _engine->AddSystem(std::make_unique<UiSystem>());
        _engine->AddSystem(AdNetwork::FromDataDir(_data, !offscreen));
        _engine->AddSystem(std::make_unique<AnalyticsServices>(_data));
        MainGame::StartRegion = region;
        MainGame::CreateScene(_engine->GetScene());
        for (int frame = 0; frame < MAX_LOAD_FRAMES && !Loaded(); ++frame) {
            Frame();
        }
        if (!Loaded()) {
            _problem = "the game did not finish loading";
        }
    }

    ~GameRun() {
        _engine.reset();
        ResetRunState();
        MainGame::StartRegion = 0;
        Device::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(_data, ignored);
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    const std::string& Problem() const { return _problem; }
    RenderSystem* Renderer() const { return _renderer; }

    void Frame() {
        _engine->GetInput().BeginFrame();
        _realtime += FRAME;
        _engine->Tick(FRAME, _realtime);
    }

    // Presses play on the menu; the player cannot fall and every enemy comes for it.
    bool StartFight() {
        GameModel* game = Models::Get<GameModel>();
        HUD* hud = GameUI::Get<HUD>();
        if (!game || !hud || !game->Player() || !game->EnemyContainer()) {
            _problem = "no level to play";
            return false;
        }
        hud->OnPressedPlay();
        // A player on the busiest map finished the tutorials long ago: their windows and dims
        // over the fight are not the frame being measured.
        if (TutorialModel* tutorial = Models::Get<TutorialModel>()) {
            for (int step = 0; step < MAX_TUTORIAL_STEPS && tutorial->IsActive(); ++step) {
                tutorial->FinishStep();
                Frame();
            }
        }
        // The mask offer that opens before the fight is passed, as the continue button does.
        if (ChooseMaskWindow* masks = GameUI::Get<ChooseMaskWindow>(); masks && masks->IsOpened()) {
            masks->Close();
        }
        UnitModel& player = *game->Player();
        if (const std::shared_ptr<GameParam> maxHp = player.GetParam(GameParamType::MaxHp, 0.0f, false)) {
            maxHp->SetValue(1.0e9f);
        }
        player.ResetParam();
        for (const auto& enemy : game->EnemyContainer()->All) {
            enemy->GoToAttackPlayer(false, false);
        }
        _game = game;
        return true;
    }

    size_t EnemiesStanding() const {
        size_t count = 0;
        for (const auto& enemy : _game->EnemyContainer()->All) {
            count += enemy->IsDead() ? 0u : 1u;
        }
        return count;
    }
    size_t ShotsInFlight() const { return _game->Projectiles().size(); }

private:
    bool Loaded() const {
        const LoaderModel* loader = Models::Get<LoaderModel>();
        return loader && loader->State() == LoaderState::Finished;
    }

    std::filesystem::path _data;
    Window _window; // outlives the engine: the renderer draws into it
    std::unique_ptr<Engine> _engine;
    RenderSystem* _renderer = nullptr;
    GameModel* _game = nullptr;
    std::string _problem;
    double _realtime = 0.0;
};

// Enemies keep their hit points while the level is measured: the fight goes on.
void MakeEnemiesTough() {
    GameBalance& balance = *SingletonAsset<GameBalance>::Instance();
    for (EnemyConfig& config : balance.EnemiesConfig) {
        config.Hp = 100000000;
    }
}

void BM_StartUpToFirstInteractiveFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto run = std::make_unique<GameRun>(1, false);
        const Clock::time_point end = Clock::now();
        if (!run->Problem().empty()) {
            state.SkipWithError(run->Problem().c_str());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        run.reset();
    }
}
BENCHMARK(BM_StartUpToFirstInteractiveFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void RunLevel(benchmark::State& state, bool offscreen) {
    const auto [region, enemies] = BusiestMap();
    GameRun run(region, offscreen);
    if (!run.Problem().empty()) {
        state.SkipWithError(run.Problem().c_str());
        return;
    }
    MakeEnemiesTough();
    if (!run.StartFight()) {
        state.SkipWithError(run.Problem().c_str());
        return;
    }
    for (int i = 0; i < 300; ++i) { // warm-up: the enemies come and open fire
        run.Frame();
    }
    size_t shots = 0;
    const bool trace = bench::TraceAllocationsIfAsked();
    const size_t before = bench::Allocations();
    for (auto _ : state) {
        run.Frame();
        shots += run.ShotsInFlight();
    }
    if (trace) {
        bench::PrintAllocationTraces(STDERR_FILENO);
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / frames);
    state.counters["map_enemies"] = benchmark::Counter(static_cast<double>(enemies));
    state.counters["enemies_standing"] = benchmark::Counter(static_cast<double>(run.EnemiesStanding()));
    state.counters["shots_in_flight"] = benchmark::Counter(static_cast<double>(shots) / frames);
    if (RenderSystem* renderer = run.Renderer()) {
        if (const char* path = std::getenv("MASKFIRE_BENCH_SCREENSHOT")) { // to look at the measured frame
            renderer->RequestScreenshot(path);
            run.Frame();
        }
        state.counters["draw_calls"] = benchmark::Counter(renderer->Stats().DrawCalls);
        state.counters["samples"] = benchmark::Counter(renderer->Samples);
    }
    state.SetLabel("map " + std::to_string(region));
}

void BM_BusiestLevelFrame(benchmark::State& state) {
    RunLevel(state, false);
}
BENCHMARK(BM_BusiestLevelFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_BusiestLevelFrameOffscreen(benchmark::State& state) {
    RunLevel(state, true);
}
BENCHMARK(BM_BusiestLevelFrameOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace
} // namespace maskfire

BENCHMARK_MAIN();
