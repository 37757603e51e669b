/*
 * Builds the description that controllers play: layers, their states with sorted motions, and
 * parameters, found later by the hash of their names. A layer must be added before its states,
 * which take its index. Finish building before handing the data to a controller, which sizes its
 * runtime layers and parameters once, when the data is set.
 */
#include "platform/animation/AnimationControllerData.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace maskfire {

int AnimationControllerData::AddLayer(std::string_view name, float defaultWeight) {
    _layers.push_back(AnimationLayerData{std::string(name), std::clamp(defaultWeight, 0.0f, 1.0f), {}});
    return static_cast<int>(_layers.size()) - 1;
}

AnimationLayerData* AnimationControllerData::LayerAt(int layer) {
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) {
        Log::Error("Animation layer {} does not exist", layer);
        return nullptr;
    }
    return &_layers[static_cast<size_t>(layer)];
}

// The next state is stored as an id and looked up only when this one ends, so it may be added
// later. The returned reference holds until another state is added to the layer.
AnimationStateData& AnimationControllerData::AddState(int layer, std::string_view name,
                                                      std::shared_ptr<const AnimationClip> clip,
                                                      std::string_view nextState) {
    AnimationStateData& state = AddBlendState(layer, name, {}, {AnimationMotion{std::move(clip), 0.0f}});
    state.NextState = nextState.empty() ? 0 : StringToHash(nextState);
    return state;
}

AnimationStateData& AnimationControllerData::AddBlendState(int layer, std::string_view name, std::string_view parameter,
                                                           std::vector<AnimationMotion> motions) {
    static AnimationStateData rejected;
    AnimationLayerData* target = LayerAt(layer);
    if (!target) {
        // Cleared on each use, so settings written to one rejected state don't show up in the
        // next.
        rejected = {};
        return rejected;
    }
    // Playback dereferences clips unchecked, so empty ones are dropped here.
    std::erase_if(motions, [](const AnimationMotion& m) { return !m.Clip; });
    // AnimationController::Weigh relies on ascending thresholds; equal ones keep the given order.
    std::stable_sort(motions.begin(), motions.end(),
                     [](const AnimationMotion& a, const AnimationMotion& b) { return a.Threshold < b.Threshold; });
    AnimationStateData state;
    state.Name = std::string(name);
    state.Id = StringToHash(name);
    state.BlendParameter = parameter.empty() ? 0 : StringToHash(parameter);
    // Read after sorting, so the lowest threshold decides, and before the motions are moved away.
    state.Loop = !motions.empty() && motions.front().Clip->Loop();
    state.Motions = std::move(motions);
    target->States.push_back(std::move(state));
    return target->States.back();
}

void AnimationControllerData::AddParameter(std::string_view name, float defaultValue) {
    _parameters.push_back({std::string(name), StringToHash(name), defaultValue});
}

// A clip used by several motions is listed once for each. The pointers don't own the clips.
std::vector<const AnimationClip*> AnimationControllerData::Clips() const {
    std::vector<const AnimationClip*> clips;
    for (const AnimationLayerData& layer : _layers) {
        for (const AnimationStateData& state : layer.States) {
            for (const AnimationMotion& motion : state.Motions) {
                clips.push_back(motion.Clip.get());
            }
        }
    }
    return clips;
}

} // namespace maskfire
