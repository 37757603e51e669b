#pragma once

#include "platform/scene/Script.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace maskfire {

class Collider;
class Humanoid;
class Rigidbody;

// Rigid bodies on the limbs of a humanoid, linked by joints. While the character is animated
// the bodies are kinematic and follow the bones (their colliders are the hit colliders);
// switched on, they fall under gravity and drive the bones. The limbs of one ragdoll never
// collide with each other.
class Ragdoll final : public Script {
public:
    // Adds bodies, colliders (on `layer`) and joints to the humanoid's bones, kinematic.
    static Ragdoll& Build(Humanoid& humanoid, int layer, float totalMass = 60.0f);

    Ragdoll() = default;
    Ragdoll(const Ragdoll& other) = default;

    void SetRagdollActive(bool active);
    bool IsRagdollActive() const { return _active; }
    const std::vector<Rigidbody*>& Bodies() const { return _bodies; }
    const std::vector<Collider*>& Colliders() const { return _colliders; }
    // The hips: the body to push when the character is knocked over.
    Rigidbody* MainBody() const { return _bodies.empty() ? nullptr : _bodies.front(); }

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

private:
    std::vector<Rigidbody*> _bodies;
    std::vector<Collider*> _colliders;
    bool _active = false;
};

} // namespace maskfire
