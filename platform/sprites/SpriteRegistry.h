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
// "FragGrenade", "SmallHealth", "Soft", "Hard"...), "Experience", the masks by the balance's
// names ("mask_speed", "mask_shot_speed", "mask_ammo", "mask_damage", "mask_range",
// "mask_immortal"), the stage areas ("stage_yard", "stage_blocks", "stage_docks"), "star",
// "star_grey", "On", "Off", "IconSoft", "IconHard", "arrow_left/right/up/down", "finger".
// Map pictures "map_1" to "map_999" are drawn when first asked for (a plan with its number).
// Unknown names give the placeholder picture.
class SpriteRegistry {
public:
    static constexpr int ICON_SIZE = 128;
    static constexpr int MAX_MAP_PICTURE = 999;

    static SpriteRegistry& Instance();
    SpriteRegistry();

    // The picture named `key`, else the placeholder.
    const Texture2D& Get(std::string_view key) const;
    // The picture, drawing a numbered map picture on first request; none for an unknown key.
    const Texture2D* Find(std::string_view key) const;
    // Whether `key` names a picture, without drawing a numbered map picture to find out.
    bool Has(std::string_view key) const { return _sprites.contains(key) || MapPictureNumber(key) != 0; }
    const Texture2D& Placeholder() const { return *_placeholder; }
    // Adds or replaces a picture (content may bring its own, a map its real plan).
    void Register(std::string key, Texture2D texture);
    // The pictures drawn so far (numbered map pictures once asked for).
    std::vector<std::string> Keys() const;

    // The number of a "map_<n>" key (1 to MAX_MAP_PICTURE, no leading zeros), or 0.
    static int MapPictureNumber(std::string_view key);

private:
    // Drawn on demand from a const lookup; the interface runs on one thread.
    mutable std::map<std::string, std::unique_ptr<Texture2D>, std::less<>> _sprites;
    std::unique_ptr<Texture2D> _placeholder;
};

// The drawing of every built-in picture, by name.
void DrawBuiltInSprites(const std::function<void(std::string, Image)>& add);
Image DrawPlaceholderSprite();
// The plan of a level with its number on a badge: the same number, the same picture.
Image DrawMapSprite(int number);

} // namespace maskfire
