#pragma once

// The world's record of one simulated collider; shared by the physics sources only.

#include <btBulletDynamicsCommon.h>

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

namespace maskfire {

class Collider;
class Rigidbody;

struct PhysicsEntry {
    Collider* Owner = nullptr;
    Rigidbody* Body = nullptr; // attached Rigidbody, none for a static collider
    std::unique_ptr<btCollisionShape> Shape;
    std::unique_ptr<btRigidBody> Object;
    btTransform SweepFrom = btTransform::getIdentity(); // pose at the end of the last step
    glm::vec3 Scale{1.0f};
    uint32_t Version = 0; // owner transform version last synced
    int Layer = 0;
    int Depth = 0; // hierarchy depth: dynamic bodies write parents before children
    size_t Index = 0;
    bool InWorld = false;
    bool SkipSweep = true; // the first move after entering the world (or a reset) is a placement

    bool Dynamic() const;
};

inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btVector3 ToBullet(glm::vec3 v) {
    return {v.x, v.y, v.z};
}

} // namespace maskfire
