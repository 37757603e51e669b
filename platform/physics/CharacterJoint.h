#pragma once

#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"
#include "platform/scene/Script.h"

#include <glm/vec3.hpp>

#include <memory>

namespace maskfire {

// A ball joint between the body on this object and ConnectedBody, pivoting at Anchor (local
// to this object). Active while both bodies are simulated; bodies it links do not collide.
class CharacterJoint final : public Script {
public:
    CharacterJoint() = default;
    CharacterJoint(Rigidbody* connectedBody, glm::vec3 anchor);
    CharacterJoint(const CharacterJoint& other);
    ~CharacterJoint() override;

    Rigidbody* ConnectedBody() const { return _connectedBody.Get(); }
    glm::vec3 Anchor() const { return _anchor; }

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    Ref<Rigidbody> _connectedBody;
    glm::vec3 _anchor{0.0f};
    bool _registered = false;
};

} // namespace maskfire
