#pragma once

#include "platform/core/Engine.h"
#include "platform/physics/RaycastHit.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>

namespace maskfire {

class CharacterJoint;
class Collider;
class Scene;
class Rigidbody;

// The rigid-body world. Steps at the engine's fixed 0.02 s of game time (so the time scale
// scales it and 0 stops it); trigger enter/exit notifications are delivered inside the step.
// Colliders, bodies and joints add themselves while enabled; a world added after them finds
// the ones already in the scene.
class PhysicsWorld final : public EngineSystem {
public:
    static constexpr int LAYER_COUNT = 32;
    static constexpr float MAX_RAY_DISTANCE = 10000.0f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's physics world, or none.
    static PhysicsWorld* Find();

    void FixedUpdate(float fixedDeltaTime) override;

    glm::vec3 Gravity() const { return _gravity; }
    void SetGravity(glm::vec3 gravity);

    // The layer collision matrix: whether colliders of two layers meet (symmetric).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const;

    // The first collider along the ray within maxDistance on a layer of layerMask. Objects moved
    // by scripts since the last step are taken where they are now.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = MAX_RAY_DISTANCE,
                 LayerMask layerMask = ALL_LAYERS, TriggerQuery triggers = TriggerQuery::Collide);

    // Brings every collider to its object's current transform and layer.
    void SyncTransforms();

    size_t ColliderCount() const;
    // Trigger contacts currently entered and not yet left.
    size_t TriggerContactCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterJoint;
    struct Impl;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void RebuildShape(Collider& collider);
    void ResetSweep(Collider& collider);
    void AttachBody(Rigidbody& body);
    void DetachBody(Rigidbody& body);
    void RefreshBody(Rigidbody& body);
    void RegisterJoint(CharacterJoint& joint);
    void UnregisterJoint(CharacterJoint& joint);

    glm::vec3 _gravity{0.0f, -9.81f, 0.0f};
    Scene* _scene = nullptr; // the colliders' scene, whose moved list the syncs drain
    std::array<uint32_t, LAYER_COUNT> _layerMasks;
    std::unique_ptr<Impl> _impl;
};

} // namespace maskfire
