#include "platform/sprites/SpriteRegistry.h"

namespace maskfire {

SpriteRegistry& SpriteRegistry::Instance() {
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
    return found != _sprites.end() ? found->second.get() : nullptr;
}

void SpriteRegistry::Register(std::string key, Texture2D texture) {
    auto found = _sprites.find(key);
    if (found != _sprites.end()) {
        // Same object, new pixels: drawn quads that point at it stay valid.
        const uint32_t version = found->second->Version + 1;
        *found->second = std::move(texture);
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
