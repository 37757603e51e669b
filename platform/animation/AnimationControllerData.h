#pragma once

#include "platform/animation/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace maskfire {

// One clip of a state; in a blend state, the parameter value at which it plays alone.
struct AnimationMotion {
    std::shared_ptr<const AnimationClip> Clip;
    float Threshold = 0.0f;
};

// A state of a layer: one clip, or clips blended by a float parameter (1D, by threshold).
// A state that does not loop may name the state that follows when it ends.
struct AnimationStateData {
    std::string Name;
    int32_t Id = 0;
    std::vector<AnimationMotion> Motions; // sorted by threshold
    int32_t BlendParameter = 0;           // id; used when there is more than one motion
    float Speed = 1.0f;
    int32_t SpeedParameter = 0; // id; when set, its value multiplies Speed (one clip, many lengths)
    int32_t NextState = 0;      // id, 0 = stay at the end
    bool Loop = false;          // the first motion's flag
};

struct AnimationLayerData {
    std::string Name;
    float DefaultWeight = 1.0f;
    std::vector<AnimationStateData> States; // the first is the default state
};

struct AnimationParameterData {
    std::string Name;
    int32_t Id = 0;
    float DefaultValue = 0.0f;
};

// The states, layers and parameters of an animated character, shared by all its copies.
class AnimationControllerData {
public:
    // Adds a layer and returns its index. Layer 0 is the base layer, always at full weight.
    int AddLayer(std::string_view name, float defaultWeight = 1.0f);
    AnimationStateData& AddState(int layer, std::string_view name, std::shared_ptr<const AnimationClip> clip,
                                 std::string_view nextState = {});
    AnimationStateData& AddBlendState(int layer, std::string_view name, std::string_view parameter,
                                      std::vector<AnimationMotion> motions);
    void AddParameter(std::string_view name, float defaultValue = 0.0f);

    const std::vector<AnimationLayerData>& Layers() const { return _layers; }
    const std::vector<AnimationParameterData>& Parameters() const { return _parameters; }
    std::vector<const AnimationClip*> Clips() const;

private:
    AnimationLayerData* LayerAt(int layer);
    std::vector<AnimationLayerData> _layers;
    std::vector<AnimationParameterData> _parameters;
};

} // namespace maskfire
