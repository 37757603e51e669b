/*
 * Declares a holder of numbers and progress bars that are looked up by type. Objects are shared
 * between the lists and the callers, so a change made through a returned pointer is seen by
 * everyone who holds it.
 */
#pragma once

#include "game/model/numbers/GameParam.h"
#include "game/model/numbers/GameProgress.h"

#include <memory>
#include <vector>

namespace maskfire {

using GameParamList = std::vector<std::shared_ptr<GameParam>>;
using GameProgressList = std::vector<std::shared_ptr<GameProgress>>;

// Numbers and progress bars held by type: the game model's session-wide ones and each
// progress record's own.
class GameValues {
public:
    std::shared_ptr<GameParam> CreateParam(GameParamType type, float baseValue, bool updateParamValue = false);
    std::shared_ptr<GameParam> GetParam(GameParamType type, bool createIfNotExists);
    bool HasParam(GameParamType type) const;
    std::shared_ptr<GameProgress> CreateProgress(GameParamType type, float target, bool looped);
    std::shared_ptr<GameProgress> GetProgress(GameParamType type) const;
    std::vector<GameParamType> GetCurrentParams() const;

    // The list itself is read-only here, but the objects it points to can still be changed.
    const GameParamList& Params() const { return _params; }
    const GameProgressList& Progresses() const { return _progresses; }

protected:
    // Open to derived classes, which can fill or replace the lists directly.
    GameParamList _params;
    GameProgressList _progresses;
};

} // namespace maskfire
