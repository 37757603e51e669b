#pragma once

#include "platform/render/DrawList2D.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace maskfire {

// Pictures by name for the interface. Every built-in picture is drawn by code the first time
// the registry is used: an icon per item type (named after the type: "Gun", "Shotgun",
// "FragGrenade", "SmallHealth", "Soft", "Hard"...), "Experience", one per mask
// ("mask_BoostSpeed"...), "star", "star_grey", "On", "Off", "IconSoft", "IconHard",
// "arrow_left/right/up/down", "finger". Unknown names give the placeholder picture.
class SpriteRegistry {
public:
    static constexpr int ICON_SIZE = 128;

    static SpriteRegistry& Instance();
    SpriteRegistry();

    // The picture named `key`, else the placeholder.
    const Texture2D& Get(std::string_view key) const;
    const Texture2D* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    const Texture2D& Placeholder() const { return *_placeholder; }
    // Adds or replaces a picture (content may bring its own).
    void Register(std::string key, Texture2D texture);
    std::vector<std::string> Keys() const;

private:
    std::map<std::string, std::unique_ptr<Texture2D>, std::less<>> _sprites;
    std::unique_ptr<Texture2D> _placeholder;
};

// The drawing of every built-in picture, by name.
void DrawBuiltInSprites(const std::function<void(std::string, Image)>& add);
Image DrawPlaceholderSprite();

} // namespace maskfire
