/*
 * Creates and finds numbers and progress bars by type in two plain lists. Lookups go through
 * GameStateMerge, while creation appends to the list and returns the same shared object that the
 * list holds.
 */
#include "game/session/GameValues.h"

#include "game/session/GameData.h"

namespace maskfire {

// Appends without looking for an entry of the same type; GetParam with createIfNotExists looks
// first.
std::shared_ptr<GameParam> GameValues::CreateParam(GameParamType type, float baseValue, bool /*updateParamValue*/) {
    auto param = std::make_shared<GameParam>(type, baseValue);
    _params.push_back(param);
    return param;
}

std::shared_ptr<GameParam> GameValues::GetParam(GameParamType type, bool createIfNotExists) {
    if (auto param = GameStateMerge::FindParam(_params, type)) {
        return param;
    }
    // A number made on demand starts at 0; without the flag, a missing type gives null.
    return createIfNotExists ? CreateParam(type, 0.0f) : nullptr;
}

bool GameValues::HasParam(GameParamType type) const {
    return GameStateMerge::FindParam(_params, type) != nullptr;
}

std::shared_ptr<GameProgress> GameValues::CreateProgress(GameParamType type, float target, bool looped) {
    auto progress = std::make_shared<GameProgress>(type, target, looped);
    _progresses.push_back(progress);
    return progress;
}

std::shared_ptr<GameProgress> GameValues::GetProgress(GameParamType type) const {
    return GameStateMerge::FindProgress(_progresses, type);
}

// Types come in order of creation, and one created twice appears twice.
std::vector<GameParamType> GameValues::GetCurrentParams() const {
    std::vector<GameParamType> types;
    for (const auto& param : _params) {
        types.push_back(param->Type());
    }
    return types;
}

} // namespace maskfire
