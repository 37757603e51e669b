#pragma once

#include "platform/scene/Object.h"

#include <memory>

namespace maskfire {

class GameObject;
class Transform;
class ReferenceRemap;

// A piece of behaviour attached to a scene object. Engine callbacks are opt-in: most game
// scripts are driven by their owning models instead (see ReceiveEngineUpdates).
class Script : public Object {
public:
    Script() = default;
    Script(const Script& other) : Object(other), _enabled(other._enabled), _wantsUpdates(other._wantsUpdates) {}
    Script& operator=(const Script&) = delete;
    ~Script() override = default;

    GameObject* Owner() const { return _owner; }
    // The owner's transform, or none for a script that is not attached.
    Transform* GetTransform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Template copies: a copy made by the copy constructor, then references into the template
    // remapped to the copy. A script that returns none cannot be copied.
    virtual std::unique_ptr<Script> Clone() const { return nullptr; }
    virtual void RemapReferences(const ReferenceRemap& remap) { (void)remap; }

protected:
    template <typename T>
    static std::unique_ptr<Script> CloneOf(const T& script) {
        return std::make_unique<T>(script);
    }

    // Asks the scene for Start/Update/LateUpdate calls; call from the constructor or Awake.
    void ReceiveEngineUpdates() { _wantsUpdates = true; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void Start() {}
    virtual void Update(float deltaTime) { (void)deltaTime; }
    virtual void LateUpdate() {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* _owner = nullptr;
    bool _enabled = true;
    bool _wantsUpdates = false;
    bool _started = false;
    bool _enabledNotified = false; // OnEnable sent without a matching OnDisable
    bool _destroyed = false;
};

} // namespace maskfire
