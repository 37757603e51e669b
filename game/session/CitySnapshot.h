#pragma once

#include "game/model/items/ItemsModel.h"
#include "game/session/DateTimeText.h"
#include "game/session/GameModel.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace maskfire {

// The saved snapshot: the game model and the items model as embedded JSON texts, with the
// save time and a format version.
struct CitySnapshot {
    static constexpr std::string_view VERSION = "1";

    std::shared_ptr<GameModel> Game;
    LocalDateTime Time;
    std::shared_ptr<ItemsModel> Items;
    int32_t Version = 0;

    std::string _gameStr;
    std::string _timeStr;
    std::string _itemsStr;
    std::string _versionStr;

    static void DescribeJson(JsonFieldTable<CitySnapshot>& fields) {
        fields.Field("Version", &CitySnapshot::Version)
            .Field("_gameStr", &CitySnapshot::_gameStr)
            .Field("_timeStr", &CitySnapshot::_timeStr)
            .Field("_itemsStr", &CitySnapshot::_itemsStr)
            .Field("_versionStr", &CitySnapshot::_versionStr);
    }

    void OnBeforeSerialize();
    // Builds the game and items models from their texts; fails the read on damaged text.
    bool OnAfterDeserialize(JsonError& error);

    std::string ToText() { return ToJsonText(*this); }
    // None when the text is damaged (`status` says where). A snapshot read with warnings (values
    // that were not taken) is returned with them in `status`.
    static std::optional<CitySnapshot> FromText(std::string_view text, JsonStatus& status);
};

} // namespace maskfire
