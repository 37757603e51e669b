/*
 * Bends a three-joint chain so that its tip reaches a target transform. Solve undoes its previous
 * result, records the local rotations, lets Reach set the bend and swing the chain, turns the
 * elbow toward an optional hint, and last blends the joints by weight. The rotations before and
 * after are kept, so the next Restore can tell an untouched joint from one posed anew. Raw
 * transform pointers are paired with object references, refreshed by Track, that show whether they
 * can still be followed.
 */
#include "platform/animation/TwoBoneReach.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace maskfire {
namespace {

constexpr float EPSILON = 1e-5f;

// Both vectors need a length, as normalize divides by it. Rounding can push the dot product past
// 1, where acos gives NaN, hence the clamp.
float AngleBetween(glm::vec3 a, glm::vec3 b) {
    return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
}

// The shortest turn taking direction `from` onto `to`.
glm::quat FromTo(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 a = glm::normalize(from);
    const glm::vec3 b = glm::normalize(to);
    const float cosine = glm::dot(a, b);
    if (cosine > 1.0f - 1e-6f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    // Opposite directions have no cross product, so the formula below would normalize a near-zero
    // quaternion; a half turn about a perpendicular axis replaces it. Y steps in when `a` lies
    // along X.
    if (cosine < -1.0f + 1e-6f) {
        glm::vec3 axis = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), a);
        if (glm::dot(axis, axis) < 1e-6f) {
            axis = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), a);
        }
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    // 1 + cosine and the cross product are the half-angle quaternion times a common factor, which
    // normalize removes. At 90 degrees that is (1, axis), giving 0.707 and 0.707 * axis, a half
    // angle of 45.
    return glm::normalize(glm::quat(1.0f + cosine, glm::cross(a, b)));
}

// Turns `bone` in world space about its own pivot.
void TurnWorld(Transform& bone, const glm::quat& turn) {
    bone.SetRotation(glm::normalize(turn * bone.Rotation()));
}

} // namespace

TwoBoneReach::TwoBoneReach(const TwoBoneReach& other)
    : Script(other),
      MatchRotation(other.MatchRotation),
      _bones(other._bones),
      _target(other._target),
      _hint(other._hint),
      _weight(other._weight) {
    Track();
}

TwoBoneReach::~TwoBoneReach() {
    if (AnimationSystem* system = _registered ? AnimationSystem::Find() : nullptr) {
        system->Remove(*this);
    }
}

void TwoBoneReach::OnEnable() {
    if (AnimationSystem* system = AnimationSystem::Find()) {
        system->Add(*this);
        _registered = true;
    }
}

void TwoBoneReach::OnDisable() {
    if (AnimationSystem* system = _registered ? AnimationSystem::Find() : nullptr) {
        system->Remove(*this);
    }
    _registered = false;
}

void TwoBoneReach::RemapReferences(const ReferenceRemap& remap) {
    for (Transform*& bone : _bones) {
        remap(bone);
    }
    remap(_target);
    remap(_hint);
    Track();
}

void TwoBoneReach::Track() {
    for (size_t i = 0; i < _bones.size(); ++i) {
        _bonesAlive[i] = Ref<GameObject>(_bones[i] ? &_bones[i]->Owner() : nullptr);
    }
    _targetAlive = Ref<GameObject>(_target ? &_target->Owner() : nullptr);
    _hintAlive = Ref<GameObject>(_hint ? &_hint->Owner() : nullptr);
}

bool TwoBoneReach::Alive() const {
    for (size_t i = 0; i < _bones.size(); ++i) {
        if (!_bones[i] || !_bonesAlive[i]) {
            return false;
        }
    }
    return true;
}

void TwoBoneReach::SetBones(Transform& root, Transform& mid, Transform& tip) {
    _bones = {&root, &mid, &tip};
    // The saved rotations belong to the previous bones and must not be restored onto these.
    _wrote = false;
    Track();
}

void TwoBoneReach::SetTarget(Transform* target) {
    _target = target;
    Track();
}

void TwoBoneReach::SetHint(Transform* hint) {
    _hint = hint;
    Track();
}

Transform* TwoBoneReach::Target() const {
    return _targetAlive ? _target : nullptr;
}

void TwoBoneReach::SetWeight(float weight) {
    _weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

void TwoBoneReach::Restore() {
    // Bones nobody re-posed since the last solve still carry the last reach: undo it, so that a
    // partial weight does not creep towards the target frame after frame.
    if (_wrote && Alive()) {
        for (int joint = TIP; joint >= ROOT; --joint) {
            Transform& bone = *_bones[static_cast<size_t>(joint)];
            const Written& written = _written[static_cast<size_t>(joint)];
            if (bone.LocalRotation() == written.After) {
                bone.SetLocalRotation(written.Before);
            }
        }
    }
    _wrote = false;
}

void TwoBoneReach::Solve() {
    // Comes before the early return, so that a weight of 0 or a lost target still releases the
    // arm.
    Restore();
    const Transform* target = Target();
    if (_weight <= 0.0f || !target || !Alive()) {
        return;
    }
    for (size_t i = 0; i < _bones.size(); ++i) {
        _written[i].Before = _bones[i]->LocalRotation();
    }
    // Read before any joint turns: a target placed below the chain would turn along with it.
    const glm::quat tipRotation = target->Rotation();
    Reach(target->Position());
    if (_hint && _hintAlive) {
        PointElbow(_hint->Position());
    }
    // Comes after Reach and PointElbow, since both turn the root and carry the tip with it.
    if (MatchRotation) {
        _bones[TIP]->SetRotation(tipRotation);
    }
    for (size_t i = 0; i < _bones.size(); ++i) {
        Transform& bone = *_bones[i];
        // Blending is per joint in local space: at weight 0.25, a joint turned by 80 degrees keeps
        // 20.
        if (_weight < 1.0f) {
            bone.SetLocalRotation(glm::normalize(glm::slerp(_written[i].Before, bone.LocalRotation(), _weight)));
        }
        _written[i].After = bone.LocalRotation();
    }
    _wrote = true;
}

void TwoBoneReach::Reach(glm::vec3 targetPosition) {
    Transform& root = *_bones[ROOT];
    Transform& mid = *_bones[MID];
    const glm::vec3 a = root.Position();
    const glm::vec3 b = mid.Position();
    const glm::vec3 c = _bones[TIP]->Position();
    const float upper = glm::distance(a, b);
    const float lower = glm::distance(b, c);
    if (upper < EPSILON || lower < EPSILON || glm::distance(a, targetPosition) < EPSILON) {
        return;
    }
    // Out of reach: the arm points straight at the target; too close: folded as far as it goes.
    const float reach =
        std::clamp(glm::distance(a, targetPosition), std::abs(upper - lower) + EPSILON, upper + lower - EPSILON);

    // The plane of the bend: the current one, else the hint's, else any plane through the arm.
    glm::vec3 axis = glm::cross(c - a, b - a);
    // A straight arm has no bend plane of its own; the hint then picks the side the elbow goes to.
    if (glm::dot(axis, axis) < 1e-10f && _hint && _hintAlive) {
        axis = glm::cross(c - a, _hint->Position() - a);
    }
    if (glm::dot(axis, axis) < 1e-10f) {
        axis = glm::cross(c - a, glm::vec3(0.0f, 1.0f, 0.0f));
        if (glm::dot(axis, axis) < 1e-10f) {
            axis = glm::cross(c - a, glm::vec3(1.0f, 0.0f, 0.0f));
        }
    }
    axis = glm::normalize(axis);

    // The angles at the shoulder and at the elbow for that reach, by the law of cosines.
    const float shoulderNow = glm::dot(c - a, c - a) < 1e-10f ? 0.0f : AngleBetween(c - a, b - a);
    const float elbowNow = AngleBetween(a - b, c - b);
    // With bones of 3 and 4 and a reach of 5 this is acos((16 - 9 - 25) / -30) = acos(0.6), about
    // 53 degrees, and the elbow gets acos(0), or 90.
    const float shoulderWanted =
        std::acos(std::clamp((lower * lower - upper * upper - reach * reach) / (-2.0f * upper * reach), -1.0f, 1.0f));
    const float elbowWanted =
        std::acos(std::clamp((reach * reach - upper * upper - lower * lower) / (-2.0f * upper * lower), -1.0f, 1.0f));
    // A positive turn about `axis` widens either angle, and the root's turn leaves the axis
    // unchanged, so the elbow can use it too. A straight arm in the example above turns by 53
    // degrees at the root and -90 at the mid.
    TurnWorld(root, glm::angleAxis(shoulderWanted - shoulderNow, axis));
    TurnWorld(mid, glm::angleAxis(elbowWanted - elbowNow, axis));

    // Then the whole arm swings so that the hand lies on the line to the target.
    const glm::vec3 toTip = _bones[TIP]->Position() - a;
    if (glm::dot(toTip, toTip) > 1e-10f) {
        TurnWorld(root, FromTo(toTip, targetPosition - a));
    }
}

void TwoBoneReach::PointElbow(glm::vec3 hint) {
    Transform& root = *_bones[ROOT];
    const glm::vec3 a = root.Position();
    const glm::vec3 line = _bones[TIP]->Position() - a;
    if (glm::dot(line, line) < 1e-10f) {
        return;
    }
    const glm::vec3 along = glm::normalize(line);
    // The elbow's and the hint's directions off the shoulder-hand line.
    const auto across = [&](glm::vec3 point) {
        const glm::vec3 d = point - a;
        return d - along * glm::dot(d, along);
    };
    // Removing the part along the shoulder-hand line leaves vectors perpendicular to it, whose
    // cross product lies on that line; a turn about it keeps the hand in place.
    const glm::vec3 elbow = across(_bones[MID]->Position());
    const glm::vec3 wanted = across(hint);
    // A straight arm or a hint on the line gives no direction to turn between, and the bend stays
    // as Reach left it.
    if (glm::dot(elbow, elbow) < 1e-10f || glm::dot(wanted, wanted) < 1e-10f) {
        return;
    }
    TurnWorld(root, FromTo(elbow, wanted));
}

} // namespace maskfire
