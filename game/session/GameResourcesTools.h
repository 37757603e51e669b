#pragma once

#include "game/session/GameResources.h"

#include <string>
#include <string_view>
#include <vector>

namespace maskfire {

class GameBalance;

// The interface's shortcuts to the game's pictures.
class GameResourcesTools {
public:
    // The picture of `key`, the placeholder for an unknown key.
    static const Texture2D* GetSprite(std::string_view key);
    template <typename T>
    requires std::is_enum_v<T>
    static const Texture2D* GetSprite(T value) {
        if (const GameResources* resources = GameResources::Instance()) {
            return resources->GetSprite(value);
        }
        return Unavailable(EnumTools::Name(value));
    }

    // Every key the game's code and balance ask for: items by type name, the mask and stage
    // pictures of the balance, the map pictures "map_1".."map_{MaxLevelID}", the loot, the
    // toggles, the stars, the bubble icons and the tutorial finger.
    static std::vector<std::string> RequiredKeys(const GameBalance& balance);

private:
    static const Texture2D* Unavailable(std::string_view key);
};

} // namespace maskfire
