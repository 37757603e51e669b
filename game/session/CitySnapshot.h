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

    void OnBeforeSerialize();
    // Builds the game and items models from their texts; false with `error` on damaged text.
    bool OnAfterDeserialize(std::string& error);

    std::string ToText();
    static std::optional<CitySnapshot> FromText(const std::string& text, std::string& error);
};

} // namespace maskfire
