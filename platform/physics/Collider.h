#pragma once

#include "platform/scene/Script.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

class btCollisionShape;

namespace maskfire {

class PhysicsWorld;
class Rigidbody;

// A collision volume on a scene object. Its layer is the owning object's layer, read live, so
// moving an object to another layer changes what it meets at once. A collider without a
// Rigidbody on its object is static and follows its transform when a script moves it.
class Collider : public Script {
public:
    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);
    // Offset of the volume from the object's origin, in local units.
    glm::vec3 Center() const { return _center; }
    void SetCenter(glm::vec3 center);
    // Colliders sharing a non-zero group never touch each other (the limbs of one ragdoll).
    uint32_t IgnoreGroup() const { return _ignoreGroup; }
    void SetIgnoreGroup(uint32_t group);

    int Layer() const;
    // The Rigidbody on the same object while both are enabled, else none.
    Rigidbody* AttachedRigidbody() const;
    // Registered with a physics world: enabled, active and a world exists.
    bool IsSimulated() const { return _world != nullptr; }

    // A trigger's motion between steps is swept so that fast ones do not tunnel; the first move
    // after it is enabled is taken as its placement (a pooled shot moved to the muzzle). Call
    // this after teleporting a live trigger so that the jump is not swept either.
    void ResetSweep();

    // The volume in world units for the given absolute scale; made by each shape kind.
    virtual std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Shape parameters changed: rebuilds the volume if it is in the world.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    PhysicsWorld* _world = nullptr;
    void* _entry = nullptr; // PhysicsWorld's record of this collider while registered
    glm::vec3 _center{0.0f};
    uint32_t _ignoreGroup = 0;
    bool _isTrigger = false;
};

} // namespace maskfire
