#pragma once

// The world's record of one simulated collider; shared by the physics sources only.

#include <btBulletDynamicsCommon.h>

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

namespace maskfire {

class Collider;
class PhysicsWorld;
class Rigidbody;

struct PhysicsEntry {
    Collider* Owner = nullptr;
    Rigidbody* Body = nullptr;            // attached Rigidbody, none for a static collider
    PhysicsEntry* NextOnObject = nullptr; // the object's other colliders (its transform's watcher list)
    std::unique_ptr<btCollisionShape> Shape;
    std::unique_ptr<btRigidBody> Object;
    btTransform SweepFrom = btTransform::getIdentity(); // pose at the end of the last step
    glm::vec3 Scale{1.0f};
    uint32_t Version = 0; // owner transform version last synced
    int Layer = 0;
    int Depth = 0;       // hierarchy depth: dynamic bodies write parents before children
    size_t Index = 0;    // place in the world's list (changes when another entry leaves)
    uint64_t Serial = 0; // registration order: contacts are ordered by it, never by heap address,
                         // so a run dispatches its trigger events the same way every time
    bool InWorld = false;
    bool Trigger = false;  // the collider's flag when it was last configured
    bool SkipSweep = true; // the first move after entering the world (or a reset) is a placement

    bool Dynamic() const;
};

inline PhysicsEntry* EntryOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsEntry*>(object->getUserPointer()) : nullptr;
}

// The pair rules as Bullet carries them, so that the broadphase can test a pair without reading
// our records: the layer is the collision group and the layer's row of the matrix the mask (given
// when the object enters the world); the ignore group, whether the collider moves (a dynamic body
// or a trigger) and a key of its object sit in the collision object's user indices.
void SetPairRules(PhysicsEntry& entry);
// Whether two objects in the world may pair (CanTouch on what Bullet holds); only colliders of
// one object, or of two objects that share a key, need the records.
bool PairAllowed(const btBroadphaseProxy& a, const btBroadphaseProxy& b);

// Whether two colliders can meet at all: not parts of one object or of one ignore group, not
// two static solids, and on layers that collide.
bool CanTouch(const PhysicsWorld& world, const PhysicsEntry& a, const PhysicsEntry& b, int layerA, int layerB);
// The same with the layers their objects have now (scripts may have changed them).
bool CanTouchNow(const PhysicsWorld& world, const PhysicsEntry& a, const PhysicsEntry& b);

inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btVector3 ToBullet(glm::vec3 v) {
    return {v.x, v.y, v.z};
}

} // namespace maskfire
