#pragma once

#include "game/combat/view/AnimationEventType.h"

namespace maskfire {

// Hears the animation events of a unit's character and of its held weapon.
class IAnimationEventsListener {
public:
    virtual ~IAnimationEventsListener() = default;
    virtual void ExecuteEvent(AnimationEventType eventType) = 0;
};

} // namespace maskfire
