#pragma once

#include "platform/animation/AnimationClip.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace maskfire {

// Implemented by scripts on an animated object: every event of a clip played there is offered
// to each of them, in script order. Most receivers dispatch through an AnimationEventMap.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& animationEvent) = 0;
};

class GameObject;

// Offers an event to every active receiver on `object`, in script order.
void SendAnimationEvent(GameObject& object, const AnimationEvent& animationEvent);

// The named methods of a receiver type, keyed by the id of their name. Declared once per type
// (a static table), so copies of a script share it and no per-event work allocates.
template <typename T>
class AnimationEventMap {
public:
    using Method = void (T::*)();

    AnimationEventMap(std::initializer_list<std::pair<std::string_view, Method>> methods) {
        for (const auto& [name, method] : methods) {
            _methods.push_back({StringToHash(name), method});
        }
    }

    // Calls the method named by the event; false when the type has none of that name.
    bool Dispatch(T& target, const AnimationEvent& animationEvent) const {
        for (const auto& [id, method] : _methods) {
            if (id == animationEvent.FunctionId) {
                (target.*method)();
                return true;
            }
        }
        return false;
    }

private:
    std::vector<std::pair<int32_t, Method>> _methods;
};

} // namespace maskfire
