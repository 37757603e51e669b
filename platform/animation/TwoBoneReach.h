#pragma once

#include "platform/scene/Object.h"
#include "platform/scene/Script.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <memory>

namespace maskfire {

class GameObject;
class Transform;

// Places the end of a two-bone chain (upper arm, forearm, hand) on a target: after animation
// and the aiming rigs, the root and middle bones turn so that the tip reaches the target's
// position (as far as the chain stretches), the elbow bends towards the hint when there is one,
// and the tip takes the target's rotation. Weight (0..1) blends the reach in; at 0 the animated
// pose is untouched. Bone lengths never change.
class TwoBoneReach final : public Script {
public:
    TwoBoneReach() = default;
    TwoBoneReach(const TwoBoneReach& other);
    ~TwoBoneReach() override;

    void SetBones(Transform& root, Transform& mid, Transform& tip);
    void SetTarget(Transform* target);
    // Where the middle joint points (an elbow behind and below the hand); none keeps the bend's
    // current plane.
    void SetHint(Transform* hint);
    Transform* Target() const;

    float Weight() const { return _weight; }
    void SetWeight(float weight);
    // Whether the tip takes the target's rotation as well as its position.
    bool MatchRotation = true;

    // Called by the animation system after the aiming rigs.
    void Solve();

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    enum Joint { ROOT = 0, MID = 1, TIP = 2, JOINTS = 3 };
    struct Written {
        glm::quat Before{1.0f, 0.0f, 0.0f, 0.0f}; // the pose before the reach
        glm::quat After{1.0f, 0.0f, 0.0f, 0.0f};
    };
    bool Alive() const;
    void Track();
    void Restore();
    void Reach(glm::vec3 target);
    void PointElbow(glm::vec3 hint);

    std::array<Transform*, JOINTS> _bones{};
    std::array<Ref<GameObject>, JOINTS> _bonesAlive;
    Transform* _target = nullptr;
    Ref<GameObject> _targetAlive;
    Transform* _hint = nullptr;
    Ref<GameObject> _hintAlive;
    std::array<Written, JOINTS> _written;
    bool _wrote = false;
    float _weight = 1.0f;
    bool _registered = false;
};

} // namespace maskfire
