/*
 * Turns changes of the enabled flag into OnEnable and OnDisable calls, kept in pairs by
 * _enabledNotified.
 */
#include "platform/scene/Script.h"

#include "platform/scene/GameObject.h"

namespace maskfire {

Transform* Script::GetTransform() const {
    return _owner ? &_owner->GetTransform() : nullptr;
}

void Script::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // The new flag is kept even when no callback may go out: unattached, inactive, or still being
    // copied.
    if (!_owner || !_owner->ActiveInHierarchy() || _owner->_awakeDeferred) {
        return;
    }
    if (enabled && !_enabledNotified) {
        _enabledNotified = true;
        OnEnable();
    } else if (!enabled && _enabledNotified) {
        _enabledNotified = false;
        OnDisable();
    }
}

bool Script::IsActiveAndEnabled() const {
    return _enabled && _owner && _owner->ActiveInHierarchy() && !_destroyed;
}

} // namespace maskfire
