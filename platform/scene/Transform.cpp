/*
 * Stores placement relative to the parent and derives the world matrix, rotation and scale only
 * when they are read. Setters change local values and call MarkDirty, which flags the whole
 * sub-tree; a read recomputes its value through the parent chain and caches it. World-space
 * setters first convert their input through the parent. A watched transform also enters the
 * scene's moved list when it is marked, and leaves it when drained, unwatched or destroyed.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace maskfire {

Transform::~Transform() {
    Unlist();
}

void Transform::SetWatcher(void* watcher) {
    // A transform still marked from an earlier change would return early from MarkDirty, and the
    // new watcher would miss the next move.
    Observe();
    _watcher = watcher;
    if (!watcher) {
        Unlist();
    }
}

void Transform::NoteMoved() {
    if (_watcher && !_listed) {
        std::vector<Transform*>& moved = _owner->GetScene()._moved;
        // Remembers the slot so that Unlist needs no search.
        _movedIndex = static_cast<uint32_t>(moved.size());
        moved.push_back(this);
        _listed = true;
    }
}

void Transform::Unlist() {
    if (!_listed) {
        return;
    }
    std::vector<Transform*>& moved = _owner->GetScene()._moved;
    // The last entry takes over the freed slot: unlisting A from A, B, C leaves C, B, with C's
    // index now 0. If this is the last entry, it is assigned to itself and popped.
    Transform* last = moved.back();
    moved[_movedIndex] = last;
    last->_movedIndex = _movedIndex;
    moved.pop_back();
    _listed = false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A parent from the transform's own sub-tree would close a loop, and walks up the chain would
    // never end.
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(*this))) {
        return;
    }
    // Read before detaching, because these values depend on the old parent chain.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();

    DetachFromParent();
    _parent = parent;
    if (_parent) {
        _parent->Observe(); // a marked parent's sub-tree now holds an unmarked child
        _parent->_children.push_back(this);
    }
    MarkDirty(); // what the object hears below reads the new chain
    _owner->OnParentChanged();

    if (worldPositionStays) {
        const glm::vec3 parentScale = _parent ? _parent->LossyScale() : glm::vec3(1.0f);
        // With an unrotated, unscaled parent at (5, 0, 0), a world position of (7, 0, 0) becomes
        // the local position (2, 0, 0).
        _localPosition = _parent ? _parent->InverseTransformPoint(worldPosition) : worldPosition;
        _localRotation = _parent ? glm::inverse(_parent->Rotation()) * worldRotation : worldRotation;
        _hasEulerHint = false;
        // Divided per axis: a world scale of 6 under a parent scale of 2 gives a local scale of 3.
        _localScale = worldScale / parentScale;
    }
    // Needed again because OnParentChanged may have caused reads that cached world values from the
    // old local ones. Without such reads it returns at once.
    MarkDirty();
}

// Cuts only the link between parent and child; marking dirty and updating the scene's roots are
// left to the callers.
void Transform::DetachFromParent() {
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        _parent = nullptr;
    }
}

int Transform::SiblingIndex() const {
    if (!_parent) {
        return _owner->RootIndex();
    }
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) {
        _owner->SetRootIndex(index);
        return;
    }
    auto& siblings = _parent->_children;
    // Removal comes first, so the index counts the remaining siblings: moving A to 2 in A, B, C
    // gives B, C, A. Values out of range are clamped to the start or end.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

// A transform counts as a child of itself, and ancestors at any depth match.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at; at = at->_parent) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

// Searches direct children only and returns the first with exactly this name, or null.
Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : _children) {
        if (child->_owner->Name() == childName) {
            return child;
        }
    }
    return nullptr;
}

void Transform::SetLocalPosition(glm::vec3 position) {
    _localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(glm::quat rotation) {
    _localRotation = glm::normalize(rotation);
    _hasEulerHint = false;
    MarkDirty();
}

void Transform::SetLocalScale(glm::vec3 scale) {
    _localScale = scale;
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return ToEuler(_localRotation);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(FromEuler(degrees));
    // Set after SetLocalRotation, which clears the hint.
    _eulerHint = degrees;
    _hasEulerHint = true;
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorld()[3]);
}

void Transform::SetPosition(glm::vec3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const {
    // Each cached value has its own flag, so reading the rotation leaves the matrix and scale to
    // be computed later.
    if (_rotationDirty) {
        _subtreeMarked = false; // a dirty parent clears its own as it is read in turn
        _worldRotation = _parent ? _parent->Rotation() * _localRotation : _localRotation;
        _rotationDirty = false;
    }
    return _worldRotation;
}

void Transform::SetRotation(glm::quat rotation) {
    // World rotation is parent times local, so the inverse of the parent's rotation gives the
    // local part.
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::EulerAngles() const {
    return ToEuler(Rotation());
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(FromEuler(degrees));
}

glm::vec3 Transform::LossyScale() const {
    if (_scaleDirty) {
        // Once a fresh value is cached, the mark must go, or the next MarkDirty would stop early
        // and leave this value stale.
        _subtreeMarked = false;
        _worldScale = _parent ? _parent->LossyScale() * _localScale : _localScale;
        _scaleDirty = false;
    }
    return _worldScale;
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    // Both local values come from the parent alone, so the sub-tree is marked once.
    _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
    _hasEulerHint = false;
    MarkDirty();
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}

glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    const glm::vec3 direction = worldTarget - Position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation stays as it is.
    if (glm::dot(direction, direction) > 1e-12f) {
        SetRotation(LookRotation(direction, worldUp));
    }
}

const glm::mat4& Transform::LocalToWorld() const {
    if (_dirty) {
        _subtreeMarked = false;
        // Applied right to left: scale, rotation, translation. With scale 2 and position (5, 0,
        // 0), the unrotated point (1, 0, 0) lands at (7, 0, 0).
        glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::toMat4(_localRotation) *
                          glm::scale(glm::mat4(1.0f), _localScale);
        _localToWorld = _parent ? _parent->LocalToWorld() * local : local;
        _dirty = false;
    }
    return _localToWorld;
}

glm::mat4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

glm::vec3 Transform::TransformPoint(glm::vec3 point) const {
    return glm::vec3(LocalToWorld() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 point) const {
    return glm::vec3(WorldToLocal() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 direction) const {
    // Uses rotation alone, so neither position nor scale affects the result.
    return Rotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 direction) const {
    return glm::inverse(Rotation()) * direction;
}

void Transform::MarkDirty() {
    // A marked sub-tree is dirty throughout and unread since, so a second setter call in a row
    // costs nothing and leaves _version unchanged.
    if (_subtreeMarked) {
        return;
    }
    ++_version;
    _dirty = true;
    _rotationDirty = true;
    _scaleDirty = true;
    if (_watcher && !_listed) {
        NoteMoved();
    }
    for (Transform* child : _children) {
        child->MarkDirty();
    }
    _subtreeMarked = true;
}

void Transform::ClearMarkedChain() const {
    // Marked transforms sit below marked ones only, so the chain ends at the first unmarked.
    for (const Transform* at = this; at && at->_subtreeMarked; at = at->_parent) {
        at->_subtreeMarked = false;
    }
}

glm::quat Transform::FromEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat x = glm::angleAxis(r.x, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat y = glm::angleAxis(r.y, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat z = glm::angleAxis(r.z, glm::vec3(0.0f, 0.0f, 1.0f));
    // Applied right to left: z first, then x, then y. ToEuler relies on this order.
    return y * x * z;
}

glm::vec3 Transform::ToEuler(glm::quat q) {
    // Inverse of y * x * z; angles in [0, 360).
    const glm::mat3 m = glm::toMat3(glm::normalize(q));
    // Rounding can push the value slightly past 1, where asin would return NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x within about 0.26 degrees of straight up or down, y and z turn about the same
        // axis, so z stays 0 and y takes both: (90, 30, 10) comes back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
    }
    glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        // Shifts negative angles into range: -30 becomes 330, while 10 becomes 370 and wraps back
        // to 10. Results just under 360, such as those from a tiny negative angle, snap to 0
        // below.
        degrees[i] = std::fmod(degrees[i] + 360.0f, 360.0f);
        if (degrees[i] >= 359.9999f) {
            degrees[i] = 0.0f;
        }
    }
    return degrees;
}

glm::quat Transform::LookRotation(glm::vec3 forward, glm::vec3 up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 f = forward / length;
    // This is zero when up is parallel to forward, which the fallbacks handle. For forward (0, 1,
    // 0) the first one gives (1, 0, 0); the second applies when forward lies along z.
    glm::vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        r = glm::cross(glm::vec3(0.0f, 0.0f, -1.0f), f); // looking straight up or down
        if (glm::dot(r, r) < 1e-12f) {
            r = glm::vec3(1.0f, 0.0f, 0.0f);
        }
    }
    r = glm::normalize(r);
    // Rebuilt from the other two axes, so the caller's up needs only a rough direction. The
    // columns are the images of x, y and z, matching Right, Up and Forward.
    const glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

} // namespace maskfire
