#include "game/session/GameModel.h"

#include "platform/core/Log.h"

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

void GameModel::OnAfterDeserialize() {
    const std::optional<LocalDateTime> parsed = ParseDateTime(_firstSessionStartStr);
    if (parsed) {
        _firstSessionStart = *parsed;
    } else if (!_firstSessionStartStr.empty()) {
        Log::Warning("Unreadable first session date \"{}\"; keeping {}", _firstSessionStartStr,
                     FormatDateTime(_firstSessionStart));
    }
    GameModelBase::OnAfterDeserialize();
}

OrderedJson GameModel::ToJson() {
    OnBeforeSerialize();
    OrderedJson json = OrderedJson::object();
    WriteBaseMembers(json);
    json["ChosenWeapons"] = OrderedJson::array(); // the loadout joins with the inventory
    json["_fakeLevelID"] = _fakeLevelID;
    json["_tutorialId"] = _tutorialId;
    json["_tutorialStep"] = _tutorialStep;
    json["_last24SessionDay"] = _last24SessionDay;
    json["_firstSessionStartStr"] = _firstSessionStartStr;
    return json;
}

void GameModel::ReadJson(const OrderedJson& json, JsonFields::ReadError& error) {
    GameModelBase::ReadJson(json, error);
    JsonFields::Read(json, "_fakeLevelID", _fakeLevelID, error);
    JsonFields::Read(json, "_tutorialId", _tutorialId, error);
    JsonFields::Read(json, "_tutorialStep", _tutorialStep, error);
    JsonFields::Read(json, "_last24SessionDay", _last24SessionDay, error);
    JsonFields::Read(json, "_firstSessionStartStr", _firstSessionStartStr, error);
    if (!error.Failed()) {
        OnAfterDeserialize();
    }
}

} // namespace maskfire
