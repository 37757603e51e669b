/*
 * Turns a capsule's radius, height and axis into a Bullet shape for a given scale; each setter
 * stores the size without its sign and has the base class rebuild the shape if the collider is in
 * a world.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace maskfire {

CapsuleCollider::CapsuleCollider(float radius, float height, CapsuleDirection direction, bool trigger)
    : _radius(std::fabs(radius)), _height(std::fabs(height)), _direction(direction) {
    SetTrigger(trigger);
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = std::fabs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = std::fabs(height);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(glm::vec3 scale) const {
    float along = scale.y;
    float across = std::max(scale.x, scale.z);
    if (_direction == CapsuleDirection::X) {
        along = scale.x;
        across = std::max(scale.y, scale.z);
    } else if (_direction == CapsuleDirection::Z) {
        along = scale.z;
        across = std::max(scale.x, scale.y);
    }
    // With radius 0.5, height 2, axis Y and scale (1, 2, 3), across is 3 and along is 2: the
    // radius becomes 1.5 and the cylinder 4 - 3 = 1, because Bullet wants the height without the
    // caps.
    const float radius = std::max(_radius * across, 1e-4f);
    // Height counts the caps; a capsule shorter than its width is a sphere.
    const float cylinder = std::max(_height * along - 2.0f * radius, 0.0f);
    switch (_direction) {
        case CapsuleDirection::X: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case CapsuleDirection::Z: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        case CapsuleDirection::Y: break;
    }
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

} // namespace maskfire
