#include "game/session/CitySnapshot.h"

#include "platform/serialization/JsonText.h"

#include <fmt/format.h>

#include <charconv>

namespace maskfire {
namespace {

bool ParseModelText(const std::string& text, const char* member, OrderedJson& json, std::string& error) {
    std::string parseError;
    if (!ParseJsonText(text, json, parseError)) {
        error = fmt::format("{}: {}", member, parseError);
        return false;
    }
    return true;
}

} // namespace

void CitySnapshot::OnBeforeSerialize() {
    _gameStr = Game ? JsonText(Game->ToJson()) : std::string();
    _timeStr = FormatDateTime(Time);
    _itemsStr = Items ? JsonText(Items->ToJson()) : std::string();
    _versionStr = std::string(VERSION); // a move: assigning the literal trips a false -Wrestrict of GCC 12
}

bool CitySnapshot::OnAfterDeserialize(std::string& error) {
    OrderedJson game;
    OrderedJson items;
    if (!ParseModelText(_gameStr, "_gameStr", game, error) || !ParseModelText(_itemsStr, "_itemsStr", items, error)) {
        return false;
    }
    const std::optional<LocalDateTime> time = ParseDateTime(_timeStr);
    if (!time) {
        error = fmt::format("_timeStr: unreadable date \"{}\"", _timeStr);
        return false;
    }
    JsonFields::ReadError readError;
    auto readGame = std::make_shared<GameModel>();
    readGame->ReadJson(game, readError);
    auto readItems = std::make_shared<ItemsModel>();
    readItems->ReadJson(items, readError);
    if (readError.Failed()) {
        error = readError.Text;
        return false;
    }
    Game = std::move(readGame);
    Items = std::move(readItems);
    Time = *time;
    int32_t version = 0;
    const auto [end, status] = std::from_chars(_versionStr.data(), _versionStr.data() + _versionStr.size(), version);
    Version = status == std::errc() && end == _versionStr.data() + _versionStr.size() ? version : 0;
    return true;
}

std::string CitySnapshot::ToText() {
    const int32_t written = Version; // the record's own field; the format version is _versionStr
    OnBeforeSerialize();
    OrderedJson json = OrderedJson::object();
    json["Version"] = written;
    json["_gameStr"] = _gameStr;
    json["_timeStr"] = _timeStr;
    json["_itemsStr"] = _itemsStr;
    json["_versionStr"] = _versionStr;
    return JsonText(json);
}

std::optional<CitySnapshot> CitySnapshot::FromText(const std::string& text, std::string& error) {
    OrderedJson json;
    if (!ParseJsonText(text, json, error)) {
        return std::nullopt;
    }
    CitySnapshot snapshot;
    JsonFields::ReadError readError;
    JsonFields::Read(json, "Version", snapshot.Version, readError);
    JsonFields::Read(json, "_gameStr", snapshot._gameStr, readError);
    JsonFields::Read(json, "_timeStr", snapshot._timeStr, readError);
    JsonFields::Read(json, "_itemsStr", snapshot._itemsStr, readError);
    JsonFields::Read(json, "_versionStr", snapshot._versionStr, readError);
    if (readError.Failed()) {
        error = readError.Text;
        return std::nullopt;
    }
    if (!snapshot.OnAfterDeserialize(error)) {
        return std::nullopt;
    }
    return snapshot;
}

} // namespace maskfire
