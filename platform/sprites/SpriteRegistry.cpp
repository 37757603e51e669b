/*
 * Keeps pictures by key and draws the numbered map pictures when they are first asked for. The
 * constructor fills the map through Register; lookups try the map first, then the number in the
 * key, and Get falls back to the placeholder. Textures sit behind unique_ptr, so their addresses
 * survive later insertions and replacements.
 */
#include "platform/sprites/SpriteRegistry.h"

namespace maskfire {

SpriteRegistry& SpriteRegistry::Instance() {
    // Built on the first call, which therefore pays for drawing the built-in pictures.
    static SpriteRegistry registry;
    return registry;
}

SpriteRegistry::SpriteRegistry() : _placeholder(std::make_unique<Texture2D>()) {
    _placeholder->Pixels = DrawPlaceholderSprite();
    DrawBuiltInSprites([this](std::string key, Image image) {
        Texture2D texture;
        texture.Pixels = std::move(image);
        Register(std::move(key), std::move(texture));
    });
}

const Texture2D& SpriteRegistry::Get(std::string_view key) const {
    const Texture2D* found = Find(key);
    return found ? *found : *_placeholder;
}

const Texture2D* SpriteRegistry::Find(std::string_view key) const {
    const auto found = _sprites.find(key);
    if (found != _sprites.end()) {
        return found->second.get();
    }
    // Reached only for keys not yet stored, so a registered "map_5" wins over the generated plan.
    const int number = MapPictureNumber(key);
    if (number == 0) {
        return nullptr;
    }
    auto texture = std::make_unique<Texture2D>();
    texture->Pixels = DrawMapSprite(number);
    return _sprites.emplace(std::string(key), std::move(texture)).first->second.get();
}

int SpriteRegistry::MapPictureNumber(std::string_view key) {
    constexpr std::string_view PREFIX = "map_";
    if (key.size() <= PREFIX.size() || key.substr(0, PREFIX.size()) != PREFIX) {
        return 0;
    }
    const std::string_view digits = key.substr(PREFIX.size());
    // The size check above guarantees a first digit. At most three digits also keeps the number
    // from overflowing.
    if (digits.size() > 3 || digits[0] == '0') {
        return 0;
    }
    int number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return 0;
        }
        number = number * 10 + (c - '0');
    }
    return number <= MAX_MAP_PICTURE ? number : 0;
}

void SpriteRegistry::Register(std::string key, Texture2D texture) {
    auto found = _sprites.find(key);
    if (found != _sprites.end()) {
        // Same object, new pixels: drawn quads that point at it stay valid.
        const uint32_t version = found->second->Version + 1;
        *found->second = std::move(texture);
        // The move overwrote the version too, so the count is restored, one higher than before.
        found->second->Version = version;
        return;
    }
    _sprites.emplace(std::move(key), std::make_unique<Texture2D>(std::move(texture)));
}

std::vector<std::string> SpriteRegistry::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_sprites.size());
    for (const auto& [key, texture] : _sprites) {
        keys.push_back(key);
    }
    return keys;
}

} // namespace maskfire
