#include "game/session/GameModel.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

namespace maskfire {

BaseModel& GameModel::Init() {
    GameModelBase::Init();
    CreateParam(GameParamType::SessionN, 0.0f);
    InitGameData();
    _totalPlayTime = CreateParam(GameParamType::TotalPlayTime, 0.0f);
    return *this;
}

void GameModel::OnLoaded() {
    Log::Debug("GameModel: loaded");
}

void GameModel::CopyFrom(const GameModel& source) {
    GameModelBase::CopyFrom(source);
    _fakeLevelID = source._fakeLevelID;
    _firstSessionStart = source._firstSessionStart;
    _tutorialId = source._tutorialId;
    _tutorialStep = source._tutorialStep;
    _last24SessionDay = source._last24SessionDay;
}

void GameModel::OnBeforeSerialize() {
    _firstSessionStartStr = FormatDateTime(_firstSessionStart);
    GameModelBase::OnBeforeSerialize();
}

bool GameModel::OnAfterDeserialize(JsonError& error) {
    if (const std::optional<LocalDateTime> parsed = ParseDateTime(_firstSessionStartStr)) {
        _firstSessionStart = *parsed;
    } else if (!_firstSessionStartStr.empty()) {
        const JsonPathScope scope(error.Steps, {"_firstSessionStartStr"});
        error.Warn(
            fmt::format("unreadable date \"{}\"; kept {}", _firstSessionStartStr, FormatDateTime(_firstSessionStart)));
    }
    return GameModelBase::OnAfterDeserialize(error);
}

} // namespace maskfire
