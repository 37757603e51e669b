#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <glm/common.hpp>

namespace maskfire {

BoxCollider::BoxCollider(glm::vec3 size, bool trigger) : _size(glm::abs(size)) {
    SetTrigger(trigger);
}

void BoxCollider::SetSize(glm::vec3 size) {
    _size = glm::abs(size);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(glm::vec3 scale) const {
    const glm::vec3 half = glm::max(_size * scale * 0.5f, glm::vec3(1e-4f));
    auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // The margin sits inside the box so that thin walls keep their true thickness.
    shape->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
    return shape;
}

} // namespace maskfire
