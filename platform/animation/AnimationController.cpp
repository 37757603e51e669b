/*
 * Runs the layered state machines of one animated object: a step moves the layers' playheads,
 * fires the clip events passed on the way, then writes one combined pose. The shared data is only
 * read here; the runtime side is _layers and _parameters, which follow its order index for index
 * and are rebuilt whenever data is set. Advance drives the step, calling AdvanceLayer for the
 * layers in turn and then Pose. Event handlers run in the middle of that step and may enter
 * another state or switch the object off, so the generation counter and the enabled state are
 * checked again after them.
 */
#include "platform/animation/AnimationController.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/IAnimationEventReceiver.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace maskfire {
namespace {
// Bounds the work when a long step crosses many short linked states; time still left after the
// last allowed one is dropped.
constexpr int MAX_CHAINED_STATES = 16; // states that end and follow within one step
}

bool AnimationStateInfo::IsName(std::string_view name) const {
    return StateId == StringToHash(name);
}

AnimationController::AnimationController(std::shared_ptr<const AnimationControllerData> data) {
    SetData(std::move(data));
}

// _registered is left false because the copy is in no system list yet; its own OnEnable adds it.
// Current states, playheads, weights and parameter values come along, so a clone carries on from
// where the source stood.
AnimationController::AnimationController(const AnimationController& other)
    : Script(other),
      _data(other._data),
      _layers(other._layers),
      _parameters(other._parameters),
      _binding(other._binding),
      _speed(other._speed),
      _unscaledTime(other._unscaledTime) {}

AnimationController::~AnimationController() {
    if (_registered) {
        if (AnimationSystem* system = AnimationSystem::Find()) {
            system->Remove(*this);
        }
    }
}

// With no system yet, the script stays unregistered; the AnimationSystem constructor collects
// scripts that were enabled before it.
void AnimationController::OnEnable() {
    if (AnimationSystem* system = AnimationSystem::Find()) {
        system->Add(*this);
        _registered = true;
    }
}

void AnimationController::OnDisable() {
    if (AnimationSystem* system = _registered ? AnimationSystem::Find() : nullptr) {
        system->Remove(*this);
    }
    _registered = false;
}

void AnimationController::SetData(std::shared_ptr<const AnimationControllerData> data) {
    _data = std::move(data);
    Reset();
}

// Puts states, weights and parameters back to the data's defaults. The binding goes too, since it
// was made from the previous data's clips.
void AnimationController::Reset() {
    _binding.Clear();
    _layers.clear();
    _parameters.clear();
    if (!_data) {
        return;
    }
    for (const AnimationLayerData& layer : _data->Layers()) {
        LayerState state;
        // -1 marks a layer without states; stepping, posing and state queries all skip it.
        state.State = layer.States.empty() ? -1 : 0;
        // _layers is still empty while the first layer is handled, so layer 0 gets weight 1
        // whatever its DefaultWeight says.
        state.Weight = _layers.empty() ? 1.0f : layer.DefaultWeight;
        _layers.push_back(state);
    }
    for (const AnimationParameterData& parameter : _data->Parameters()) {
        _parameters.push_back(parameter.DefaultValue);
    }
}

int AnimationController::StateIndex(size_t layer, int32_t stateId) const {
    const auto& states = _data->Layers()[layer].States;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].Id == stateId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A fresh Playhead also clears Finished, so a state that has ended can be played again. The raised
// generation tells a running AdvanceLayer that its state was replaced, even when the same state is
// entered anew.
void AnimationController::Enter(size_t layer, int state, double normalizedTime) {
    LayerState& runtime = _layers[layer];
    runtime.State = state;
    runtime.Head = Playhead{std::clamp(normalizedTime, 0.0, 1.0), false};
    ++runtime.Generation;
}

// A search over all layers stops at the first one that has the state; the others keep playing. A
// layer past the end leaves the range empty and ends in the warning: with 2 layers and layer 5,
// first is 5 and last is 2.
void AnimationController::Play(int32_t stateId, int layer, float normalizedTime) {
    if (_data) {
        const size_t count = _layers.size();
        const size_t first = layer < 0 ? 0 : static_cast<size_t>(layer);
        const size_t last = layer < 0 ? count : std::min(first + 1, count);
        for (size_t i = first; i < last; ++i) {
            if (const int state = StateIndex(i, stateId); state >= 0) {
                Enter(i, state, std::isfinite(normalizedTime) ? normalizedTime : 0.0);
                return;
            }
        }
    }
    Log::Warning("Animation state {} could not be found on {}", stateId, Owner() ? Owner()->Name() : "");
}

void AnimationController::Play(std::string_view state, int layer, float normalizedTime) {
    Play(StringToHash(state), layer, normalizedTime);
}

bool AnimationController::HasState(int layer, int32_t stateId) const {
    return _data && layer >= 0 && layer < LayerCount() && StateIndex(static_cast<size_t>(layer), stateId) >= 0;
}

AnimationStateInfo AnimationController::GetCurrentStateInfo(int layer) const {
    AnimationStateInfo info;
    if (!_data || layer < 0 || layer >= LayerCount() || _layers[static_cast<size_t>(layer)].State < 0) {
        return info;
    }
    const LayerState& runtime = _layers[static_cast<size_t>(layer)];
    const AnimationStateData& state = _data->Layers()[static_cast<size_t>(layer)].States[runtime.State];
    info.StateId = state.Id;
    info.NormalizedTime = runtime.Head.Normalized;
    info.Loop = state.Loop;
    info.Finished = runtime.Head.Finished;
    // Length is blended just as AdvanceLayer does it: clips of 1 s and 2 s at blend 0.25 report
    // 1.25 s.
    if (!state.Motions.empty()) {
        size_t a = 0;
        size_t b = 0;
        float blend = 0.0f;
        Weigh(state, a, b, blend);
        info.Length = std::lerp(state.Motions[a].Clip->Length(), state.Motions[b].Clip->Length(), blend);
    }
    return info;
}

// The index found in the data is the index into _parameters. If a name was added twice, setter and
// getter both use the first entry.
void AnimationController::SetFloat(int32_t id, float value) {
    if (_data) {
        const auto& parameters = _data->Parameters();
        for (size_t i = 0; i < parameters.size(); ++i) {
            if (parameters[i].Id == id) {
                _parameters[i] = value;
                return;
            }
        }
    }
    Log::Warning("Animation parameter {} does not exist on {}", id, Owner() ? Owner()->Name() : "");
}

// An unknown id reads as 0 without a warning. For a state's SpeedParameter that means speed 0, so
// the layer stands still.
float AnimationController::GetFloat(int32_t id) const {
    if (_data) {
        const auto& parameters = _data->Parameters();
        for (size_t i = 0; i < parameters.size(); ++i) {
            if (parameters[i].Id == id) {
                return _parameters[i];
            }
        }
    }
    return 0.0f;
}

// Layer 0 is ignored silently because Pose plays it at full weight anyway; other bad indexes warn.
// Non-finite weights become 0, as a clamp alone would let NaN through.
void AnimationController::SetLayerWeight(int layer, float weight) {
    if (layer <= 0 || layer >= LayerCount()) {
        if (layer != 0) {
            Log::Warning("Animation layer {} does not exist on {}", layer, Owner() ? Owner()->Name() : "");
        }
        return;
    }
    _layers[static_cast<size_t>(layer)].Weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

float AnimationController::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < LayerCount() ? _layers[static_cast<size_t>(layer)].Weight : 0.0f;
}

// Negative speeds become 0, so nothing plays backwards. At 0 the playheads rest, but Advance still
// writes the pose.
void AnimationController::SetSpeed(float speed) {
    _speed = std::isfinite(speed) ? std::max(speed, 0.0f) : 0.0f;
}

// Needs motions sorted by threshold. With thresholds 0, 2 and 5, a value of 3 gives a = 1, b = 2
// and blend (3 - 2) / (5 - 2) = 0.33. Outside the range the nearest end motion plays alone, and a
// NaN value fails every comparison and leaves the first motion.
void AnimationController::Weigh(const AnimationStateData& state, size_t& a, size_t& b, float& blend) const {
    a = b = 0;
    blend = 0.0f;
    const auto& motions = state.Motions;
    if (motions.size() < 2) {
        return;
    }
    const float value = GetFloat(state.BlendParameter);
    if (value <= motions.front().Threshold) {
        return;
    }
    if (value >= motions.back().Threshold) {
        a = b = motions.size() - 1;
        return;
    }
    for (size_t i = 0; i + 1 < motions.size(); ++i) {
        if (value < motions[i + 1].Threshold) {
            a = i;
            b = i + 1;
            const float span = motions[b].Threshold - motions[a].Threshold;
            blend = span > 0.0f ? (value - motions[a].Threshold) / span : 0.0f;
            return;
        }
    }
}

void AnimationController::Fire(const AnimationEvent& animationEvent) {
    SendAnimationEvent(*Owner(), animationEvent);
}

// Playheads count in cycles, not seconds, so time is converted both ways. Take a 0.5 s state at
// speed 1 (perSecond 2) standing at 0.8 with 0.2 s left: it moves 0.4, passes the end by 0.2, and
// 0.2 / 2 = 0.1 s goes to the next state.
void AnimationController::AdvanceLayer(size_t layer, float seconds) {
    const auto& states = _data->Layers()[layer].States;
    double left = seconds;
    for (int chain = 0; chain < MAX_CHAINED_STATES && left > 0.0; ++chain) {
        LayerState& runtime = _layers[layer];
        if (runtime.State < 0 || runtime.Head.Finished) {
            return;
        }
        const AnimationStateData& state = states[static_cast<size_t>(runtime.State)];
        const float speed = state.Speed * (state.SpeedParameter != 0 ? GetFloat(state.SpeedParameter) : 1.0f);
        // Written as a negated test so that a NaN speed stops here too.
        if (state.Motions.empty() || !(speed > 0.0f) || !std::isfinite(speed)) {
            return;
        }
        size_t a = 0;
        size_t b = 0;
        float blend = 0.0f;
        Weigh(state, a, b, blend);
        // Only the heavier motion fires events; otherwise two blended clips with matching events
        // would fire them twice per cycle.
        const AnimationClip& dominant = *state.Motions[blend < 0.5f ? a : b].Clip;
        const double length = std::lerp(state.Motions[a].Clip->Length(), state.Motions[b].Clip->Length(), blend);
        const double perSecond = speed / length;
        const uint32_t generation = runtime.Generation;
        // An upper layer at weight 0 keeps moving its playhead but fires nothing.
        const bool audible = layer == 0 || runtime.Weight > 0.0f;
        const double over =
            AdvancePlayhead(runtime.Head, dominant, left * perSecond, state.Loop, [&](const AnimationEvent& e) {
                if (audible) {
                    Fire(e);
                }
                // Answers false once a handler has entered another state on this layer or switched
                // the object off.
                return _layers[layer].Generation == generation && Enabled() && Owner()->ActiveInHierarchy();
            });
        if (_layers[layer].Generation != generation || over <= 0.0 || state.NextState == 0) {
            return;
        }
        const int next = StateIndex(layer, state.NextState);
        if (next < 0) {
            return;
        }
        Enter(layer, next, 0.0);
        left = over / perSecond; // the time past the end plays on in the next state
    }
}

// Layers are applied from the base up. In a blend, the first motion goes on at the layer's weight
// and the second on top at weight times blend: on the base layer with blend 0.25, that is 1 and
// then 0.25.
void AnimationController::Pose() {
    _binding.BeginPose();
    for (size_t layer = 0; layer < _layers.size(); ++layer) {
        const LayerState& runtime = _layers[layer];
        const float weight = layer == 0 ? 1.0f : runtime.Weight;
        if (runtime.State < 0 || weight <= 0.0f) {
            continue;
        }
        const AnimationStateData& state = _data->Layers()[layer].States[static_cast<size_t>(runtime.State)];
        if (state.Motions.empty()) {
            continue;
        }
        size_t a = 0;
        size_t b = 0;
        float blend = 0.0f;
        Weigh(state, a, b, blend);
        // Both motions share one phase, each scaled by its own length: phase 0.5 samples a 1 s
        // clip at 0.5 s and a 1.6 s clip at 0.8 s.
        const AnimationClip& first = *state.Motions[a].Clip;
        _binding.Apply(first, static_cast<float>(runtime.Head.Normalized * first.Length()), weight);
        if (b != a && blend > 0.0f) {
            const AnimationClip& second = *state.Motions[b].Clip;
            _binding.Apply(second, static_cast<float>(runtime.Head.Normalized * second.Length()), weight * blend);
        }
    }
    _binding.Commit();
}

void AnimationController::Advance(float deltaTime) {
    if (!_data || !Owner()) {
        return;
    }
    if (!_binding.Bound()) {
        // Tracks are relative to the pose found at this moment, so binding waits for the first
        // step with an owner.
        _binding.Bind(Owner()->GetTransform(), _data->Clips());
    }
    // A step of zero time still reaches Pose, so a state just played shows even while time stands
    // still.
    const float seconds = std::max(deltaTime, 0.0f) * _speed;
    const std::shared_ptr<const AnimationControllerData> held = _data; // a handler may swap the data
    for (size_t layer = 0; layer < _layers.size() && _data == held; ++layer) {
        if (seconds > 0.0f) {
            AdvanceLayer(layer, seconds);
        }
        if (!IsActiveAndEnabled()) {
            return; // switched off by one of its own events (a death): the pose stays
        }
    }
    if (_data == held) {
        Pose();
    }
}

} // namespace maskfire
