/*
 * Declares a ball collider whose only state of its own is an unscaled radius; scaling is left to
 * CreateShape.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace maskfire {

class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, bool trigger = false);

    float Radius() const { return _radius; }
    void SetRadius(float radius);

    std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) const override;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

private:
    // Never negative, since both writers take the absolute value.
    float _radius = 0.5f;
};

} // namespace maskfire
