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
    virtual void OnAfterDeserialize();

    const std::vector<std::shared_ptr<GameData>>& Datas() const { return _datas; }

    // Saved form of the base part: _serializedFlags, _params, _progresses, _datas. The game
    // model writes its own members after these.
    OrderedJson ToJson() const;
    void ReadJson(const OrderedJson& json, JsonFields::ReadError& error);

    const GameBalance* Balance = nullptr;
    FlagsContainer<GameFlag> Flags;
    std::shared_ptr<GameData> CurrentData;

protected:
    void WriteBaseMembers(OrderedJson& json) const;
    std::shared_ptr<GameData> NewRecord(int32_t region);

private:
    int32_t _serializedFlags = 0;
    std::vector<std::shared_ptr<GameData>> _datas;
    std::deque<std::function<void()>> _actionsQueue;
};

} // namespace maskfire
