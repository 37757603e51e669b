/*
 * Keeps the progress records, one of them current, runs postponed actions and carries saved state
 * into the live model. Init fetches the balance before records are made, since each record is
 * built with that pointer. Flags are saved as one integer, filled by OnBeforeSerialize and
 * unpacked again by OnAfterDeserialize.
 */
#include "game/session/GameModelBase.h"

#include "framework/tools/SingletonAsset.h"

namespace maskfire {

BaseModel& GameModelBase::Init() {
    Balance = SingletonAsset<GameBalance>::Instance();
    return BaseModel::Init();
}

void GameModelBase::Update(float /*deltaTime*/) {
    while (!_actionsQueue.empty()) {
        // Taken off the queue before it runs, so the action may itself postpone more without
        // disturbing the entry being executed.
        std::function<void()> action = std::move(_actionsQueue.front());
        _actionsQueue.pop_front();
        if (action) {
            action();
        }
    }
}

void GameModelBase::PostponeAction(std::function<void()> action) {
    _actionsQueue.push_back(std::move(action));
}

std::shared_ptr<GameData> GameModelBase::NewRecord(int32_t region) {
    auto data = std::make_shared<GameData>(region, Balance);
    _datas.push_back(data);
    return data;
}

void GameModelBase::InitGameData() {
    CurrentData = _datas.empty() ? NewRecord(1) : _datas.front();
}

// With records for regions 1 and 3, asking for 2 appends a new record, and -1 then returns to
// region 1.
void GameModelBase::SetGameData(int32_t region) {
    if (region == -1) {
        CurrentData = _datas.empty() ? nullptr : _datas.front();
        return;
    }
    for (const auto& data : _datas) {
        if (data->Region() == region) {
            CurrentData = data;
            return;
        }
    }
    CurrentData = NewRecord(region);
}

int32_t GameModelBase::GetCurrentRegion() const {
    if (CurrentData) {
        return CurrentData->Region();
    }
    return _datas.empty() ? 0 : _datas.front()->Region();
}

void GameModelBase::CopyFrom(const GameModelBase& source) {
    GameStateMerge::CopyParams(_params, source._params);
    GameStateMerge::CopyProgresses(_progresses, source._progresses);
    // A snapshot without records keeps the freshly built ones: the game needs a current record.
    if (!source._datas.empty()) {
        std::vector<std::shared_ptr<GameData>> datas;
        for (const auto& from : source._datas) {
            // Rebuilt with this model's Balance instead of sharing the snapshot's record objects.
            auto data = std::make_shared<GameData>(from->Region(), Balance);
            data->CopyFrom(*from);
            datas.push_back(std::move(data));
        }
        _datas = std::move(datas);
        // The old current record has just left the list, so the pointer must follow.
        CurrentData = _datas.front();
    }
    // Reads the source's saved integer, not its live Flags.
    Flags.CopyFrom(static_cast<GameFlag>(source._serializedFlags));
}

void GameModelBase::OnBeforeSerialize() {
    _serializedFlags = Flags.IntValue();
}

bool GameModelBase::OnAfterDeserialize(JsonError& /*error*/) {
    Flags.CopyFrom(static_cast<GameFlag>(_serializedFlags));
    return true;
}

} // namespace maskfire
