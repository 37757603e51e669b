/*
 * Holds an agent's tuning and intent, and passes crowd work to the NavigationWorld it registered
 * with on enable. The world owns the crowd slot and writes position, velocity and remaining
 * distance back after each step. Setters for speed, acceleration and radius push new values
 * through Configure, while turning and stopping distance are read during the step. A null world or
 * negative crowd index means there is no crowd to steer in.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/core/Log.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace maskfire {
namespace {
// NaN and infinities become 0 like negatives, so -2 and NaN both give 0 and 3.5 passes unchanged.
float NonNegative(float value) {
    return std::isfinite(value) ? std::max(value, 0.0f) : 0.0f;
}
} // namespace

// Copies tuning only: a copied world pointer would make Register return early and leave the clone
// out of the agent list.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Script(other),
      _speed(other._speed),
      _acceleration(other._acceleration),
      _angularSpeed(other._angularSpeed),
      _stoppingDistance(other._stoppingDistance),
      _radius(other._radius),
      _height(other._height),
      _baseOffset(other._baseOffset),
      _updateRotation(other._updateRotation) {}

NavMeshAgent::~NavMeshAgent() {
    if (_world) {
        _world->Unregister(*this);
    }
}

void NavMeshAgent::OnEnable() {
    if (NavigationWorld* world = NavigationWorld::Find()) {
        world->Register(*this);
    }
}

void NavMeshAgent::OnDisable() {
    if (_world) {
        _world->Unregister(*this);
    }
    _hasDestination = false;
}

void NavMeshAgent::SetSpeed(float speed) {
    _speed = NonNegative(speed);
    if (_world) {
        _world->Configure(*this);
    }
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    _acceleration = NonNegative(acceleration);
    if (_world) {
        _world->Configure(*this);
    }
}

void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) {
    _angularSpeed = NonNegative(degreesPerSecond);
}

void NavMeshAgent::SetStoppingDistance(float distance) {
    _stoppingDistance = NonNegative(distance);
}

void NavMeshAgent::SetRadius(float radius) {
    _radius = std::max(NonNegative(radius), 0.01f);
    if (_world) {
        _world->Configure(*this);
    }
}

bool NavMeshAgent::CalculatePath(glm::vec3 target, NavMeshPath& path) const {
    path.Clear();
    if (!_world || _crowdIndex < 0) {
        return false;
    }
    return _world->Mesh().CalculatePath(_position, target, path);
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
    if (path.Status == NavMeshPathStatus::Invalid || path.Corners.empty()) {
        return false;
    }
    // Only the end point is used; the crowd plans its own route there, so intermediate corners are
    // not followed.
    return SetDestination(path.Corners.back());
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
    if (!_world || _crowdIndex < 0) {
        Log::Warning("SetDestination on agent {} that is not on a navigation mesh", Owner() ? Owner()->Name() : "");
        return false;
    }
    // While stopped, the raw target is only stored; it is snapped to the mesh when
    // SetIsStopped(false) requests it.
    if (_isStopped) {
        _destination = target;
        _hasDestination = true;
        return true;
    }
    return _world->RequestTarget(*this, target);
}

void NavMeshAgent::ResetPath() {
    _hasDestination = false;
    if (_world) {
        _world->Stop(*this);
    }
}

bool NavMeshAgent::Warp(glm::vec3 position) {
    if (!_world) {
        GetTransform()->SetPosition(position + glm::vec3(0.0f, _baseOffset, 0.0f));
        return false;
    }
    _hasDestination = false;
    return _world->Place(*this, position);
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    if (_isStopped == stopped) {
        return;
    }
    _isStopped = stopped;
    if (!_world) {
        return;
    }
    // Configure reads the flag set above, giving a speed limit of 0 or restoring it. Stop leaves
    // the destination flag alone, which lets a later resume request the same target.
    _world->Configure(*this);
    if (stopped) {
        _world->Stop(*this);
    } else if (_hasDestination) {
        _world->RequestTarget(*this, _destination);
    }
}

} // namespace maskfire
