/*
 * Folds the groups above an object into one state, where an ignoring group replaces what it
 * inherits.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/GameObject.h"

namespace maskfire {

CanvasGroup::State CanvasGroup::Apply(const State& inherited) const {
    if (!Enabled()) {
        return inherited;
    }
    if (IgnoreParentGroups) {
        return {Alpha, Interactable, BlocksRaycasts};
    }
    // Two nested groups of alpha 0.5 give 0.25, and one non-interactable group turns off those
    // below it unless they ignore their parents.
    return {inherited.Alpha * Alpha, inherited.Interactable && Interactable,
            inherited.BlocksRaycasts && BlocksRaycasts};
}

CanvasGroup::State CanvasGroup::Resolve(const GameObject& object) {
    // Collect from the object upward, then fold from the top down.
    State state;
    // At most 64 levels, counted from the object upward, take part.
    const Transform* chain[64];
    int depth = 0;
    for (const Transform* at = &object.GetTransform(); at && depth < 64; at = at->Parent()) {
        chain[depth++] = at;
    }
    for (int i = depth - 1; i >= 0; --i) {
        if (const CanvasGroup* group = chain[i]->Owner().GetScript<CanvasGroup>()) {
            state = group->Apply(state);
        }
    }
    return state;
}

} // namespace maskfire
