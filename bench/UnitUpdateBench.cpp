// One frame of a fight: 50 enemies (half of them walking patrol routes until alerted) chase the
// player over a baked navigation mesh, aim, fire on their weapons' cadence from pooled shots and
// reload, while the player walks a circle and targets the nearest of them. Counts the heap
// allocations of the measured frames: in steady state the units' update makes none.

#include "framework/model/Models.h"
#include "framework/tools/AppEventsProvider.h"
#include "framework/tools/Pool.h"
#include "framework/tools/Random.h"
#include "framework/tools/SingletonAsset.h"
#include "framework/tools/TemplateRegistry.h"
#include "game/combat/unit/AttackComponent.h"
#include "game/combat/unit/PlayerMovementComponent.h"
#include "game/combat/unit/UnitContainer.h"
#include "game/combat/unit/UnitModel.h"
#include "game/combat/view/ProjectileView.h"
#include "game/combat/view/UnitView.h"
#include "game/content/GameAssets.h"
#include "game/content/GameTemplates.h"
#include "game/model/balance/EnemyConfig.h"
#include "game/model/balance/GameBalance.h"
#include "game/model/items/ItemsModel.h"
#include "game/session/GameModel.h"
#include "game/session/MainGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenService.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace maskfire {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int ENEMIES = 50;

// Owns the engine and drives the models, which live in process-wide registries. Only one Fight may
// exist at a time, since the constructor and destructor fill and clear that shared state.
class Fight {
public:
    Fight() {
        Log::SetLevel(LogLevel::Warning);
        Resources::SetContentDirectory(std::string(MASKFIRE_SOURCE_DIR) + "/content");
        RegisterGameAssets();
        // A fixed seed gives each new Fight the same starting point for its random draws.
        Random::Seed(3);
        _engine = std::make_unique<Engine>();
        _engine->AddSystem(std::make_unique<PhysicsWorld>());
        _engine->AddSystem(std::make_unique<NavigationWorld>());
        _engine->AddSystem(std::make_unique<TweenSystem>());
        NavMeshSource yard;
        yard.BoundsMin = {-20.0f, 0.0f, -20.0f};
        yard.BoundsMax = {20.0f, 0.0f, 20.0f};
        _engine->GetSystem<NavigationWorld>()->Bake(yard);
        Scene& scene = _engine->GetScene();
        MainGame::UnitsContainer = &scene.CreateObject("Units").GetTransform();
        MainGame::ProjectilesContainer = &scene.CreateObject("Projectiles").GetTransform();
        RegisterTemplates(scene);

        GameBalance& balance = *SingletonAsset<GameBalance>::Instance();
        balance.PlayerConfig.Hp = 1000000000; // the fight must not end while it is measured
        _game = Models::Add<GameModel>(false, true);
        Models::Add<ItemsModel>(false, true);
        Models::Start();
        _game->Player()->SetPosition(glm::vec3(0.0f));
        _game->Player()->EquipWeapon(_game->ChosenWeapons());
        // Enough shots for every enemy firing at once: none is made during the fight.
        _game->CreateProjectile(ENEMIES * 4, UnitType::EnemyBase);

        for (int i = 0; i < ENEMIES; ++i) {
            AddEnemy(scene, i);
        }
    }

    // The benchmark library may call the benchmark function more than once, each time with a new
    // Fight, so models, pools and registries must not carry over. The engine goes first, while the
    // models and registries still exist.
    ~Fight() {
        _engine.reset();
        Models::Clear();
        Pool::Reset();
        TemplateRegistry::Reset();
        AppEventsProvider::Reset();
        Resources::Reset();
        ResetGameAssets();
        TweenService::Instance().Reset();
    }

    // Advances the fight by one step: engine first, then tweens and models, then the player's
    // move. The animation events come last, so they answer the attack states that this frame's
    // updates left.
    void Frame() {
        _engine->GetInput().BeginFrame();
        _realtime += FRAME;
        _engine->Tick(FRAME, _realtime);
        TweenService::Instance().ManualUpdate(FRAME, FRAME);
        Models::Update(FRAME);
        // Half a radian per second: the direction turns full circle in about 12.6 seconds, or some
        // 754 frames.
        _angle += FRAME * 0.5f;
        _game->Player()->PlayerMovement()->Move({std::cos(_angle), std::sin(_angle)}, FRAME);
        // What the enemies' clips would send: the shot when an attack starts, the refill at
        // the end of a reload.
        for (const auto& enemy : _game->EnemyContainer()->All) {
            const AttackComponent::AttackState state = enemy->Attack()->State();
            const AttackComponent::AttackState& last = _lastStates[static_cast<size_t>(enemy->Id() - 1)];
            // Only the change into Wait fires: an enemy that stays in Wait for ten frames sends
            // Shoot once, on the first.
            if (state == AttackComponent::AttackState::Wait && last != AttackComponent::AttackState::Wait) {
                enemy->ExecuteEvent(AnimationEventType::Shoot);
            } else if (state == AttackComponent::AttackState::Reload) {
                // Sent on each frame that finds the enemy reloading, with no check of the previous
                // state.
                enemy->ExecuteEvent(AnimationEventType::Reload);
            }
            // Read again rather than taken from the local above, since the event just sent may
            // have changed the state.
            _lastStates[static_cast<size_t>(enemy->Id() - 1)] = enemy->Attack()->State();
        }
    }

    size_t Chasing() const {
        size_t count = 0;
        for (const auto& enemy : _game->EnemyContainer()->All) {
            count += enemy->State() == UnitModel::UnitState::Moving ? 1u : 0u;
        }
        return count;
    }
    size_t ShotsInFlight() const { return _game->Projectiles().size(); }

private:
    // Builds two player templates and one shot for each side under an inactive holder, then
    // registers the loader that hands them out. The constructor calls this before it makes the
    // player, shots and enemies.
    void RegisterTemplates(Scene& scene) {
        GameObject& holder = scene.CreateObject("~Templates");
        holder.SetActive(false);
        TemplateSet set(scene, holder.GetTransform());
        for (const bool store : {false, true}) {
            GameObject& object = set.NewTemplate(store ? "StorePlayer" : "Player");
            UnitView& view = object.AddScript<UnitView>();
            view.StoreVersion = store;
            Rigidbody& body = object.AddScript<Rigidbody>(60.0f);
            body.SetUseGravity(false);
            body.SetFreezeRotation(true);
            object.AddScript<CapsuleCollider>(0.4f, 1.8f);
            set.Add(view);
        }
        for (const UnitType side : {UnitType::Player, UnitType::EnemyBase}) {
            GameObject& object = set.NewTemplate("Projectile");
            ProjectileView& view = object.AddScript<ProjectileView>();
            ProjectileViewSetup::Wire(view, side, ItemType::Gun, {}, {}, nullptr, nullptr);
            set.Add(view);
        }
        std::vector<Ref<BaseBehaviour>> templates = set.Templates();
        // The loader captures its own copy of the list, so it still works after this method
        // returns; each call builds a new registry from it.
        Resources::RegisterLoader<TemplateRegistry>(
            [templates](const std::string&) { return std::make_shared<TemplateRegistry>(templates); });
    }

    void AddEnemy(Scene& scene, int index) {
        // Ten columns, 4 apart: index 0 stands at x = -18, index 9 at 18, index 10 at -18 again.
        const float x = -18.0f + 4.0f * static_cast<float>(index % 10);
        // The first 25 fill rows at z = 14, 16 and 18, the rest rows at -14, -16 and -18: index 37
        // gives 37 / 10 - 2 = 1, so z = -16. Both groups start inside the yard, away from the
        // player at the origin.
        const float z = index < 25 ? 14.0f + 2.0f * static_cast<float>(index / 10)
                                   : -14.0f - 2.0f * static_cast<float>(index / 10 - 2);
        GameObject& object = scene.CreateObject("Enemy" + std::to_string(index + 1));
        object.GetTransform().SetPosition({x, 0.0f, z});
        UnitView& view = object.AddScript<UnitView>();
        view.Type = UnitType::EnemyBase;
        // Types cycle through 1, 2 and 3: index 4 gives 1 + 4 % 3 = 2.
        view.EnemyType = static_cast<EnemyType>(1 + index % 3);
        UnitViewSetup::SetAgent(view, &object.AddScript<NavMeshAgent>());
        if (index % 2 == 0) {
            std::vector<Transform*> route;
            for (const glm::vec3 offset : {glm::vec3(0.0f), glm::vec3(2.0f, 0.0f, 0.0f), glm::vec3(2.0f, 0.0f, 2.0f)}) {
                GameObject& point = scene.CreateObject("PatrolPoint");
                point.GetTransform().SetPosition(glm::vec3(x, 0.0f, z) + offset);
                route.push_back(&point.GetTransform());
            }
            view.SetPatrolPoints(route);
        }
        _game->EnemyContainer()->AddEnemy(view, index + 1);
        // One entry per enemy in creation order: index 0 has id 1, so Frame finds its state at Id
        // - 1. Ids with gaps or another order would break that lookup.
        _lastStates.push_back(AttackComponent::AttackState::None);
    }

    std::unique_ptr<Engine> _engine;
    GameModel* _game = nullptr;
    std::vector<AttackComponent::AttackState> _lastStates;
    // Total simulated seconds, in double so that adding 1/60 keeps its precision over many frames.
    double _realtime = 0.0;
    float _angle = 0.0f;
};

void BM_FiftyEnemiesFrame(benchmark::State& state) {
    // Built outside the timed loop, so neither the set-up nor the warm-up counts in the frame
    // time.
    Fight fight;
    // Warm-up, one minute of play: patrols, alerts, volleys and reloads until the shots in
    // flight, the pooled shots' first uses and the scratch lists have reached their working
    // sizes.
    for (int i = 0; i < 3600; ++i) {
        fight.Frame();
    }
    const size_t before = bench::Allocations();
    for (auto _ : state) {
        fight.Frame();
    }
    // Taken before the counters are filled, because adding entries to state.counters may allocate
    // too.
    const size_t allocations = bench::Allocations() - before;
    // An average: 30 allocations over 1000 iterations show as 0.03.
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // This count and the next are snapshots after the last frame, not averages; they tell whether
    // the fight was still going on when measuring ended.
    state.counters["enemies_chasing"] = benchmark::Counter(static_cast<double>(fight.Chasing()));
    state.counters["shots_in_flight"] = benchmark::Counter(static_cast<double>(fight.ShotsInFlight()));
}

BENCHMARK(BM_FiftyEnemiesFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace maskfire

BENCHMARK_MAIN();
