#pragma once

// A fight on the whole game: the real game scene loaded as a headless run, enemies of the
// shipped templates (animated humanoids with ragdolls, aiming rigs and guns) around the player
// in a walled yard on a baked navigation mesh, every one of them alerted, aiming and firing
// shots that the weapons' clips send, the player firing back. The frame is stepped as the
// engine steps it, timing its parts: logic (the game's scripts and models: units, shots,
// windows), physics (fixed steps with the shots' and limbs' contacts), navigation (agents),
// animation (the controllers with their events, then the aiming rigs after all updates).

#include "framework/model/Models.h"
#include "framework/tools/AppEventsProvider.h"
#include "framework/tools/Pool.h"
#include "framework/tools/Random.h"
#include "framework/tools/SingletonAsset.h"
#include "framework/tools/TemplateRegistry.h"
#include "framework/ui/GameUI.h"
#include "game/combat/unit/UnitContainer.h"
#include "game/combat/unit/UnitModel.h"
#include "game/combat/view/AnimationEventType.h"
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

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace maskfire::bench {

namespace fight {

inline constexpr float FRAME = 1.0f / 60.0f;
inline constexpr glm::vec3 ARENA{500.0f, 0.0f, 500.0f};

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

} // namespace fight

// How big a fight: enemies around the player and the enemies' shots made ready beforehand.
struct FightSize {
    int Enemies = 50;
    int EnemyShots = 200;
};

class FightScene {
public:
    using Clock = fight::Clock;

    explicit FightScene(FightSize size)
        : _size(size),
          _data(std::filesystem::temp_directory_path() / ("maskfire_fight_bench_" + std::to_string(size.Enemies))) {
        using namespace fight;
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

    ~FightScene() {
        _engine.reset();
        ResetRunState();
        Device::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(_data, ignored);
    }

    bool Ready() const { return _game && _game->Player() && _game->Player()->View(); }

    // One engine frame, its parts timed (see the file comment). With `shotsInFlight`, enemies
    // fire extra shots at the start of the frame's logic until that many are in the air.
    void Frame(size_t shotsInFlight = 0) {
        using fight::FRAME;
        using fight::Seconds;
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
        KeepShotsInFlight(shotsInFlight);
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
    size_t Enemies() const { return _game->EnemyContainer()->All.size(); }
    size_t AgentsOnMesh() const { return _navigation->PlacedAgentCount(); }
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
    // Enemies in turn fire as their weapon clip would make them.
    void KeepShotsInFlight(size_t count) {
        const auto& enemies = _game->EnemyContainer()->All;
        for (size_t tries = 0; _game->Projectiles().size() < count && tries < enemies.size(); ++tries) {
            _nextShooter = (_nextShooter + 1) % enemies.size();
            UnitModel& enemy = *enemies[_nextShooter];
            if (!enemy.IsDead() && enemy.View()) {
                enemy.ExecuteEvent(AnimationEventType::Shoot);
            }
        }
    }

    bool Loaded() const {
        const LoaderModel* loader = Models::Get<LoaderModel>();
        return loader && loader->State() == LoaderState::Finished;
    }

    // A walled yard far from the first level's map, its navigation mesh baked, the player in the
    // middle with the starting gun and the enemies around it; the map's own enemies leave.
    void BuildArena() {
        using fight::ARENA;
        const int enemies = _size.Enemies;
        // Fifty fit round the player in three rings; more stand on a spiral out to the walls.
        const float arenaHalf = enemies <= 50 ? 30.0f : 6.0f + 1.2f * std::sqrt(static_cast<float>(enemies));
        if (!_game || !_game->Player() || !_game->EnemyContainer()) {
            return;
        }
        _game->EnemyContainer()->ClearAll();
        Scene& scene = _engine->GetScene();
        GameObject& ground = scene.CreateObject("BenchGround");
        ground.GetTransform().SetPosition(ARENA - glm::vec3(0.0f, 0.5f, 0.0f));
        ground.AddScript<BoxCollider>(glm::vec3(2.0f * arenaHalf, 1.0f, 2.0f * arenaHalf));
        NavMeshSource source;
        source.BoundsMin = ARENA - glm::vec3(arenaHalf, 0.0f, arenaHalf);
        source.BoundsMax = ARENA + glm::vec3(arenaHalf, 0.0f, arenaHalf);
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
        _game->CreateProjectile(_size.EnemyShots, UnitType::EnemyBase);
        _game->CreateProjectile(20, UnitType::Player);

        const EnemyType types[] = {EnemyType::Shirt, EnemyType::Tommy};
        for (int i = 0; i < enemies; ++i) {
            const EnemyType type = types[i % 2];
            UnitView* source = TemplateRegistry::LoadTemplate<UnitView>(std::function<bool(const UnitView&)>(
                [type](const UnitView& view) { return view.Type == UnitType::EnemyBase && view.EnemyType == type; }));
            if (!source) {
                continue;
            }
            // Placed before it wakes: its agent starts on the mesh.
            GameObject* copy = scene.Instantiate(*source->Owner(), MainGame::UnitsContainer, false, false);
            float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(enemies);
            float radius = 5.0f + 2.0f * static_cast<float>(i % 3);
            if (enemies > 50) {
                angle = 2.3999632f * static_cast<float>(i); // golden angle: an even spread
                radius = 4.0f + 1.1f * std::sqrt(static_cast<float>(i));
            }
            copy->GetTransform().SetPosition(ARENA + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * radius);
            copy->SetActive(true);
            if (UnitModel* enemy = _game->EnemyContainer()->AddEnemy(*copy->GetScript<UnitView>(), i + 1)) {
                enemy->GoToAttackPlayer(false, false);
            }
        }
        // What the game makes at a level start for this many units.
        _game->PrepareFightPools();
    }

    FightSize _size;
    size_t _nextShooter = 0;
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

} // namespace maskfire::bench
