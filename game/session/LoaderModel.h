#pragma once

#include "framework/model/BaseModel.h"
#include "framework/tools/Event.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace maskfire {

enum class LoaderState : int32_t {
    None = 0,
    Started = 1,
    InitializingComponents = 2,
    LoadingSave = 3,
    Finishing = 4,
    Finished = 5,
};

// Spreads the start-up work over consecutive frames, one piece per frame, keeping a loading
// fraction from 0 to 1. A piece of work reports success; one that fails stays at the head of
// the list and is tried again next frame.
class LoaderModel : public BaseModel {
public:
    using LoadingAction = std::function<bool()>;
    // The work of each state, asked for when the state begins: the game's start-up work
    // unless replaced (tests drive the timeline with work of their own).
    using WorkProvider = std::function<std::vector<LoadingAction>(LoaderState)>;

    LoaderModel();
    void SetWork(WorkProvider provider) { _work = std::move(provider); }

    BaseModel& Start() override;
    void Update(float deltaTime) override;

    void StartLoading();
    void OnLoaded() { LoadedEvent(); }
    void OpenLoading() {}

    float Progress() const { return _progress; }
    LoaderState State() const { return _state; }
    size_t PendingActions() const { return _loadingActions.size(); }

    Event<> LoadedEvent;

private:
    void OnLoadingStateCompleted();
    float WeightOf(LoaderState state) const;

    const std::map<LoaderState, float> _stateWeights{
        {LoaderState::Started, 0.05f},
        {LoaderState::InitializingComponents, 0.15f},
        {LoaderState::LoadingSave, 0.3f},
        {LoaderState::Finishing, 0.5f},
    };
    std::vector<LoadingAction> _loadingActions;
    float _loadingActionWeight = 0.0f;
    float _progress = 0.0f;
    LoaderState _state = LoaderState::None;
    WorkProvider _work;
};

} // namespace maskfire
