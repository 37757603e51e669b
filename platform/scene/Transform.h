#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace maskfire {

class GameObject;

// Placement of a scene object relative to its parent. World: Y up, +Z forward, left-handed;
// Euler angles in degrees, applied Z, then X, then Y (yaw about Y last).
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Owner() const { return *_owner; }

    Transform* Parent() const { return _parent; }
    // Keeps the world placement when `worldPositionStays`, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return _children; }
    size_t ChildCount() const { return _children.size(); }
    Transform* Child(size_t index) const { return _children[index]; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform& ancestor) const;
    Transform* Find(std::string_view childName) const;

    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(glm::vec3 position);
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(glm::vec3 scale);
    // Read back from the rotation, each angle in [0, 360).
    glm::vec3 LocalEulerAngles() const;
    // Remembers the angles as given (-30, 720) until the rotation is set another way.
    void SetLocalEulerAngles(glm::vec3 degrees);
    // The angles last given to SetLocalEulerAngles while they still describe the rotation,
    // else the read-back angles: where an angle tween starts, so that full turns turn.
    glm::vec3 LocalEulerAnglesAsSet() const { return _hasEulerHint ? _eulerHint : LocalEulerAngles(); }

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    // Product of the scales up the chain (exact when no parent rotates a non-uniform scale).
    glm::vec3 LossyScale() const;
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0.0f, 1.0f, 0.0f});

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(glm::vec3 point) const;
    glm::vec3 InverseTransformPoint(glm::vec3 point) const;
    glm::vec3 TransformDirection(glm::vec3 direction) const;
    glm::vec3 InverseTransformDirection(glm::vec3 direction) const;

    // Raised world-change count; renderers and physics compare it to skip unchanged objects.
    uint32_t Version() const {
        Observe();
        return _version;
    }

    // A system that mirrors this transform (the physics world, for colliders) keeps its record
    // here. While one is set, a change to the transform, to its chain or to its object's layer
    // lists it once on its scene's moved list (Scene::DrainMoved), so that the system visits
    // what moved instead of everything it mirrors.
    void SetWatcher(void* watcher);
    void* Watcher() const { return _watcher; }

    static glm::quat FromEuler(glm::vec3 degrees);
    static glm::vec3 ToEuler(glm::quat rotation);
    // Rotation whose forward (+Z) is `forward` and whose roll is zero.
    static glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0.0f, 1.0f, 0.0f});

private:
    friend class GameObject;
    friend class Scene;
    void MarkDirty();
    // Ends the marked state of this transform and of the marked ancestors above it: what
    // made it (dirty, listed, an unread version) may no longer hold below them.
    void Observe() const {
        if (_subtreeMarked) {
            ClearMarkedChain();
        }
    }
    void ClearMarkedChain() const;
    void DetachFromParent();
    void NoteMoved();
    void Unlist();

    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    glm::vec3 _eulerHint{0.0f};
    bool _hasEulerHint = false;
    // World matrix, rotation and scale, each made when first asked for after a change up the
    // chain (physics reads them for every moved collider each step).
    mutable glm::mat4 _localToWorld{1.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 _worldScale{1.0f};
    mutable bool _dirty = true;
    mutable bool _rotationDirty = true;
    mutable bool _scaleDirty = true;
    // The whole sub-tree is as a mark leaves it, untouched since: every transform in it is
    // dirty, listed if watched, and its version unread. A mark stops at such a transform, so
    // that a skeleton's bones written one after another, or a unit moved, turned and posed
    // between two reads, walk the sub-tree once. Anything that reads or changes that state
    // clears the flag up the chain (Observe).
    mutable bool _subtreeMarked = false;
    uint32_t _version = 0;
    void* _watcher = nullptr;
    uint32_t _movedIndex = 0; // place on the scene's moved list while listed
    bool _listed = false;
};

} // namespace maskfire
