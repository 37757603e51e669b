#pragma once

#include "platform/scene/Object.h"
#include "platform/scene/Script.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace maskfire {

class GameObject;
class Transform;

// One bone turned so that the rig's aim transform points at the target, by a share of the turn.
struct AimConstraint {
    Transform* Bone = nullptr;
    float Weight = 1.0f;
};

// An aiming constraint set: after animation has posed the bones, each bone in order bends
// toward the target so that the aim transform's forward (+Z) points at it. Weight (0..1)
// blends the aimed pose in and out; at 0 the animated pose is untouched.
class Rig final : public Script {
public:
    Rig() = default;
    Rig(const Rig& other);
    ~Rig() override;

    float Weight() const { return _weight; }
    void SetWeight(float weight);

    void AddConstraint(Transform& bone, float weight);
    const std::vector<AimConstraint>& Constraints() const { return _constraints; }
    // The transform that should point at the target (a muzzle, a head); none = the last bone.
    void SetAimTransform(Transform* aim);
    void SetTarget(glm::vec3 worldTarget) { _target = worldTarget; }
    glm::vec3 Target() const { return _target; }
    // Largest turn of one bone, in degrees.
    void SetAngleLimit(float degrees) { _angleLimit = degrees; }

    // Called by the animation system after the scripts' LateUpdate.
    void Solve();

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    struct Written {
        glm::quat Before{1.0f, 0.0f, 0.0f, 0.0f}; // the bone's pose before the rig bent it
        glm::quat After{1.0f, 0.0f, 0.0f, 0.0f};
        bool Valid = false;
    };
    // Liveness of the bones and of the aim transform: a destroyed one is skipped.
    bool Alive(const Transform* transform) const;
    void Track();
    std::vector<AimConstraint> _constraints;
    std::vector<Written> _written;
    std::vector<Ref<GameObject>> _alive;
    Ref<GameObject> _aimAlive;
    Transform* _aim = nullptr;
    glm::vec3 _target{0.0f, 0.0f, 1.0f};
    float _weight = 1.0f;
    float _angleLimit = 90.0f;
    bool _registered = false;
};

} // namespace maskfire
