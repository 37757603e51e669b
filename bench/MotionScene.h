#pragma once

// The motion stress scene on the engine: a walled yard, agents chasing a target that walks a
// circle (each agent with a kinematic capsule on the unit layer) and bullet-sized triggers flying
// at 40 units/s that stop on walls and units and are fired again. Stepped as the engine steps
// a frame, with physics, scripts (logic) and navigation timed apart. MotionFloor.h builds the
// same scene on Bullet and DetourCrowd alone.

#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ITriggerListener.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <glm/vec3.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

namespace maskfire::bench {

namespace motion {

inline constexpr int OBSTACLE = 12;
inline constexpr int UNIT = 8;
inline constexpr int BULLET = 20;
inline constexpr float FRAME = 1.0f / 60.0f;
inline constexpr float BULLET_SPEED = 40.0f;
inline constexpr float BULLET_RANGE = 20.0f;
inline constexpr float BULLET_RADIUS = 0.05f;
inline constexpr float AGENT_RADIUS = 0.4f;
inline constexpr float AGENT_HEIGHT = 1.8f;
inline constexpr float REAIM_TIME = 0.25f;
inline constexpr float TARGET_RADIUS = 12.0f;
inline constexpr float TARGET_TURN = 0.3f; // radians per second

// Small deterministic generator: no global state, no allocation; one per bullet, so that the
// order in which hits arrive does not change where a bullet goes next.
struct Random {
    uint32_t State = 2463534242u;
    float Next() {
        State ^= State << 13;
        State ^= State >> 17;
        State ^= State << 5;
        return static_cast<float>(State & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

struct Wall {
    glm::vec3 Center;
    glm::vec3 Size;
};

// Where everything starts, shared by the engine scene and its floor.
struct Layout {
    float Half = 20.0f;
    std::vector<Wall> Walls;
    std::vector<glm::vec3> Agents;
    std::vector<float> Phases; // first re-aim of each agent
    int Bullets = 0;

    Layout(int agents, int bullets) : Bullets(bullets) {
        // The same crowding at every scale: the yard grows past 500 agents.
        Half = std::max(20.0f, 20.0f * std::sqrt(static_cast<float>(agents) / 500.0f));
        const float half = Half;
        Walls = {{{0, 1, half}, {half * 2, 2, 0.3f}},
                 {{0, 1, -half}, {half * 2, 2, 0.3f}},
                 {{half, 1, 0}, {0.3f, 2, half * 2}},
                 {{-half, 1, 0}, {0.3f, 2, half * 2}}};
        for (int i = 0; i < 6; ++i) {
            const float x = -15.0f + 6.0f * static_cast<float>(i);
            Walls.push_back({{x, 1, (i % 2 == 0) ? 6.0f : -6.0f}, {0.2f, 2, 10}});
        }
        Random random;
        for (int i = 0; i < agents; ++i) {
            Agents.push_back({random.Range(-half + 2, half - 2), 0, random.Range(-half + 2, half - 2)});
            Phases.push_back(random.Range(0.0f, REAIM_TIME));
        }
    }
};

// A bullet's flight: straight on until its range is spent or it hits, then fired again from a
// random spot of the yard.
struct Flight {
    Random Rng;
    glm::vec3 Position{0.0f};
    glm::vec3 Direction{1.0f, 0.0f, 0.0f};
    float Range = BULLET_RANGE;

    Flight(int index, float half) : _half(half) { Rng.State = 0x9E3779B9u * static_cast<uint32_t>(index + 1); }
    void Fire() {
        const float angle = Rng.Range(0.0f, 6.2831853f);
        Direction = {std::cos(angle), 0.0f, std::sin(angle)};
        Position = {Rng.Range(-_half + 1, _half - 1), 1.0f, Rng.Range(-_half + 1, _half - 1)};
        Range = BULLET_RANGE;
    }
    // False when the range is spent and it was fired again.
    bool Advance(float deltaTime) {
        Position += Direction * (BULLET_SPEED * deltaTime);
        Range -= BULLET_SPEED * deltaTime;
        if (Range <= 0.0f) {
            Fire();
            return false;
        }
        return true;
    }

private:
    float _half;
};

inline glm::vec3 TargetAt(float angle) {
    return {std::cos(angle) * TARGET_RADIUS, 0.0f, std::sin(angle) * TARGET_RADIUS};
}

} // namespace motion

class MotionScene {
public:
    using Clock = std::chrono::steady_clock;

    explicit MotionScene(const motion::Layout& layout) {
        using namespace motion;
        _physics = &_world.AddSystem(std::make_unique<PhysicsWorld>());
        _physics->IgnoreLayerCollision(BULLET, BULLET);
        _physics->IgnoreLayerCollision(UNIT, UNIT);
        _navigation = &_world.AddSystem(std::make_unique<NavigationWorld>());
        Scene& scene = _world.GetScene();
        for (const Wall& wall : layout.Walls) {
            GameObject& object = scene.CreateObject("wall");
            object.SetLayer(OBSTACLE);
            object.GetTransform().SetPosition(wall.Center);
            object.AddScript<BoxCollider>(wall.Size);
        }
        GameObject& target = scene.CreateObject("target");
        _target = &target.AddScript<Target>();
        for (size_t i = 0; i < layout.Agents.size(); ++i) {
            GameObject& unit = scene.CreateObject("agent");
            unit.SetLayer(UNIT);
            unit.GetTransform().SetPosition(layout.Agents[i]);
            unit.AddScript<CapsuleCollider>(AGENT_RADIUS, AGENT_HEIGHT).SetCenter({0, AGENT_HEIGHT * 0.5f, 0});
            unit.AddScript<Rigidbody>(1.0f, true);
            NavMeshAgent& agent = unit.AddScript<NavMeshAgent>();
            unit.AddScript<Chaser>(agent, target.GetTransform(), layout.Phases[i]);
            _agents.push_back(&agent);
        }
        // Baked with every agent registered: the crowd is made for all of them at once, in the
        // order the floor adds its own.
        _navigation->BakeFromScene({-layout.Half, 0, -layout.Half}, {layout.Half, 0, layout.Half}, LayerBit(OBSTACLE));
        for (int i = 0; i < layout.Bullets; ++i) {
            GameObject& bullet = scene.CreateObject("bullet");
            bullet.SetLayer(BULLET);
            bullet.AddScript<SphereCollider>(BULLET_RADIUS, true);
            bullet.AddScript<Bullet>(i, layout.Half, _hits);
        }
    }

    void Frame() {
        const Clock::time_point start = Clock::now();
        _realtime += motion::FRAME;
        _world.GetInput().BeginFrame();
        maskfire::Clock& clock = _world.GetClock();
        clock.Advance(motion::FRAME, _realtime);
        const float deltaTime = clock.DeltaTime();
        Scene& scene = _world.GetScene();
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
        scene.LateUpdate();
        scene.EndFrame(deltaTime);
        const Clock::time_point end = Clock::now();
        Physics += Seconds(start, physics);
        Logic += Seconds(physics, logic) + Seconds(navigation, end);
        Navigation += Seconds(logic, navigation);
    }

    void ResetTimes() { Physics = Logic = Navigation = 0.0; }
    int64_t Hits() const { return _hits; }
    size_t PlacedAgents() const { return _navigation->PlacedAgentCount(); }
    int CrowdCapacity() const { return _navigation->CrowdCapacity(); }
    const NavMesh& Mesh() const { return _navigation->Mesh(); }
    glm::vec3 AgentPosition(size_t index) const { return _agents[index]->GetTransform()->Position(); }

    double Physics = 0.0;
    double Logic = 0.0;
    double Navigation = 0.0;

private:
    static double Seconds(Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    }

    class Target final : public Script {
    public:
        Target() { ReceiveEngineUpdates(); }
        void Update(float deltaTime) override {
            _angle += deltaTime * motion::TARGET_TURN;
            GetTransform()->SetPosition(motion::TargetAt(_angle));
        }

    private:
        float _angle = 0.0f;
    };

    class Chaser final : public Script {
    public:
        Chaser(NavMeshAgent& agent, Transform& target, float phase) : _agent(&agent), _target(&target), _timer(phase) {
            ReceiveEngineUpdates();
        }
        void Update(float deltaTime) override {
            _timer -= deltaTime;
            if (_timer <= 0.0f) {
                _agent->SetDestination(_target->Position());
                _timer = motion::REAIM_TIME;
            }
        }

    private:
        NavMeshAgent* _agent;
        Transform* _target;
        float _timer;
    };

    class Bullet final : public Script, public ITriggerListener {
    public:
        Bullet(int index, float half, int64_t& hits) : _flight(index, half), _hits(&hits) { ReceiveEngineUpdates(); }
        void Start() override {
            _collider = Owner()->GetScript<SphereCollider>();
            Fire();
        }
        void Update(float deltaTime) override {
            if (_flight.Advance(deltaTime)) {
                GetTransform()->SetPosition(_flight.Position);
            } else {
                Placed();
            }
        }
        void OnTriggerEnter(const Collider& other) override {
            ++*_hits;
            if (other.Layer() == motion::OBSTACLE || other.Layer() == motion::UNIT) {
                Fire();
            }
        }

    private:
        void Fire() {
            _flight.Fire();
            Placed();
        }
        void Placed() {
            GetTransform()->SetPosition(_flight.Position);
            if (_collider) {
                _collider->ResetSweep(); // a new shot, not a flight across the yard
            }
        }
        motion::Flight _flight;
        SphereCollider* _collider = nullptr;
        int64_t* _hits;
    };

    Engine _world;
    PhysicsWorld* _physics = nullptr;
    NavigationWorld* _navigation = nullptr;
    Target* _target = nullptr;
    std::vector<NavMeshAgent*> _agents;
    int64_t _hits = 0;
    double _realtime = 0.0;
    float _fixed = 0.0f;
};

} // namespace maskfire::bench
