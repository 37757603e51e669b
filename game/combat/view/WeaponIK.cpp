/*
 * Points an aiming rig at a target and tests whether the line of fire to it is open. Callers move
 * the target transform and set HasTarget and the weight; LateUpdateMe then reads them, takes the
 * softened point from GetTargetPosition and hands the blended result to the rig. CanShot works
 * apart from this: it casts toward the raw target position, whatever HasTarget or the weight say.
 */
#include "game/combat/view/WeaponIK.h"

#include "game/combat/PhysicsLayers.h"
#include "platform/animation/Rig.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace maskfire {
namespace {

// Turns `from` toward `to` by the share `t` of the angle between them, the length running from
// the one to the other as well.
glm::vec3 Slerp(glm::vec3 from, glm::vec3 to, float t) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    // A vector this short has no usable direction to divide out, so the two are mixed linearly
    // instead.
    if (fromLength < 1e-6f || toLength < 1e-6f) {
        return from + (to - from) * t;
    }
    const glm::vec3 a = from / fromLength;
    const glm::vec3 b = to / toLength;
    // Rounding can push the dot product of unit vectors just past 1, where acos returns NaN.
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    const float length = fromLength + (toLength - fromLength) * t;
    // Nearly parallel vectors give a cross product too small to normalize as an axis, so only the
    // length is blended.
    if (angle < 1e-5f) {
        return a * length;
    }
    glm::vec3 axis = glm::cross(a, b);
    if (glm::dot(axis, axis) < 1e-12f) {
        // Opposite directions: any perpendicular turns one into the other; prefer the vertical.
        axis = std::abs(a.y) < 0.99f ? glm::cross(a, glm::vec3(0.0f, 1.0f, 0.0f)) : glm::vec3(1.0f, 0.0f, 0.0f);
    }
    return glm::angleAxis(angle * t, glm::normalize(axis)) * a * length;
}

float AngleDegrees(glm::vec3 a, glm::vec3 b) {
    const float lengths = glm::length(a) * glm::length(b);
    if (lengths < 1e-12f) {
        return 0.0f;
    }
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

} // namespace

WeaponIK::WeaponIK() {
    ReceiveEngineUpdates();
}

// HasTarget is not copied, so a clone starts without a target and its rig stays straight ahead
// until someone sets it.
WeaponIK::WeaponIK(const WeaponIK& other)
    : BaseBehaviour(other),
      _targetTransform(other._targetTransform),
      _aimTransform(other._aimTransform),
      _rig(other._rig),
      _weight(other._weight),
      _angleLimit(other._angleLimit),
      _humanBones(other._humanBones),
      _distanceLimit(other._distanceLimit) {}

void WeaponIK::Setup(Transform* targetTransform, Transform* aimTransform, Rig* rig, std::vector<Transform*> humanBones,
                     float angleLimit) {
    _targetTransform = targetTransform;
    _aimTransform = aimTransform;
    _rig = rig;
    _humanBones = std::move(humanBones);
    _angleLimit = angleLimit;
}

void WeaponIK::RemapReferences(const ReferenceRemap& remap) {
    remap(_targetTransform);
    remap(_aimTransform);
    remap(_rig);
    for (Transform*& bone : _humanBones) {
        remap(bone);
    }
}

void WeaponIK::SetTargetPosition(glm::vec3 position) {
    if (_targetTransform) {
        _targetTransform->SetPosition(position);
    }
}

void WeaponIK::SetWeight(float weight) {
    // clamp would let NaN through, so a weight that is not finite becomes 0.
    _weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

glm::vec3 WeaponIK::GetTargetPosition() const {
    if (!_targetTransform || !_aimTransform) {
        return _targetTransform ? _targetTransform->Position() : glm::vec3(0.0f);
    }
    const glm::vec3 aim = _aimTransform->Position();
    const glm::vec3 forward = _aimTransform->Forward();
    const glm::vec3 toTarget = _targetTransform->Position() - aim;
    const float angle = AngleDegrees(toTarget, forward);
    float blend = 0.0f;
    // The two pulls toward forward add up. With limits of 90 degrees and 0.5, a target 115 degrees
    // off and 0.3 away gives 25 / 50 + 0.2 = 0.7, so the point goes 70% of the way to forward. The
    // angle alone reaches full forward at 140 degrees.
    if (angle > _angleLimit) {
        blend = (angle - _angleLimit) / 50.0f;
    }
    const float distance = glm::length(toTarget);
    if (distance < _distanceLimit) {
        blend += _distanceLimit - distance;
    }
    return aim + Slerp(toTarget, forward, std::clamp(blend, 0.0f, 1.0f));
}

void WeaponIK::LateUpdateMe() {
    if (!_rig || !_aimTransform) {
        return;
    }
    const glm::vec3 aim = _aimTransform->Position();
    const glm::vec3 forward = _aimTransform->Forward();
    if (!HasTarget || !_targetTransform) {
        // Straight ahead: the rig leaves the animated pose as it is.
        _rig->SetTarget(aim + forward);
        return;
    }
    const glm::vec3 toPoint = GetTargetPosition() - aim;
    // Forward is stretched to the target's distance first, so the weight changes only the
    // direction: 0 aims straight ahead, 1 at the point.
    _rig->SetTarget(aim + Slerp(forward * glm::length(toPoint), toPoint, _weight));
}

bool WeaponIK::CanShot() const {
    PhysicsWorld* world = PhysicsWorld::Find();
    if (!world || !_aimTransform || !_targetTransform) {
        return false;
    }
    const glm::vec3 origin = _aimTransform->Position();
    const glm::vec3 toTarget = _targetTransform->Position() - origin;
    if (glm::dot(toTarget, toTarget) < 1e-12f) {
        return false;
    }
    const glm::vec3 direction = glm::normalize(toTarget);
    const LayerMask mask = ALL_LAYERS & ~LayerBit(PhysicsLayers::IGNORE_FIRE);
    const Transform* own = GetTransform();
    // The ray starts among the unit's own hands and body: look past them.
    glm::vec3 from = origin;
    // Range still to be searched, shared by all casts. An own collider hit at 0.3 moves the start
    // on by 0.31 and leaves 199.69; the small extra step keeps the next cast from meeting the same
    // surface.
    float left = FIRE_TEST_DISTANCE;
    for (int attempt = 0; attempt < MAX_OWN_HITS; ++attempt) {
        RaycastHit hit;
        if (!world->Raycast(from, direction, hit, left, mask, TriggerQuery::Ignore)) {
            return false;
        }
        const Transform* hitTransform = hit.Object ? &hit.Object->GetTransform() : nullptr;
        const bool ownCollider = own && hitTransform && (hitTransform == own || hitTransform->IsChildOf(*own));
        if (!ownCollider) {
            // The first foreign collider decides. The ray is not cut off at the target, so a unit
            // standing in front of or behind it also counts.
            return hit.Layer == PhysicsLayers::UNIT_HIT || hit.Layer == PhysicsLayers::PLAYER_BODY;
        }
        const float step = hit.Distance + OWN_HIT_SKIP;
        from += direction * step;
        left -= step;
        if (left <= 0.0f) {
            return false;
        }
    }
    return false;
}

} // namespace maskfire
