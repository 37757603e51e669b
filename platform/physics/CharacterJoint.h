#pragma once

#include "platform/scene/Script.h"

#include <glm/vec3.hpp>

#include <memory>

namespace maskfire {

class Rigidbody;

// A ball joint between the body on this object and ConnectedBody, pivoting at Anchor (local
// to this object). Active while both bodies are simulated; bodies it links do not collide.
class CharacterJoint final : public Script {
public:
    CharacterJoint() = default;
    CharacterJoint(Rigidbody* connectedBody, glm::vec3 anchor);
    CharacterJoint(const CharacterJoint& other);
    ~CharacterJoint() override;

    Rigidbody* ConnectedBody() const { return _connectedBody; }
    glm::vec3 Anchor() const { return _anchor; }

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    Rigidbody* _connectedBody = nullptr;
    glm::vec3 _anchor{0.0f};
    bool _registered = false;
};

} // namespace maskfire
