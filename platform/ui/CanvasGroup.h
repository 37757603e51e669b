#pragma once

#include "platform/scene/Script.h"

#include <memory>

namespace maskfire {

class GameObject;

// An input group: alpha, interactability and pointer blocking for an object and everything
// below it. Values multiply (alpha) or combine with AND down the tree unless a group ignores
// the groups above it.
class CanvasGroup : public Script {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;

    struct State {
        float Alpha = 1.0f;
        bool Interactable = true;
        bool BlocksRaycasts = true;
    };
    // The combined state of the groups on `object` and above it.
    static State Resolve(const GameObject& object);
    // Folds this group (when enabled) into the state inherited from above.
    State Apply(const State& inherited) const;
};

} // namespace maskfire
