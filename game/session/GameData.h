#pragma once

#include "game/model/balance/GameBalance.h"
#include "game/model/numbers/GameParam.h"
#include "game/model/numbers/GameProgress.h"
#include "game/session/GameValues.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace maskfire {

// Merging by type into live objects, so every subscription to them survives a restore.
namespace GameStateMerge {

// For each source parameter: the first destination parameter of its type (appended when there is
// none) takes its number and level. Destination parameters the source lacks keep their values.
void CopyParams(GameParamList& destination, const GameParamList& source);
// The same for progress bars: target, current, multiplier, looped flag and state.
void CopyProgresses(GameProgressList& destination, const GameProgressList& source);

std::shared_ptr<GameParam> FindParam(const GameParamList& list, GameParamType type);
std::shared_ptr<GameProgress> FindProgress(const GameProgressList& list, GameParamType type);

} // namespace GameStateMerge

// One progress record: the region (current level number), currencies, map id, the player level
// (the level counter of the PlayerLevel parameter) and its experience bar.
// The experience bar calls back into the record, so records are shared, never copied.
class GameData : public GameValues {
public:
    // A new record with the defaults of `balance` (the GameBalance asset when none is given).
    explicit GameData(int32_t region, const GameBalance* balance = nullptr);
    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    int32_t Region() const { return _region; }
    // A saved region may be any number from 1; the last one is never passed.
    void IncRegion() { _region += _region < std::numeric_limits<int32_t>::max() ? 1 : 0; }
    void SetRegion(int32_t region) { _region = region; }

    // Appended without looking for an existing one; `updateParamValue` is not used.

    // The experience bar, or none when the balance has no ExpToLevelUp progression.
    GameProgress* Experience() const { return _exp.get(); }
    // The PlayerLevel parameter; its level counter is the player level.
    GameParam* PlayerLevel() const { return _level.get(); }

    // Adds whole experience points; an award can raise several levels, each using its own bar.
    void IncreaseExperience(int32_t exp);
    void OnLevelComplete();
    void CopyFrom(const GameData& source);
    void FillPlayerLevelProgress() {}

    std::chrono::system_clock::time_point WentBackgroundTime{};

    static void DescribeJson(JsonFieldTable<GameData>& fields) {
        fields.Field("_region", &GameData::_region, {.Min = 1})
            .Field("_params", &GameData::_params)
            .Field("_progresses", &GameData::_progresses);
    }
    // What a saved record is read into: no defaults, no experience handler (only a merge source).
    static std::shared_ptr<GameData> NewForReading() { return std::shared_ptr<GameData>(new GameData(ReadBack{})); }

private:
    struct ReadBack {};
    explicit GameData(ReadBack) {}

    float ExpToLevelUp(int32_t level) const;

    int32_t _region = 1;
    const GameBalance* _balance = nullptr;
    const Progression* _expToLevelUp = nullptr;
    std::shared_ptr<GameParam> _level;
    std::shared_ptr<GameProgress> _exp;
};

} // namespace maskfire
