#pragma once

#include "framework/model/BaseBehaviour.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace maskfire {

class Rig;

// Aims a unit's upper body at its target. After all updates of a frame it hands the aiming rig
// the point to aim at: the target itself, pulled toward straight ahead when it is behind the
// unit or too close, and shared out by the aiming weight. The rig bends its bones (the human
// bones listed here) after that, blended by its own weight.
class WeaponIK final : public BaseBehaviour {
public:
    static constexpr float DEFAULT_DISTANCE_LIMIT = 0.5f;
    static constexpr float FIRE_TEST_DISTANCE = 200.0f;
    static constexpr int MAX_OWN_HITS = 8;
    static constexpr float OWN_HIT_SKIP = 0.01f;

    WeaponIK();
    WeaponIK(const WeaponIK& other);

    // Whether the unit has a target in range; the rig aims only while it is set.
    bool HasTarget = false;

    void SetTargetPosition(glm::vec3 position);
    void SetWeight(float weight);
    float Weight() const { return _weight; }
    // The line of fire from the aim point to the target is clear: the first thing on it (layer 7,
    // triggers and the unit's own colliders aside) is a unit's hit collider or the player's body.
    // The script sits on the unit's top object, so everything below it is the unit's own.
    bool CanShot() const;

    // The point the rig is given this frame (see the class comment).
    glm::vec3 GetTargetPosition() const;
    void LateUpdateMe() override;

    Transform* TargetTransform() const { return _targetTransform; }
    Transform* AimTransform() const { return _aimTransform; }
    Rig* AimRig() const { return _rig; }
    const std::vector<Transform*>& HumanBones() const { return _humanBones; }

    // Set when the unit's template is built.
    void Setup(Transform* targetTransform, Transform* aimTransform, Rig* rig, std::vector<Transform*> humanBones,
               float angleLimit = 90.0f);

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

protected:
    void LateUpdate() override { LateUpdateMe(); }

private:
    Transform* _targetTransform = nullptr;
    Transform* _aimTransform = nullptr;
    Rig* _rig = nullptr;
    float _weight = 1.0f;
    float _angleLimit = 90.0f;
    std::vector<Transform*> _humanBones;
    float _distanceLimit = DEFAULT_DISTANCE_LIMIT;
};

} // namespace maskfire
