/*
 * Passes changes of a collider to the physics world it is registered with. _world is set by
 * Register and cleared by Unregister, so the disable, destroy and destructor paths can follow one
 * another and only the first one acts, and setters on an unregistered collider just store the
 * value.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

#include <btBulletCollisionCommon.h>

namespace maskfire {

// _world and _entry stay null: the copy must be registered on its own.
Collider::Collider(const Collider& other)
    : Script(other), _center(other._center), _ignoreGroup(other._ignoreGroup), _isTrigger(other._isTrigger) {}

Collider::~Collider() {
    if (_world) {
        _world->Unregister(*this);
    }
}

void Collider::SetTrigger(bool trigger) {
    if (_isTrigger != trigger) {
        _isTrigger = trigger;
        ShapeChanged();
    }
}

void Collider::SetCenter(glm::vec3 center) {
    _center = center;
    ShapeChanged();
}

void Collider::SetIgnoreGroup(uint32_t group) {
    if (_ignoreGroup != group) {
        _ignoreGroup = group;
        // The group is copied into the Bullet object only when the record is configured, so a new
        // group needs the rebuild too.
        ShapeChanged();
    }
}

int Collider::Layer() const {
    return Owner() ? Owner()->Layer() : 0;
}

Rigidbody* Collider::AttachedRigidbody() const {
    Rigidbody* body = Owner() ? Owner()->GetScript<Rigidbody>() : nullptr;
    return body && body->IsActiveAndEnabled() ? body : nullptr;
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->Register(*this);
    }
}

void Collider::OnDisable() {
    if (_world) {
        _world->Unregister(*this);
    }
}

void Collider::OnDestroy() {
    if (_world) {
        _world->Unregister(*this);
    }
}

void Collider::ResetSweep() {
    if (_world) {
        _world->ResetSweep(*this);
    }
}

void Collider::ShapeChanged() {
    if (_world) {
        _world->RebuildShape(*this);
    }
}

} // namespace maskfire
