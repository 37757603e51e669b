#pragma once

#include "platform/ads/AdTypes.h"
#include "platform/render/DrawList2D.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <functional>
#include <string_view>

namespace maskfire {

// One of our own ads: what it says, where a tap leads and its colours.
struct HouseAdCreative {
    const char* Id;
    const char* Title;
    const char* Subtitle;
    const char* Url;
    glm::vec4 Background;
    glm::vec4 Accent;
};

size_t HouseAdCreativeCount();
const HouseAdCreative& HouseAdCreativeAt(size_t index);

// Text is drawn by whoever can (the text layer); without one the ads read from shapes alone.
using AdTextDrawer =
    std::function<void(DrawList2D& list, std::string_view text, const Rect2D& rect, float pixelSize, glm::vec4 color)>;

// Draws through the engine's text layer (DejaVu glyph quads).
AdTextDrawer DefaultAdTextDrawer();

// Where the parts of a full-screen house ad sit on a screen (pixels, origin bottom-left).
struct HouseAdOverlayLayout {
    Rect2D Screen;
    Rect2D Panel;       // the tap area: a tap here is a click
    Rect2D CloseButton; // above the panel, top right; never overlaps the tap area
    Rect2D CountdownTrack;
    Rect2D CountdownLabel;
    Rect2D Icon;
    Rect2D Title;
    Rect2D Subtitle;

    static HouseAdOverlayLayout For(glm::vec2 screenSize);
};

// A banner: a full-width strip on the background colour with the creative in its centre.
struct HouseAdBannerLayout {
    Rect2D Strip;
    Rect2D Creative;

    static HouseAdBannerLayout For(glm::vec2 screenSize, BannerPosition position);
};

struct HouseAdOverlayState {
    const HouseAdCreative* Creative = nullptr;
    AdFormat Format = AdFormat::Rewarded;
    float Countdown = 0.0f; // seconds in all
    float Elapsed = 0.0f;
    bool RewardEarned = false;

    float Remaining() const { return Countdown > Elapsed ? Countdown - Elapsed : 0.0f; }
};

void DrawHouseAdOverlay(DrawList2D& list, glm::vec2 screenSize, const HouseAdOverlayState& state,
                        const AdTextDrawer& text);
void DrawHouseAdBanner(DrawList2D& list, glm::vec2 screenSize, BannerPosition position, glm::vec4 background,
                       const HouseAdCreative& creative, const AdTextDrawer& text);

} // namespace maskfire
