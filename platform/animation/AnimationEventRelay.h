#pragma once

#include "platform/animation/IAnimationEventReceiver.h"
#include "platform/scene/Script.h"

#include <functional>
#include <string_view>
#include <vector>

namespace maskfire {

// A receiver whose handlers are registered at run time by name, for objects whose reaction
// is wired by code (showcases, tools). Not copied with templates: the handlers capture state.
class AnimationEventRelay final : public Script, public IAnimationEventReceiver {
public:
    using Handler = std::function<void(const AnimationEvent&)>;

    void RegisterAnimationEvent(std::string_view function, Handler handler);
    void OnAnimationEvent(const AnimationEvent& animationEvent) override;

private:
    std::vector<std::pair<int32_t, Handler>> _handlers;
};

} // namespace maskfire
