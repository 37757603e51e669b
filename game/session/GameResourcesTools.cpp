/*
 * Finds interface pictures through the loaded GameResources and lists the picture keys that the
 * code and a given balance need. When the resources can't be loaded, a lookup logs the key and
 * falls back to the sprite registry's own placeholder.
 */
#include "game/session/GameResourcesTools.h"

#include "game/model/balance/GameBalance.h"
#include "game/model/items/ItemType.h"
#include "platform/sprites/SpriteRegistry.h"

#include <algorithm>

namespace maskfire {

const Texture2D* GameResourcesTools::GetSprite(std::string_view key) {
    if (const GameResources* resources = GameResources::Instance()) {
        return resources->GetSprite(key);
    }
    return Unavailable(key);
}

const Texture2D* GameResourcesTools::Unavailable(std::string_view key) {
    Log::Error("GameResources can't be loaded; no sprite \"{}\"", key);
    return &SpriteRegistry::Instance().Placeholder();
}

std::vector<std::string> GameResourcesTools::RequiredKeys(const GameBalance& balance) {
    std::vector<std::string> keys;
    // Drops empty keys and repeats, so the list keeps the order of first mention: a mask and a
    // stage with the same image give one entry.
    const auto add = [&keys](std::string key) {
        if (!key.empty() && std::find(keys.begin(), keys.end(), key) == keys.end()) {
            keys.push_back(std::move(key));
        }
    };
    for (const ItemType type : EnumTools::GetValues<ItemType>(false)) {
        add(std::string(EnumTools::Name(type)));
    }
    for (const MaskConfig& mask : balance.Masks) {
        add(mask.Image);
    }
    for (const StageConfig& stage : balance.StageConfigs) {
        add(stage.Image);
    }
    // Counts from 1 with the last included: a MaxLevelID of 3 adds map_1, map_2 and map_3, and 0
    // adds none.
    for (int32_t map = 1; map <= balance.MaxLevelID; ++map) {
        add("map_" + std::to_string(map));
    }
    for (const char* key : {"Soft", "Hard", "Experience", "On", "Off", "star", "star_grey", "IconSoft", "finger"}) {
        add(key);
    }
    return keys;
}

} // namespace maskfire
