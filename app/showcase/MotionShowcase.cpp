/*
 * Builds a small stage on which scripts exercise navigation, ragdoll and animation without further
 * input. The builder makes sure the systems exist, puts up the ground and the wall, bakes the
 * navigation mesh, and only then adds characters whose agents need it. After that each character
 * is driven by its own script: one swaps walking targets, one switches a ragdoll on and off by a
 * timer, one restarts an attack clip. The clip's event travels through a relay on the attacker to
 * the caller's callback.
 */
#include "app/showcase/MotionShowcase.h"

#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationEventRelay.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/character/Humanoid.h"
#include "platform/character/HumanoidAnimations.h"
#include "platform/character/PrimitiveShape.h"
#include "platform/character/Ragdoll.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <glm/geometric.hpp>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace maskfire {
namespace {

// Given to each block and used as the bake's mask, so both have to change together; the ground is
// taken off it again.
constexpr int OBSTACLE_LAYER = 12;
constexpr int HIT_LAYER = 8;
// The ground and the baked area both span -12 to 12 in x and z.
constexpr float HALF_SIZE = 12.0f;

// Walks its agent between two points, feeding the run blend with its speed.
class ShowcaseWalker final : public Script {
public:
    // The walker is expected to stand at `back` already, so `there` goes into slot 0 and is the
    // first destination.
    ShowcaseWalker(NavMeshAgent& agent, AnimationController& animation, glm::vec3 there, glm::vec3 back)
        : _agent(&agent), _animation(&animation), _points{there, back} {
        ReceiveEngineUpdates();
    }
    void Start() override { _agent->SetDestination(_points[0]); }
    void Update(float deltaTime) override {
        (void)deltaTime;
        // The blend gets the share of full speed: 1.75 on an agent with speed 3.5 gives 0.5. The
        // lower bound keeps a speed of zero from dividing by zero.
        _animation->SetFloat(MOVE_SPEED, glm::length(_agent->Velocity()) / std::max(_agent->Speed(), 0.01f));
        // No path means the last walk has ended, or that none was found. The index flips between 0
        // and 1; if the calculation fails, the agent stays without a path and the next update
        // tries the other point.
        if (!_agent->HasPath()) {
            _next = 1 - _next;
            NavMeshPath& path = _path; // reused: no allocation once warm
            if (_agent->CalculatePath(_points[static_cast<size_t>(_next)], path)) {
                _agent->SetPath(path);
            }
        }
    }

private:
    static inline const int32_t MOVE_SPEED = AnimationController::StringToHash("MoveSpeed");
    NavMeshAgent* _agent;
    AnimationController* _animation;
    std::array<glm::vec3, 2> _points;
    NavMeshPath _path;
    int _next = 0;
};

// Knocks its humanoid over as a ragdoll, then stands it up again, in a cycle.
class ShowcaseFaller final : public Script {
public:
    static constexpr float STAND_TIME = 1.0f;
    static constexpr float CYCLE = 5.0f;

    // Records each bone's local pose while the humanoid still stands as built. It has to be
    // constructed before the ragdoll is first switched on, or a fallen pose would be recorded as
    // the standing one.
    ShowcaseFaller(Ragdoll& ragdoll, Humanoid& humanoid) : _ragdoll(&ragdoll) {
        for (int i = 0; i < HUMAN_BONE_COUNT; ++i) {
            Transform* bone = humanoid.Bone(static_cast<HumanBodyBone>(i));
            _pose.push_back({bone, bone->LocalPosition(), bone->LocalRotation()});
        }
        ReceiveEngineUpdates();
    }
    // One timer covers the whole cycle: it stands until 1 second, lies until 5, then starts again
    // from 0. A frame long enough to skip past 5 while it stands still makes it fall first and
    // rise on a later update.
    void Update(float deltaTime) override {
        _time += deltaTime;
        if (!_ragdoll->IsRagdollActive() && _time >= STAND_TIME) {
            _ragdoll->SetRagdollActive(true);
            // Pushed only once the ragdoll is active, as a single impulse along -z, so that it
            // topples instead of sinking on the spot.
            _ragdoll->MainBody()->AddForce({0.0f, 0.0f, -25.0f}, ForceMode::Impulse);
        } else if (_time >= CYCLE) {
            // Switched off before the bones are put back, so the simulation is not still moving
            // them while the pose is restored.
            _ragdoll->SetRagdollActive(false);
            for (const BonePlacement& placement : _pose) {
                placement.Bone->SetLocalPosition(placement.Position);
                placement.Bone->SetLocalRotation(placement.Rotation);
            }
            _time = 0.0f;
        }
    }

private:
    struct BonePlacement {
        Transform* Bone;
        glm::vec3 Position;
        glm::quat Rotation;
    };
    Ragdoll* _ragdoll;
    std::vector<BonePlacement> _pose;
    float _time = 0.0f;
};

// Plays the attack clip over and over.
class ShowcaseAttacker final : public Script {
public:
    static constexpr float INTERVAL = 1.5f;

    explicit ShowcaseAttacker(AnimationController& animation) : _animation(&animation) { ReceiveEngineUpdates(); }
    void Update(float deltaTime) override {
        // Starting from 0, the first update plays the clip at once. The timer is reset rather than
        // added to, so any overshoot is dropped and each gap is at least the full interval.
        _time -= deltaTime;
        if (_time <= 0.0f) {
            _animation->Play(ATTACK);
            _time = INTERVAL;
        }
    }

private:
    static inline const int32_t ATTACK = AnimationController::StringToHash("Attack");
    AnimationController* _animation;
    float _time = 0.0f;
};

// Hands back the engine's own system when there is one, so a world already in use is shared;
// otherwise the engine takes ownership of a new one.
template <typename T>
T& Ensure(Engine& engine) {
    if (T* system = engine.GetSystem<T>()) {
        return *system;
    }
    return engine.AddSystem(std::make_unique<T>());
}

// The position is set in world space even under a parent, in the same space as the bake's bounds.
GameObject& Block(Scene& scene, Transform* parent, const std::string& name, glm::vec3 position, glm::vec3 size,
                  glm::vec4 colour) {
    GameObject& block = scene.CreateObject(name, parent);
    block.SetLayer(OBSTACLE_LAYER);
    block.GetTransform().SetPosition(position);
    block.AddScript<BoxCollider>(size);
    block.AddScript<PrimitiveShape>(ShapeKind::Box, size, colour);
    return block;
}

Humanoid& Character(Scene& scene, Transform* parent, const std::string& name, glm::vec3 position, glm::vec4 shirt) {
    HumanoidStyle style;
    style.Name = name;
    style.Shirt = shirt;
    Humanoid& humanoid = Humanoid::Build(scene, parent, style);
    humanoid.GetTransform()->SetPosition(position);
    return humanoid;
}

} // namespace

// Passes an empty callback, which the attack handler tests for before calling.
void BuildMotionShowcase(Engine& engine, Transform* root) {
    BuildMotionShowcase(engine, root, {});
}

void BuildMotionShowcase(Engine& engine, Transform* root, AttackEventCallback onAttackEvent) {
    Ensure<PhysicsWorld>(engine);
    NavigationWorld& navigation = Ensure<NavigationWorld>(engine);
    Ensure<AnimationSystem>(engine);
    Scene& scene = engine.GetScene();
    Transform& stage = scene.CreateObject("MotionShowcase", root).GetTransform();

    GameObject& ground = Block(scene, &stage, "Ground", {0.0f, -0.5f, 0.0f}, {HALF_SIZE * 2.0f, 1.0f, HALF_SIZE * 2.0f},
                               {0.45f, 0.5f, 0.45f, 1.0f});
    ground.SetLayer(0); // walkable, not an obstacle
    // Spans x from -4 to 4, while the walkers start and end within 3 of the middle, so they have
    // to go round an end of it.
    Block(scene, &stage, "Wall", {0.0f, 1.0f, 0.0f}, {8.0f, 2.0f, 0.5f}, {0.6f, 0.6f, 0.65f, 1.0f});
    // A failed bake is logged and the stage is still built; the faller and the attacker do not
    // depend on the mesh.
    if (!navigation.BakeFromScene({-HALF_SIZE, 0.0f, -HALF_SIZE}, {HALF_SIZE, 0.0f, HALF_SIZE},
                                  LayerBit(OBSTACLE_LAYER))) {
        Log::Error("Motion showcase: {}", navigation.LastError());
    }

    // Walkers: from in front of the wall to a point behind it, and back.
    const std::array<std::pair<glm::vec3, glm::vec3>, 3> walks = {
        std::pair{glm::vec3(-3.0f, 0.0f, -6.0f), glm::vec3(-0.8f, 0.0f, 5.0f)},
        std::pair{glm::vec3(0.0f, 0.0f, -7.0f), glm::vec3(0.0f, 0.0f, 6.0f)},
        std::pair{glm::vec3(3.0f, 0.0f, -6.0f), glm::vec3(0.8f, 0.0f, 5.0f)}};
    const std::array<glm::vec4, 3> shirts = {glm::vec4(0.8f, 0.3f, 0.25f, 1.0f), glm::vec4(0.3f, 0.7f, 0.3f, 1.0f),
                                             glm::vec4(0.85f, 0.7f, 0.2f, 1.0f)};
    for (size_t i = 0; i < walks.size(); ++i) {
        Humanoid& walker = Character(scene, &stage, "Walker" + std::to_string(i), walks[i].first, shirts[i]);
        GameObject& object = *walker.Owner();
        auto& animation = object.AddScript<AnimationController>(HumanoidAnimationController());
        auto& agent = object.AddScript<NavMeshAgent>();
        agent.SetSpeed(3.5f);
        agent.SetStoppingDistance(0.5f);
        // The far point comes first because the walker was just placed at the near one.
        object.AddScript<ShowcaseWalker>(agent, animation, walks[i].second, walks[i].first);
    }

    Humanoid& faller = Character(scene, &stage, "Faller", {6.0f, 0.0f, 3.0f}, {0.5f, 0.3f, 0.7f, 1.0f});
    // The ragdoll is built on the standing humanoid before the script that drives it. This
    // character gets no animation controller, so no clip competes with the ragdoll or the restored
    // pose.
    Ragdoll& ragdoll = Ragdoll::Build(faller, HIT_LAYER);
    faller.Owner()->AddScript<ShowcaseFaller>(ragdoll, faller);

    Humanoid& attacker = Character(scene, &stage, "Attacker", {-6.0f, 0.0f, 3.0f}, {0.2f, 0.2f, 0.25f, 1.0f});
    GameObject& attackerObject = *attacker.Owner();
    auto& attack = attackerObject.AddScript<AnimationController>(HumanoidAnimationController());
    auto& relay = attackerObject.AddScript<AnimationEventRelay>();
    Transform* hand = attacker.Socket(Humanoid::RIGHT_HAND_SOCKET);
    // The lambda keeps its own copy of the callback and reads the hand's position when the event
    // fires, so the burst appears where the blow is at that moment.
    relay.RegisterAnimationEvent("MeleeAttack", [hand, onAttackEvent](const AnimationEvent&) {
        if (onAttackEvent) {
            onAttackEvent(hand->Position());
        }
    });
    attackerObject.AddScript<ShowcaseAttacker>(attack);
}

} // namespace maskfire
