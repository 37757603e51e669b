/*
 * Ties a joint script's life to the physics world's joint list: enabling registers it, disabling
 * or destroying it takes it out, and the world builds the constraint itself later.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"

namespace maskfire {

CharacterJoint::CharacterJoint(Rigidbody* connectedBody, glm::vec3 anchor)
    : _connectedBody(connectedBody), _anchor(anchor) {}

// _registered is left false, so a copy of a live joint is not taken for a listed one.
CharacterJoint::CharacterJoint(const CharacterJoint& other)
    : Script(other), _connectedBody(other._connectedBody), _anchor(other._anchor) {}

CharacterJoint::~CharacterJoint() {
    if (PhysicsWorld* world = _registered ? PhysicsWorld::Find() : nullptr) {
        world->UnregisterJoint(*this);
    }
}

void CharacterJoint::RemapReferences(const ReferenceRemap& remap) {
    remap(_connectedBody);
}

void CharacterJoint::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->RegisterJoint(*this);
    }
}

void CharacterJoint::OnDisable() {
    if (PhysicsWorld* world = _registered ? PhysicsWorld::Find() : nullptr) {
        world->UnregisterJoint(*this);
    }
}

} // namespace maskfire
