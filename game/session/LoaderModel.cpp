/*
 * Walks through the loading states in order, taking one step per Update: either the piece of work
 * at the head of the list or the change to the next state. Start runs the first state's work at
 * once, and the later states fetch theirs when they begin. Reaching Finished raises LoadedEvent,
 * after which Update does nothing.
 */
#include "game/session/LoaderModel.h"

#include "game/session/StartupWork.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace maskfire {
namespace {

int64_t CurrentFrame() {
    return Engine::Exists() ? Engine::Current().GetClock().FrameCount() : 0;
}

} // namespace

LoaderModel::LoaderModel() : _work(&StartupWork) {}

BaseModel& LoaderModel::Start() {
    if (_state != LoaderState::None) {
        return *this;
    }
    StartLoading();
    return BaseModel::Start();
}

void LoaderModel::StartLoading() {
    _progress = WeightOf(LoaderState::Started);
    if (_work) {
        // The first state's work runs at once: the template index and the user settings.
        for (const LoadingAction& action : _work(LoaderState::Started)) {
            if (action) {
                action();
            }
        }
    }
    _state = LoaderState::Started;
    Log::Debug("Loader: Started on frame {} (progress {:.4f})", CurrentFrame(), _progress);
}

void LoaderModel::Update(float deltaTime) {
    (void)deltaTime;
    if (_state == LoaderState::None || _state == LoaderState::Finished) {
        return;
    }
    if (_loadingActions.empty()) {
        OnLoadingStateCompleted();
        return;
    }
    const LoadingAction& action = _loadingActions.front();
    // An empty function counts as done and is removed like finished work.
    if (action && !action()) {
        return; // stays at the head; tried again next frame
    }
    _loadingActions.erase(_loadingActions.begin());
    _progress += _loadingActionWeight;
}

void LoaderModel::OnLoadingStateCompleted() {
    static constexpr const char* NAMES[] = {"None",        "Started",   "InitializingComponents",
                                            "LoadingSave", "Finishing", "Finished"};
    // Relies on the states being numbered without gaps in the order they run.
    _state = static_cast<LoaderState>(static_cast<int32_t>(_state) + 1);
    if (_work && _state != LoaderState::Finished) {
        _loadingActions = _work(_state);
    }
    const float weight = WeightOf(_state);
    // The state's weight is shared evenly: three pieces in LoadingSave add 0.3 / 3 = 0.1 each. The
    // four weights sum to 0.05 + 0.15 + 0.3 + 0.5 = 1.
    _loadingActionWeight = _loadingActions.empty() ? weight : weight / static_cast<float>(_loadingActions.size());
    Log::Debug("Loader: {} on frame {} (progress {:.4f}, {} pieces of work)", NAMES[static_cast<int32_t>(_state)],
               CurrentFrame(), _progress, _loadingActions.size());
    if (_state == LoaderState::Finished) {
        LoadedEvent();
    }
}

float LoaderModel::WeightOf(LoaderState state) const {
    const auto found = _stateWeights.find(state);
    return found != _stateWeights.end() ? found->second : 0.0f;
}

} // namespace maskfire
