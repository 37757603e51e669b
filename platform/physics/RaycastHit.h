#pragma once

#include <glm/vec3.hpp>

#include <cstdint>

namespace maskfire {

class Collider;
class GameObject;

// Bit i set = physics layer i takes part.
using LayerMask = uint32_t;
constexpr LayerMask ALL_LAYERS = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? (1u << static_cast<uint32_t>(layer)) : 0u;
}

// Whether a query reports trigger colliders.
enum class TriggerQuery : int32_t { Collide = 0, Ignore = 1 };

// The first collider met by a ray.
struct RaycastHit {
    const Collider* HitCollider = nullptr;
    GameObject* Object = nullptr;
    glm::vec3 Point{0.0f};
    glm::vec3 Normal{0.0f};
    float Distance = 0.0f;
    int Layer = 0;
};

} // namespace maskfire
