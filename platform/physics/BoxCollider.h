/*
 * Supplies box dimensions to the collider base, which turns them into a Bullet shape.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace maskfire {

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(glm::vec3 size, bool trigger = false);

    glm::vec3 Size() const { return _size; }
    void SetSize(glm::vec3 size);

    std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) const override;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

private:
    // Full edge lengths, stored as absolute values; CreateShape scales and halves them.
    glm::vec3 _size{1.0f};
};

} // namespace maskfire
