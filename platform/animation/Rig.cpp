/*
 * Bends the constrained bones so that an aim transform's forward meets a world target, and takes
 * the bend back on the next solve. OnEnable and OnDisable register the rig with the
 * AnimationSystem, which calls Solve. Three lists run parallel by index: the constraints, the
 * rotations saved around each bend, and references that tell whether a bone's object still exists.
 * Track rebuilds those references, so it must follow each change to a bone or aim pointer.
 */
#include "platform/animation/Rig.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace maskfire {

// _written gets one blank entry per constraint, so the copy never restores rotations saved from
// the template's bones, and _registered stays false until its own OnEnable.
Rig::Rig(const Rig& other)
    : Script(other),
      _constraints(other._constraints),
      _written(other._constraints.size()),
      _alive(other._alive),
      _aimAlive(other._aimAlive),
      _aim(other._aim),
      _target(other._target),
      _weight(other._weight),
      _angleLimit(other._angleLimit) {}

Rig::~Rig() {
    if (AnimationSystem* system = _registered ? AnimationSystem::Find() : nullptr) {
        system->Remove(*this);
    }
}

void Rig::OnEnable() {
    if (AnimationSystem* system = AnimationSystem::Find()) {
        system->Add(*this);
        _registered = true;
    }
}

void Rig::OnDisable() {
    if (AnimationSystem* system = _registered ? AnimationSystem::Find() : nullptr) {
        system->Remove(*this);
    }
    _registered = false;
}

void Rig::RemapReferences(const ReferenceRemap& remap) {
    for (AimConstraint& constraint : _constraints) {
        remap(constraint.Bone);
    }
    remap(_aim);
    Track();
}

void Rig::Track() {
    _alive.clear();
    for (const AimConstraint& constraint : _constraints) {
        _alive.emplace_back(constraint.Bone ? &constraint.Bone->Owner() : nullptr);
    }
    _aimAlive = Ref<GameObject>(_aim ? &_aim->Owner() : nullptr);
}

bool Rig::Alive(const Transform* transform) const {
    if (!transform) {
        return false;
    }
    if (transform == _aim) {
        return static_cast<bool>(_aimAlive);
    }
    for (size_t i = 0; i < _constraints.size(); ++i) {
        if (_constraints[i].Bone == transform) {
            return static_cast<bool>(_alive[i]);
        }
    }
    return false;
}

void Rig::SetAimTransform(Transform* aim) {
    _aim = aim;
    Track();
}

void Rig::SetWeight(float weight) {
    // std::clamp would pass NaN through, so a non-finite weight becomes 0 and turns the rig off.
    _weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

void Rig::AddConstraint(Transform& bone, float weight) {
    _constraints.push_back({&bone, std::clamp(weight, 0.0f, 1.0f)});
    _written.emplace_back();
    Track();
}

void Rig::Solve() {
    // A bone nobody re-posed since the last solve still carries the last bend: undo it, so
    // that bends do not pile up on bones the animation does not move.
    for (size_t i = 0; i < _constraints.size(); ++i) {
        Transform* bone = _constraints[i].Bone;
        Written& written = _written[i];
        if (bone && _alive[i] && written.Valid && bone->LocalRotation() == written.After) {
            bone->SetLocalRotation(written.Before);
        }
        written.Valid = false;
    }
    // Tested only after the undo, so that lowering the weight to 0 also takes off the last bend.
    if (_weight <= 0.0f || _constraints.empty()) {
        return;
    }
    const Transform* aim = _aim ? _aim : _constraints.back().Bone;
    if (!Alive(aim)) {
        return;
    }
    const float limit = glm::radians(std::max(_angleLimit, 0.0f));
    for (size_t i = 0; i < _constraints.size(); ++i) {
        Transform* bone = _constraints[i].Bone;
        if (!bone || !_alive[i]) {
            continue;
        }
        // Position and forward are read again for each bone, because the bones before it may have
        // moved the aim; each bone works on what is left.
        const glm::vec3 toTarget = _target - aim->Position();
        const glm::vec3 forward = aim->Forward();
        if (glm::dot(toTarget, toTarget) < 1e-8f) {
            break;
        }
        const glm::vec3 desired = glm::normalize(toTarget);
        const float angle = std::acos(std::clamp(glm::dot(forward, desired), -1.0f, 1.0f));
        if (angle < 1e-5f) {
            break;
        }
        glm::vec3 axis = glm::cross(forward, desired);
        // Facing straight away from the target leaves no cross product to turn about.
        if (glm::dot(axis, axis) < 1e-12f) {
            axis = glm::vec3(0.0f, 1.0f, 0.0f);
        }
        // The limit caps the angle before the weights scale it: 60 degrees off, with a limit of 40
        // and weights of 1 and 0.5, turns 20.
        const float turn = std::min(angle, limit) * _weight * _constraints[i].Weight;
        const glm::quat delta = glm::angleAxis(turn, glm::normalize(axis));
        _written[i].Before = bone->LocalRotation();
        bone->SetRotation(glm::normalize(delta * bone->Rotation()));
        _written[i].After = bone->LocalRotation();
        _written[i].Valid = true;
    }
}

} // namespace maskfire
