/*
 * Compares a clip event's id with the hashed names of the registered handlers and calls the
 * matches in registration order; registering a name again adds a handler rather than replacing
 * one.
 */
#include "platform/animation/AnimationEventRelay.h"

namespace maskfire {

void AnimationEventRelay::RegisterAnimationEvent(std::string_view function, Handler handler) {
    _handlers.emplace_back(StringToHash(function), std::move(handler));
}

void AnimationEventRelay::OnAnimationEvent(const AnimationEvent& animationEvent) {
    // By index: a handler may register another one.
    for (size_t i = 0; i < _handlers.size(); ++i) {
        if (_handlers[i].first == animationEvent.FunctionId && _handlers[i].second) {
            _handlers[i].second(animationEvent);
        }
    }
}

} // namespace maskfire
