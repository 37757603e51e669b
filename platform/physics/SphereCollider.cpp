/*
 * Turns a radius and an object scale into a Bullet sphere, and tells the base class when the
 * radius changes.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace maskfire {

SphereCollider::SphereCollider(float radius, bool trigger) : _radius(std::fabs(radius)) {
    SetTrigger(trigger);
}

void SphereCollider::SetRadius(float radius) {
    _radius = std::fabs(radius);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(glm::vec3 scale) const {
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2) gives 1.5.
    const float largest = std::max(scale.x, std::max(scale.y, scale.z));
    return std::make_unique<btSphereShape>(std::max(_radius * largest, 1e-4f));
}

} // namespace maskfire
