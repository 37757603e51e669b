// One frame of the whole game in a 50-enemy fight: the real game scene loaded as a headless run,
// 50 enemies of the shipped templates (animated humanoids with ragdolls, aiming rigs and guns)
// around the player on a baked navigation mesh, every one of them alerted, aiming and firing shots
// that the weapons' clips send, the player firing back. The frame is stepped here as the engine
// steps it, timing its parts: logic (the game's scripts and models: units, shots, windows),
// physics (fixed steps with the shots' and limbs' contacts), navigation (agents), animation (the
// controllers with their events, then the aiming rigs after all updates). Global operator new
// is counted while the measured frames run.

#include "framework/model/Models.h"
#include "framework/tools/AppEventsProvider.h"
#include "framework/tools/Pool.h"
#include "framework/tools/Random.h"
#include "framework/tools/SingletonAsset.h"
#include "framework/tools/TemplateRegistry.h"
#include "framework/ui/GameUI.h"
#include "game/combat/unit/UnitContainer.h"
#include "game/combat/unit/UnitModel.h"
#include "game/combat/view/UnitView.h"
#include "game/content/GameAssets.h"
#include "game/model/balance/EnemyConfig.h"
#include "game/model/balance/GameBalance.h"
#include "game/session/GameModel.h"
#include "game/session/GameSave.h"
#include "game/session/GameSettings.h"
#include "game/session/LoaderModel.h"
#include "game/session/MainGame.h"
#include "game/session/RunState.h"
#include "platform/ads/AdNetwork.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/device/Device.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/StorageSystem.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

namespace maskfire {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int ENEMIES = 50;
constexpr glm::vec3 ARENA{500.0f, 0.0f, 500.0f};
constexpr float ARENA_HALF = 30.0f;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

class Fight {
public:
    Fight() : _data(std::filesystem::temp_directory_path() / "maskfire_fight_bench") {
        Log::SetLevel(LogLevel::Warning);
        std::filesystem::remove_all(_data);
        std::filesystem::create_directories(_data);
        ResetRunState();
        Resources::SetContentDirectory(std::filesystem::path(MASKFIRE_SOURCE_DIR) / "content");
        RegisterGameAssets();
        InitLocalization("en");
        Device::SetOffline(true);
        Random::Seed(5);
        // Nobody falls while the fight is measured.
        GameBalance& balance = *SingletonAsset<GameBalance>::Instance();
        balance.PlayerConfig.Hp = 1000000000;
        for (EnemyConfig& config : balance.EnemiesConfig) {
            config.Hp = 100000000;
        }

        _engine = std::make_unique<Engine>();
        _engine->AddSystem(std::make_unique<StorageSystem>(_data));
        _physics = &_engine->AddSystem(std::make_unique<PhysicsWorld>());
        _navigation = &_engine->AddSystem(std::make_unique<NavigationWorld>());
        _animation = &_engine->AddSystem(std::make_unique<AnimationSystem>());
        _tweens = &_engine->AddSystem(std::make_unique<TweenSystem>());
        _ui = &_engine->AddSystem(std::make_unique<UiSystem>());
        _engine->AddSystem(AdNetwork::FromDataDir(_data, true));
        _engine->AddSystem(std::make_unique<AnalyticsServices>(_data));

        MainGame::CreateScene(_engine->GetScene());
        for (int frame = 0; frame < 120 && !Loaded(); ++frame) {
            _engine->GetInput().BeginFrame();
            _realtime += FRAME;
            _engine->Tick(FRAME, _realtime);
        }
        _game = Models::Get<GameModel>();
        BuildArena();
    }

    ~Fight() {
        _engine.reset();
        ResetRunState();
        Device::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(_data, ignored);
    }

    bool Ready() const { return _game && _game->Player() && _game->Player()->View(); }

    // One engine frame, its parts timed (see the file comment).
    void Frame() {
        const Clock::time_point start = Clock::now();
        Engine& engine = *_engine;
        engine.GetInput().BeginFrame();
        _realtime += FRAME;
        engine.GetClock().Advance(FRAME, _realtime);
        const float deltaTime = engine.GetClock().DeltaTime();
        Scene& scene = engine.GetScene();

        _fixed += deltaTime;
        while (_fixed >= maskfire::Clock::FIXED_DELTA_TIME) {
            _fixed -= maskfire::Clock::FIXED_DELTA_TIME;
            _physics->FixedUpdate(maskfire::Clock::FIXED_DELTA_TIME);
        }
        const Clock::time_point physics = Clock::now();
        scene.Update(deltaTime);
        const Clock::time_point logic = Clock::now();
        _navigation->Update(deltaTime);
        const Clock::time_point navigation = Clock::now();
        _animation->Update(deltaTime);
        const Clock::time_point animation = Clock::now();
        _tweens->Update(deltaTime);
        _ui->Update(deltaTime);
        const Clock::time_point other = Clock::now();
        scene.LateUpdate();
        _animation->LateUpdate(deltaTime);
        _ui->LateUpdate(deltaTime);
        scene.EndFrame(deltaTime);
        const Clock::time_point end = Clock::now();

        Physics += Seconds(start, physics);
        Logic += Seconds(physics, logic);
        Navigation += Seconds(logic, navigation);
        Animation += Seconds(navigation, animation) + Seconds(other, end);
        Other += Seconds(animation, other);
        ShotFrames += _game->Projectiles().empty() ? 0 : 1;
        ++Frames;
    }

    size_t Attacking() const {
        size_t count = 0;
        for (const auto& enemy : _game->EnemyContainer()->All) {
            count += enemy->State() == UnitModel::UnitState::Moving ? 1u : 0u;
        }
        return count;
    }
    size_t ShotsInFlight() const { return _game->Projectiles().size(); }
    bool PlayerStanding() const { return !_game->Player()->IsDead(); }
    void ResetTimes() {
        Physics = Logic = Navigation = Animation = Other = 0.0;
        ShotFrames = Frames = 0;
    }

    double Physics = 0.0;
    double Logic = 0.0;
    double Navigation = 0.0;
    double Animation = 0.0;
    double Other = 0.0;
    size_t ShotFrames = 0; // frames with shots in the air
    size_t Frames = 0;

private:
    bool Loaded() const {
        const LoaderModel* loader = Models::Get<LoaderModel>();
        return loader && loader->State() == LoaderState::Finished;
    }

    // A walled yard far from the first level's map, its navigation mesh baked, the player in the
    // middle with the starting gun and the enemies around it; the map's own enemies leave.
    void BuildArena() {
        if (!_game || !_game->Player() || !_game->EnemyContainer()) {
            return;
        }
        _game->EnemyContainer()->ClearAll();
        Scene& scene = _engine->GetScene();
        GameObject& ground = scene.CreateObject("BenchGround");
        ground.GetTransform().SetPosition(ARENA - glm::vec3(0.0f, 0.5f, 0.0f));
        ground.AddScript<BoxCollider>(glm::vec3(2.0f * ARENA_HALF, 1.0f, 2.0f * ARENA_HALF));
        NavMeshSource source;
        source.BoundsMin = ARENA - glm::vec3(ARENA_HALF, 0.0f, ARENA_HALF);
        source.BoundsMax = ARENA + glm::vec3(ARENA_HALF, 0.0f, ARENA_HALF);
        _navigation->Bake(source);

        UnitModel& player = *_game->Player();
        // Fifty guns on one player: it must stand through every measured frame.
        if (const std::shared_ptr<GameParam> maxHp = player.GetParam(GameParamType::MaxHp, 0.0f, false)) {
            maxHp->SetValue(1.0e9f);
        }
        player.ResetParam();
        player.SetPosition(ARENA);
        player.EquipWeapon(_game->ChosenWeapons());
        // Enough shots for every enemy firing at once: none is made during the fight.
        _game->CreateProjectile(ENEMIES * 4, UnitType::EnemyBase);
        _game->CreateProjectile(20, UnitType::Player);

        const EnemyType types[] = {EnemyType::Shirt, EnemyType::Tommy};
        for (int i = 0; i < ENEMIES; ++i) {
            const EnemyType type = types[i % 2];
            UnitView* source = TemplateRegistry::LoadTemplate<UnitView>(std::function<bool(const UnitView&)>(
                [type](const UnitView& view) { return view.Type == UnitType::EnemyBase && view.EnemyType == type; }));
            if (!source) {
                continue;
            }
            // Placed before it wakes: its agent starts on the mesh.
            GameObject* copy = scene.Instantiate(*source->Owner(), MainGame::UnitsContainer, false, false);
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(ENEMIES);
            const float radius = 5.0f + 2.0f * static_cast<float>(i % 3);
            copy->GetTransform().SetPosition(ARENA + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * radius);
            copy->SetActive(true);
            if (UnitModel* enemy = _game->EnemyContainer()->AddEnemy(*copy->GetScript<UnitView>(), i + 1)) {
                enemy->GoToAttackPlayer(false, false);
            }
        }
    }

    std::filesystem::path _data;
    std::unique_ptr<Engine> _engine;
    PhysicsWorld* _physics = nullptr;
    NavigationWorld* _navigation = nullptr;
    AnimationSystem* _animation = nullptr;
    TweenSystem* _tweens = nullptr;
    UiSystem* _ui = nullptr;
    GameModel* _game = nullptr;
    double _realtime = 0.0;
    float _fixed = 0.0f;
};

void BM_FiftyEnemyFightFrame(benchmark::State& state) {
    Fight fight;
    if (!fight.Ready()) {
        state.SkipWithError("the game did not load");
        return;
    }
    // Warm-up: the enemies close in and open fire, reloads come round, pools and scratch lists
    // reach their working sizes.
    for (int i = 0; i < 900; ++i) {
        fight.Frame();
    }
    fight.ResetTimes();
    const size_t before = bench::Allocations();
    for (auto _ : state) {
        fight.Frame();
    }
    const size_t allocations = bench::Allocations() - before;
    const auto frames = static_cast<double>(state.iterations());
    auto perFrame = [frames](double seconds) { return benchmark::Counter(seconds * 1e6 / frames); };
    state.counters["logic_us"] = perFrame(fight.Logic);
    state.counters["physics_us"] = perFrame(fight.Physics);
    state.counters["navigation_us"] = perFrame(fight.Navigation);
    state.counters["animation_us"] = perFrame(fight.Animation);
    state.counters["other_us"] = perFrame(fight.Other);
    state.counters["allocations_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    state.counters["enemies_attacking"] = benchmark::Counter(static_cast<double>(fight.Attacking()));
    state.counters["shots_in_flight"] = benchmark::Counter(static_cast<double>(fight.ShotsInFlight()));
    state.counters["frames_with_shots"] =
        benchmark::Counter(static_cast<double>(fight.ShotFrames) / static_cast<double>(fight.Frames));
    state.counters["player_standing"] = benchmark::Counter(fight.PlayerStanding() ? 1.0 : 0.0);
}

BENCHMARK(BM_FiftyEnemyFightFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

} // namespace
} // namespace maskfire

BENCHMARK_MAIN();
