#pragma once

#include "platform/physics/Collider.h"

namespace maskfire {

// Axis of a capsule in the object's local space.
enum class CapsuleDirection : int32_t { X = 0, Y = 1, Z = 2 };

// A capsule whose Height is the full length including both caps.
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, CapsuleDirection direction = CapsuleDirection::Y, bool trigger = false);

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    CapsuleDirection Direction() const { return _direction; }

    std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) const override;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    CapsuleDirection _direction = CapsuleDirection::Y;
};

} // namespace maskfire
