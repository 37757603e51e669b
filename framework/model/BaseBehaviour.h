#pragma once

#include "platform/scene/Script.h"
#include "platform/scene/Transform.h"

namespace maskfire {

// Base of the game's scene scripts. Owners call StartMe/UpdateMe explicitly so that all
// per-frame work follows the model tree rather than the engine's callback order.
class BaseBehaviour : public Script {
public:
    BaseBehaviour() = default;
    BaseBehaviour(const BaseBehaviour& other) : Script(other) {}

    // The script's transform, asked of the engine once and cached; asked again while none.
    Transform* transform() {
        if (!_transformIsCached) {
            _cachedTransform = GetTransform();
            _transformIsCached = _cachedTransform != nullptr;
        }
        return _cachedTransform;
    }

    virtual void StartMe() {}
    virtual void UpdateMe(float deltaTime) { (void)deltaTime; }
    virtual void FixedUpdateMe(float fixedTime) { (void)fixedTime; }
    virtual void LateUpdateMe() {}

private:
    // A copy lives on another object, so it asks the engine afresh.
    Transform* _cachedTransform = nullptr;
    bool _transformIsCached = false;
};

} // namespace maskfire
