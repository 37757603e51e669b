#pragma once

#include "framework/model/BaseModel.h"
#include "framework/tools/FlagsContainer.h"
#include "framework/tools/GameFlag.h"
#include "game/session/GameData.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace maskfire {

// The persistent core of the game model: session-wide numbers, the progress records, the
// progress flags, actions postponed to the next update and the balance configuration.
class GameModelBase : public BaseModel, public GameValues {
public:
    GameModelBase() = default;

    BaseModel& Init() override;
    // Runs the postponed actions; components are not updated.
    void Update(float deltaTime) override;

    // Runs in the next Update; an action postponed by an action runs in the same pass.
    void PostponeAction(std::function<void()> action);

    // The first record, or a new record for region 1.
    void InitGameData();
    // -1: the first record (or none); otherwise the record of that region, created when missing.
    void SetGameData(int32_t region);
    int32_t GetCurrentRegion() const;

    // Merges a read-back snapshot model into this live one.
    void CopyFrom(const GameModelBase& source);
    virtual void OnBeforeSerialize();
    // Takes the read-back flags; `error` collects what a derived step does not take.
    virtual bool OnAfterDeserialize(JsonError& error);

    const std::vector<std::shared_ptr<GameData>>& Datas() const { return _datas; }

    // The game model writes its own members after these.
    static void DescribeJson(JsonFieldTable<GameModelBase>& fields) {
        fields.Field("_serializedFlags", &GameModelBase::_serializedFlags)
            .Field("_params", &GameModelBase::_params)
            .Field("_progresses", &GameModelBase::_progresses)
            .Field("_datas", &GameModelBase::_datas);
    }

    const GameBalance* Balance = nullptr;
    FlagsContainer<GameFlag> Flags;
    std::shared_ptr<GameData> CurrentData;

protected:
    std::shared_ptr<GameData> NewRecord(int32_t region);

private:
    int32_t _serializedFlags = 0;
    std::vector<std::shared_ptr<GameData>> _datas;
    std::deque<std::function<void()>> _actionsQueue;
};

} // namespace maskfire
