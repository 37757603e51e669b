#pragma once

#include "platform/animation/AnimationControllerData.h"
#include "platform/animation/PoseBinding.h"
#include "platform/scene/Script.h"

#include <memory>
#include <string_view>
#include <vector>

namespace maskfire {

struct AnimationStateInfo {
    int32_t StateId = 0;
    double NormalizedTime = 0.0; // 0..1 within the current cycle
    float Length = 0.0f;
    bool Loop = false;
    bool Finished = false; // a state that does not loop reached its end
    bool IsName(std::string_view name) const;
};

// Plays the states of an AnimationControllerData on a character. States are entered by playing
// them directly; a state that does not loop may be followed by another when it ends. Events of
// the playing clips reach the IAnimationEventReceiver scripts of this object during the
// engine's animation step; their timing does not depend on frame time or time scale.
class AnimationController final : public Script {
public:
    static int32_t StringToHash(std::string_view name) { return maskfire::StringToHash(name); }

    AnimationController() = default;
    explicit AnimationController(std::shared_ptr<const AnimationControllerData> data);
    AnimationController(const AnimationController& other);
    ~AnimationController() override;

    void SetData(std::shared_ptr<const AnimationControllerData> data);
    const AnimationControllerData* Data() const { return _data.get(); }

    // Enters the state from the start (or at normalizedTime); layer -1 searches every layer.
    void Play(int32_t stateId, int layer = -1, float normalizedTime = 0.0f);
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
    bool HasState(int layer, int32_t stateId) const;
    AnimationStateInfo GetCurrentStateInfo(int layer) const;

    void SetFloat(int32_t id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int32_t id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    // Weights are clamped to 0..1; the base layer always plays at full weight.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    float Speed() const { return _speed; }
    void SetSpeed(float speed);
    bool UnscaledTime() const { return _unscaledTime; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

    // One animation step; the animation system calls it with the frame's time.
    void Advance(float deltaTime);

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    struct LayerState {
        int State = -1; // index into the layer's states
        Playhead Head;
        float Weight = 1.0f;
        uint32_t Generation = 0; // raised whenever a state is entered
    };
    void Reset();
    void Enter(size_t layer, int state, double normalizedTime);
    int StateIndex(size_t layer, int32_t stateId) const;
    void AdvanceLayer(size_t layer, float seconds);
    // The two motions of a state that play at the current parameter value: the pose is
    // A blended toward B by `blend` (A == B for a single clip).
    void Weigh(const AnimationStateData& state, size_t& a, size_t& b, float& blend) const;
    void Pose();
    void Fire(const AnimationEvent& animationEvent);

    std::shared_ptr<const AnimationControllerData> _data;
    std::vector<LayerState> _layers;
    std::vector<float> _parameters; // parallel to the data's parameters
    PoseBinding _binding;
    float _speed = 1.0f;
    bool _unscaledTime = false;
    bool _registered = false;
};

} // namespace maskfire
