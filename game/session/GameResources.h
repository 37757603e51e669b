#pragma once

#include "framework/tools/EnumTools.h"
#include "platform/core/Log.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace maskfire {

class SpriteRegistry;
struct Texture2D;

// One picture of the resources by its key.
struct TextureDataValues {
    std::string Key;
    const Texture2D* Value = nullptr;
};

// The game's pictures by text key, with a placeholder for keys it does not have. A
// configuration asset at the resource path "GameResources", made from the sprite registry.
class GameResources {
public:
    GameResources(std::vector<TextureDataValues> spritesData, const Texture2D* placeholder);

    // The loaded asset; loads it on first use (and again while none could be loaded).
    static GameResources* Instance();

    // The picture of the first record with exactly this key, else the placeholder (an
    // unknown key is reported once).
    const Texture2D* GetSprite(std::string_view key) const;
    // By an enumeration value's name, which is written to the log first.
    template <typename T>
    requires std::is_enum_v<T>
    const Texture2D* GetSprite(T value) const {
        const std::string_view name = EnumTools::Name(value);
        Log::Debug("{}", name);
        return GetSprite(name);
    }

    bool Has(std::string_view key) const;
    const Texture2D* Placeholder() const { return _placeholder; }
    const std::vector<TextureDataValues>& SpritesData() const { return _spritesData; }

    // The serializer's hooks; the asset is made in code, so there is nothing to do.
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() {}
    void Parse() {}

    // Every picture of the registry, and its placeholder; keys the records lack are asked of the
    // registry too, which draws the numbered map pictures when first asked for.
    static std::shared_ptr<GameResources> FromSprites(const SpriteRegistry& sprites);
    // Registers the resource loader (the content directory's resources are set up first).
    static void RegisterLoader();
    static void Reset();

private:
    std::vector<TextureDataValues> _spritesData;
    const Texture2D* _placeholder = nullptr;
    std::map<std::string, const Texture2D*, std::less<>> _index; // first record per key
    const SpriteRegistry* _registry = nullptr;
    mutable std::set<std::string, std::less<>> _reported;
};

} // namespace maskfire
