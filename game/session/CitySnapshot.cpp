/*
 * Converts a snapshot between live models and the texts that are stored. Before writing, the
 * models, the time and the version become strings; after reading, the strings are parsed into new
 * models, which replace the members once both models and the date have proved readable.
 */
#include "game/session/CitySnapshot.h"

#include <fmt/format.h>

#include <charconv>

namespace maskfire {

void CitySnapshot::OnBeforeSerialize() {
    _gameStr = Game ? ToJsonText(*Game) : std::string();
    _timeStr = FormatDateTime(Time);
    _itemsStr = Items ? ToJsonText(*Items) : std::string();
    _versionStr = std::string(VERSION); // a move: assigning the literal trips a false -Wrestrict of GCC 12
}

bool CitySnapshot::OnAfterDeserialize(JsonError& error) {
    auto game = std::make_shared<GameModel>();
    auto items = std::make_shared<ItemsModel>();
    if (!ReadEmbeddedJson(_gameStr, "_gameStr", *game, error) ||
        !ReadEmbeddedJson(_itemsStr, "_itemsStr", *items, error)) {
        return false;
    }
    const std::optional<LocalDateTime> time = ParseDateTime(_timeStr);
    if (!time) {
        const JsonPathScope scope(error.Steps, {"_timeStr"});
        return error.Fail(fmt::format("unreadable date \"{}\"", _timeStr));
    }
    Game = std::move(game);
    Items = std::move(items);
    Time = *time;
    int32_t version = 0;
    const auto [end, status] = std::from_chars(_versionStr.data(), _versionStr.data() + _versionStr.size(), version);
    // The whole text must be a number: "1" gives 1, while "1a" or an empty text gives 0 without
    // failing the read. This replaces the number read from the Version field.
    Version = status == std::errc() && end == _versionStr.data() + _versionStr.size() ? version : 0;
    return true;
}

std::optional<CitySnapshot> CitySnapshot::FromText(std::string_view text, JsonStatus& status) {
    CitySnapshot snapshot;
    status = FromJsonText(text, snapshot);
    if (!status) {
        return std::nullopt;
    }
    return snapshot;
}

} // namespace maskfire
