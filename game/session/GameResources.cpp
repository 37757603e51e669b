/*
 * Resolves sprite keys to textures in three steps: the index of records, then the sprite registry
 * if one is attached, then the placeholder. FromSprites fills the index from the registry's
 * present keys and keeps a pointer to it, so the registry must outlive the object.
 */
#include "game/session/GameResources.h"

#include "framework/tools/SingletonAsset.h"
#include "platform/core/Resources.h"
#include "platform/sprites/SpriteRegistry.h"

namespace maskfire {

GameResources::GameResources(std::vector<TextureDataValues> spritesData, const Texture2D* placeholder)
    : _spritesData(std::move(spritesData)), _placeholder(placeholder) {
    for (const TextureDataValues& record : _spritesData) {
        _index.emplace(record.Key, record.Value); // a later record with the same key is never found
    }
}

GameResources* GameResources::Instance() {
    return SingletonAsset<GameResources>::Instance();
}

const Texture2D* GameResources::GetSprite(std::string_view key) const {
    const auto found = _index.find(key);
    if (found != _index.end() && found->second) {
        return found->second;
    }
    // Only keys absent from the index reach the registry; a key indexed with a null texture goes
    // straight to the placeholder.
    if (const Texture2D* drawn = _registry && found == _index.end() ? _registry->Find(key) : nullptr) {
        return drawn;
    }
    // Each missing key is logged once, so repeated lookups don't flood the log.
    if (_reported.find(key) == _reported.end()) {
        _reported.emplace(key);
        Log::Warning("No sprite \"{}\"; showing the placeholder", key);
    }
    return _placeholder;
}

std::shared_ptr<GameResources> GameResources::FromSprites(const SpriteRegistry& sprites) {
    std::vector<TextureDataValues> records;
    for (std::string& key : sprites.Keys()) {
        // Looked up before the key is moved into the record.
        const Texture2D* texture = sprites.Find(key);
        records.push_back({std::move(key), texture});
    }
    auto resources = std::make_shared<GameResources>(std::move(records), &sprites.Placeholder());
    resources->_registry = &sprites;
    return resources;
}

// An indexed key counts even when its texture is null.
bool GameResources::Has(std::string_view key) const {
    return _index.find(key) != _index.end() || (_registry && _registry->Find(key));
}

void GameResources::RegisterLoader() {
    Resources::RegisterLoader<GameResources>(
        [](const std::string&) { return FromSprites(SpriteRegistry::Instance()); });
}

void GameResources::Reset() {
    SingletonAsset<GameResources>::Reset();
}

} // namespace maskfire
