/*
 * Keeps a body's settings in plain fields and mirrors them to a Bullet object while one exists.
 * Setters for mass, mode and damping store the value and then have the world refresh the body,
 * whereas velocities and forces go straight to the Bullet object. Without that object, or in
 * kinematic mode, velocity calls work on the stored fields alone. OnEnable attaches the body if a
 * world is found; OnDisable or the destructor detaches it.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace maskfire {
namespace {
btRigidBody* ObjectOf(void* entry) {
    return entry ? static_cast<PhysicsEntry*>(entry)->Object.get() : nullptr;
}
} // namespace

Rigidbody::Rigidbody(float mass, bool kinematic) : _mass(std::max(mass, 0.0f)), _kinematic(kinematic) {}

// The world link, pending impulse and joint flag are left at their defaults, so a copy starts
// outside any world and attaches through its own OnEnable.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Script(other),
      _velocity(other._velocity),
      _angularVelocity(other._angularVelocity),
      _mass(other._mass),
      _drag(other._drag),
      _angularDrag(other._angularDrag),
      _kinematic(other._kinematic),
      _useGravity(other._useGravity),
      _freezeRotation(other._freezeRotation) {}

Rigidbody::~Rigidbody() {
    // A base destructor can no longer reach this class's OnDisable, so a body still attached
    // detaches itself here.
    if (_world) {
        _world->DetachBody(*this);
    }
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->AttachBody(*this);
    }
}

void Rigidbody::OnDisable() {
    if (_world) {
        _world->DetachBody(*this);
    }
}

void Rigidbody::Refresh() {
    if (_world) {
        _world->RefreshBody(*this);
    }
}

void Rigidbody::SetMass(float mass) {
    _mass = std::max(mass, 0.0f);
    Refresh();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (_kinematic != kinematic) {
        _kinematic = kinematic;
        // Cleared before the refresh: in kinematic mode Velocity() reads these fields, and an old
        // speed would show on a body that only follows its transform.
        if (kinematic) {
            _velocity = glm::vec3(0.0f);
            _angularVelocity = glm::vec3(0.0f);
        }
        Refresh();
    }
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (_useGravity != useGravity) {
        _useGravity = useGravity;
        Refresh();
    }
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    if (_freezeRotation != freeze) {
        _freezeRotation = freeze;
        Refresh();
    }
}

void Rigidbody::SetDrag(float linear, float angular) {
    _drag = std::clamp(linear, 0.0f, 1.0f);
    _angularDrag = std::clamp(angular, 0.0f, 1.0f);
    Refresh();
}

glm::vec3 Rigidbody::Velocity() const {
    const btRigidBody* object = ObjectOf(_entry);
    return object && !_kinematic ? ToGlm(object->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    _velocity = velocity;
    if (btRigidBody* object = ObjectOf(_entry); object && !_kinematic) {
        object->setLinearVelocity(ToBullet(velocity));
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    const btRigidBody* object = ObjectOf(_entry);
    return object && !_kinematic ? ToGlm(object->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(glm::vec3 velocity) {
    _angularVelocity = velocity;
    if (btRigidBody* object = ObjectOf(_entry); object && !_kinematic) {
        object->setAngularVelocity(ToBullet(velocity));
    }
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (_kinematic) {
        return; // kinematic bodies follow their transform only
    }
    // The floor keeps the mass products below from vanishing when the mass is 0.
    const float mass = std::max(_mass, 1e-4f);
    btRigidBody* object = ObjectOf(_entry);
    switch (mode) {
        case ForceMode::Force:
            if (object) {
                object->applyCentralForce(ToBullet(force));
            }
            return;
        case ForceMode::Acceleration:
            if (object) {
                object->applyCentralForce(ToBullet(force * mass));
            }
            return;
        case ForceMode::Impulse:
            if (object) {
                object->applyCentralImpulse(ToBullet(force));
            } else {
                // A continuous force is dropped when there is no Bullet object, but an impulse is
                // summed for later.
                _pendingImpulse += force;
            }
            return;
        case ForceMode::VelocityChange:
            if (object) {
                object->applyCentralImpulse(ToBullet(force * mass));
            } else {
                // Stored as an impulse: a change of 3 at mass 2 adds 6.
                _pendingImpulse += force * mass;
            }
            return;
    }
}

} // namespace maskfire
