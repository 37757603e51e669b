/*
 * Hands an event to an object's scripts, found by dynamic_cast; activity is tested right before
 * each call, so a receiver disabled by an earlier one misses the event.
 */
#include "platform/animation/IAnimationEventReceiver.h"

#include "platform/scene/GameObject.h"

namespace maskfire {

void SendAnimationEvent(GameObject& object, const AnimationEvent& animationEvent) {
    // By index: a receiver may add scripts.
    for (size_t i = 0; i < object.Scripts().size(); ++i) {
        Script& script = *object.Scripts()[i];
        auto* receiver = dynamic_cast<IAnimationEventReceiver*>(&script);
        if (receiver && script.IsActiveAndEnabled()) {
            receiver->OnAnimationEvent(animationEvent);
        }
    }
}

} // namespace maskfire
