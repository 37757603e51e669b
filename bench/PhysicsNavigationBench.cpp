// Per-frame cost of the motion services in a walled level: 100 (and 500) agents chasing a moving
// target (each with a kinematic hit collider) and 300 bullet-sized triggers flying at 40 units/s,
// stopped by walls and re-fired. Allocations are counted at malloc while frames run: after
// warm-up, none is made (Bullet and Detour work on preallocated pools).

#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/IAnimationEventReceiver.h"
#include "platform/character/Humanoid.h"
#include "platform/character/HumanoidAnimations.h"
#include "platform/character/Ragdoll.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ITriggerListener.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <cstdint>

namespace maskfire {
namespace {

// Builds two worlds with a fixed random seed and times their frames. The first puts chasing agents
// and flying bullets in a walled level; the second stands 100 animated humanoids with kinematic
// ragdolls on a grid. Setup gives scripts plain pointers to the shared counters and neighbours,
// and each tick then drives the scripts, which steer agents, move bullets or start attacks, while
// trigger and animation events feed the counters. Each benchmark runs unmeasured warm-up frames,
// takes its baselines, and reports the differences per measured frame. Time advances by a fixed
// step, so simulated motion does not depend on how fast the machine runs.
constexpr int AGENTS = 100;
constexpr int BULLETS = 300;
constexpr int OBSTACLE = 12;
constexpr int UNIT = 8;
constexpr int BULLET = 20;
constexpr float HALF = 20.0f;
constexpr float FRAME = 1.0f / 60.0f;

// Small deterministic generator: no global state, no allocation.
struct Random {
    // The seed must not be zero: shifts and xors of zero stay zero, so each draw would return 0.
    // From a nonzero state these steps never reach zero.
    uint32_t State = 2463534242u;
    float Next() {
        State ^= State << 13;
        State ^= State >> 17;
        State ^= State << 5;
        // The low 24 bits fit a float exactly, and dividing by their largest value gives 0 to 1
        // with both ends possible. Range therefore can return hi itself; a draw of 0.5 between -19
        // and 19 gives 0.
        return static_cast<float>(State & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// Walks in a circle around the level's middle.
class Target final : public Script {
public:
    Target() { ReceiveEngineUpdates(); }
    void Update(float deltaTime) override {
        _angle += deltaTime * 0.3f;
        // At radius 12 and 0.3 radians a second the target moves 3.6 units a second and needs
        // about 21 seconds a lap. The position is set outright, so partitions do not stop it.
        GetTransform()->SetPosition({std::cos(_angle) * 12.0f, 0.0f, std::sin(_angle) * 12.0f});
    }

private:
    float _angle = 0.0f;
};

// Re-aims its agent at the target a few times a second.
class Chaser final : public Script {
public:
    // The phase is the delay before the first re-aim. Different phases spread the path requests
    // over frames instead of sending them all in one.
    Chaser(NavMeshAgent& agent, Transform& target, float phase) : _agent(&agent), _target(&target), _timer(phase) {
        ReceiveEngineUpdates();
    }
    void Update(float deltaTime) override {
        _timer -= deltaTime;
        if (_timer <= 0.0f) {
            _agent->SetDestination(_target->Position());
            // Restarts from a full quarter second and drops the overshoot, so a long frame causes
            // one request rather than a burst of catch-up requests.
            _timer = 0.25f;
        }
    }

private:
    NavMeshAgent* _agent;
    Transform* _target;
    float _timer;
};

// A projectile: flies straight, stops on walls and is fired again from a random spot.
class Bullet final : public Script, public ITriggerListener {
public:
    Bullet(Random& random, int64_t& hits) : _random(&random), _hits(&hits) { ReceiveEngineUpdates(); }
    void Start() override {
        // Looked up before the first shot, so that Fire can already reset the collider's sweep.
        _collider = Owner()->GetScript<SphereCollider>();
        Fire();
    }
    void Update(float deltaTime) override {
        Transform& t = *GetTransform();
        // One 60 Hz frame moves the bullet about 0.67 units, more than the 0.2 thickness of an
        // inner wall. Testing only the end positions could miss the wall, so hits depend on the
        // collider's sweep.
        t.SetPosition(t.Position() + _direction * (40.0f * deltaTime));
        // Counts down the distance just flown: 20 units at 40 units a second last half a second,
        // about 30 frames, unless a hit re-fires the bullet first.
        _range -= 40.0f * deltaTime;
        if (_range <= 0.0f) {
            Fire();
        }
    }
    // Counts each entry but re-fires only for walls and agents. Two such entries in one frame
    // count twice and re-fire twice, each drawing new random numbers.
    void OnTriggerEnter(const Collider& other) override {
        ++*_hits;
        if (other.Layer() == OBSTACLE || other.Layer() == UNIT) {
            Fire();
        }
    }

private:
    void Fire() {
        const float angle = _random->Range(0.0f, 6.2831853f);
        _direction = {std::cos(angle), 0.0f, std::sin(angle)};
        // Braced initialisers are evaluated left to right, so x is drawn before z and the sequence
        // stays repeatable. Height 1 lies within both the walls (0 to 2) and the agent capsules (0
        // to 1.8).
        GetTransform()->SetPosition({_random->Range(-HALF + 1, HALF - 1), 1.0f, _random->Range(-HALF + 1, HALF - 1)});
        _range = 20.0f;
        if (_collider) {
            _collider->ResetSweep(); // a new shot, not a flight across the level
        }
    }
    SphereCollider* _collider = nullptr;
    Random* _random;
    int64_t* _hits;
    glm::vec3 _direction{1.0f, 0.0f, 0.0f};
    float _range = 20.0f;
};

// Must stay at one address once built: the bullets keep pointers to Rng and Hits, which copying or
// moving the level would leave pointing at the old object.
struct Level {
    maskfire::Engine World;
    Random Rng;
    int64_t Hits = 0;
    double Realtime = 0.0;

    explicit Level(int agents) {
        auto& physics = World.AddSystem(std::make_unique<PhysicsWorld>());
        // Bullets ignore each other, as do agents, so the trigger counts come from bullets meeting
        // walls or agents and crowding adds no contact pairs.
        physics.IgnoreLayerCollision(BULLET, BULLET);
        physics.IgnoreLayerCollision(UNIT, UNIT);
        auto& navigation = World.AddSystem(std::make_unique<NavigationWorld>());
        Scene& scene = World.GetScene();
        const auto wall = [&scene](glm::vec3 at, glm::vec3 size) {
            GameObject& object = scene.CreateObject("wall");
            object.SetLayer(OBSTACLE);
            object.GetTransform().SetPosition(at);
            object.AddScript<BoxCollider>(size);
        };
        wall({0, 1, HALF}, {HALF * 2, 2, 0.3f});
        wall({0, 1, -HALF}, {HALF * 2, 2, 0.3f});
        wall({HALF, 1, 0}, {0.3f, 2, HALF * 2});
        wall({-HALF, 1, 0}, {0.3f, 2, HALF * 2});
        for (int i = 0; i < 6; ++i) {
            const float x = -15.0f + 6.0f * static_cast<float>(i);
            // The six partitions stand at x from -15 to 15, 6 apart, alternating between z 1 to 11
            // and z -11 to -1, so paths must weave around them.
            wall({x, 1, (i % 2 == 0) ? 6.0f : -6.0f}, {0.2f, 2, 10});
        }
        // Bakes after all walls exist, because a wall added later would be absent from the mesh.
        // The layer mask limits the obstacles to the wall layer.
        navigation.BakeFromScene({-HALF, 0, -HALF}, {HALF, 0, HALF}, LayerBit(OBSTACLE));

        GameObject& target = scene.CreateObject("target");
        target.AddScript<Target>();
        for (int i = 0; i < agents; ++i) {
            GameObject& unit = scene.CreateObject("agent");
            unit.SetLayer(UNIT);
            unit.GetTransform().SetPosition({Rng.Range(-HALF + 2, HALF - 2), 0, Rng.Range(-HALF + 2, HALF - 2)});
            // Raises the capsule by half its height, so it stands on the agent's origin at floor
            // level.
            unit.AddScript<CapsuleCollider>(0.4f, 1.8f).SetCenter({0, 0.9f, 0});
            unit.AddScript<Rigidbody>(1.0f, true);
            auto& agent = unit.AddScript<NavMeshAgent>();
            unit.AddScript<Chaser>(agent, target.GetTransform(), Rng.Range(0.0f, 0.25f));
        }
        for (int i = 0; i < BULLETS; ++i) {
            GameObject& bullet = scene.CreateObject("bullet");
            bullet.SetLayer(BULLET);
            bullet.AddScript<SphereCollider>(0.05f, true);
            bullet.AddScript<Bullet>(Rng, Hits);
        }
    }

    void Frame() {
        Realtime += FRAME;
        World.GetInput().BeginFrame();
        World.Tick(FRAME, Realtime);
    }
};

void BM_AgentsAndTriggersFrame(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    for (int i = 0; i < 600; ++i) { // warm-up: pools, pair caches and vectors reach their size
        level.Frame();
    }
    const int64_t hitsBefore = level.Hits;
    const size_t before = bench::Allocations();
    int64_t frames = 0;
    for (auto _ : state) {
        level.Frame();
        ++frames;
    }
    // Read before any counter is stored, since adding an entry to the counters map can itself
    // allocate.
    const auto allocations = static_cast<double>(bench::Allocations() - before);
    state.counters["allocations_per_frame"] =
        benchmark::Counter(allocations / static_cast<double>(std::max<int64_t>(frames, 1)));
    state.counters["allocations_total"] = benchmark::Counter(allocations);
    state.counters["trigger_entries_per_frame"] = benchmark::Counter(static_cast<double>(level.Hits - hitsBefore) /
                                                                     static_cast<double>(std::max<int64_t>(frames, 1)));
    // Placed in the crowd, not merely registered: an agent the crowd cannot hold never walks.
    state.counters["agents_on_mesh"] =
        benchmark::Counter(static_cast<double>(level.World.GetSystem<NavigationWorld>()->PlacedAgentCount()));
}
// The bullet count stays at 300 for both sizes, so the difference between the runs comes from the
// agents.
BENCHMARK(BM_AgentsAndTriggersFrame)->Arg(AGENTS)->Arg(500)->Unit(benchmark::kMicrosecond);

// Counts the blows of its character's attack clip and starts a new attack now and then.
class Fighter final : public Script, public IAnimationEventReceiver {
public:
    Fighter(AnimationController& animation, float phase, int64_t& blows)
        : _animation(&animation), _timer(phase), _blows(&blows) {
        ReceiveEngineUpdates();
    }
    void Update(float deltaTime) override {
        _timer -= deltaTime;
        // The timer runs from at most 1.3 down to about 0, so the speed falls from about 0.98 to
        // 0.5 and then jumps back when an attack starts.
        _animation->SetFloat(MOVE_SPEED, 0.5f + 0.5f * std::sin(_timer));
        if (_timer <= 0.0f) {
            _animation->Play(ATTACK);
            _timer = 1.3f;
        }
    }
    void OnAnimationEvent(const AnimationEvent& e) override { EVENTS.Dispatch(*this, e); }
    void MeleeAttack() { ++*_blows; }

private:
    // Both names are hashed once at static initialisation, so updates pass integers and do no
    // string work.
    static inline const int32_t MOVE_SPEED = AnimationController::StringToHash("MoveSpeed");
    static inline const int32_t ATTACK = AnimationController::StringToHash("Attack");
    static const AnimationEventMap<Fighter> EVENTS;
    AnimationController* _animation;
    float _timer;
    int64_t* _blows;
};
// The string is the key that events are matched by, so it must equal the event name in the attack
// clip for blows to be counted.
const AnimationEventMap<Fighter> Fighter::EVENTS{{"MeleeAttack", &Fighter::MeleeAttack}};

// 100 animated humanoids whose kinematic ragdoll bodies follow their bones.
void BM_AnimatedHumanoidsFrame(benchmark::State& state) {
    maskfire::Engine world;
    world.AddSystem(std::make_unique<PhysicsWorld>());
    world.AddSystem(std::make_unique<AnimationSystem>());
    Random random;
    int64_t blows = 0;
    for (int i = 0; i < AGENTS; ++i) {
        Humanoid& humanoid = Humanoid::Build(world.GetScene(), nullptr);
        // Fills rows of ten, 2 units apart: humanoid 37 stands at x 14, z 6.
        humanoid.GetTransform()->SetPosition({static_cast<float>(i % 10) * 2.0f, 0, static_cast<float>(i / 10) * 2.0f});
        Ragdoll::Build(humanoid, UNIT);
        auto& animation = humanoid.Owner()->AddScript<AnimationController>(HumanoidAnimationController());
        humanoid.Owner()->AddScript<Fighter>(animation, random.Range(0.0f, 1.3f), blows);
    }
    double realtime = 0.0;
    const auto frame = [&] {
        realtime += FRAME;
        world.GetInput().BeginFrame();
        world.Tick(FRAME, realtime);
    };
    // Five simulated seconds let each fighter start at least three attacks, even with the longest
    // phase of 1.3, so attack playback is warmed up too.
    for (int i = 0; i < 300; ++i) {
        frame();
    }
    const int64_t blowsBefore = blows;
    const size_t before = bench::Allocations();
    int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const double count = static_cast<double>(std::max<int64_t>(frames, 1));
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / count);
    state.counters["events_per_frame"] = benchmark::Counter(static_cast<double>(blows - blowsBefore) / count);
}
BENCHMARK(BM_AnimatedHumanoidsFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace maskfire

BENCHMARK_MAIN();
