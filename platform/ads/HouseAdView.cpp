/*
 * Lays out and draws the full-screen ad and the banner as flat coloured quads, with text going
 * through a drawer that may be empty. The layouts are computed from the screen size (and, for a
 * banner, its position) on each draw and nothing is cached, so other code that asks for a layout
 * with the same arguments gets the very rectangles that were drawn. Quads are appended back to
 * front, which makes the order of the calls the stacking order.
 */
#include "platform/ads/HouseAdView.h"

#include "platform/text/TextRenderer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace maskfire {
namespace {

// Entries are filled by position, so their order must follow the members of HouseAdCreative. The
// table lives as long as the program, which lets HouseAdOverlayState hold a plain pointer to an
// entry.
const HouseAdCreative CREATIVES[] = {
    {"house-masks",
     "New masks every week",
     "Walk faster, shoot faster, never reload",
     "https://maskfire.example/masks",
     {0.10f, 0.12f, 0.22f, 1.0f},
     {0.98f, 0.62f, 0.10f, 1.0f}},
    {"house-arsenal",
     "Build your arsenal",
     "Shotguns, grenades and more in the shop",
     "https://maskfire.example/arsenal",
     {0.16f, 0.08f, 0.10f, 1.0f},
     {0.90f, 0.20f, 0.24f, 1.0f}},
    {"house-boss",
     "Can you beat the boss?",
     "A new region waits behind the door",
     "https://maskfire.example/boss",
     {0.06f, 0.16f, 0.12f, 1.0f},
     {0.30f, 0.85f, 0.45f, 1.0f}},
};

constexpr glm::vec4 BACKDROP{0.0f, 0.0f, 0.0f, 0.92f};
constexpr glm::vec4 TRACK{1.0f, 1.0f, 1.0f, 0.18f};
constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 CLOSE_BACK{0.0f, 0.0f, 0.0f, 0.6f};

Rect2D MakeRect(float x0, float y0, float x1, float y1) {
    return Rect2D{{x0, y0}, {x1, y1}};
}

// A bar of the given thickness from `a` to `b`.
void AddLine(DrawList2D& list, glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 color) {
    const glm::vec2 along = b - a;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    // Two equal points give no direction, and the division by `length` below would produce NaN or
    // infinite corners.
    if (length <= 0.0f) {
        return;
    }
    // `along` turned by 90 degrees and scaled to half the thickness. From (0,0) to (10,0) with
    // thickness 4 this is (0,2), so the bar spans y -2 to 2. The corners then go round the outline
    // in order; swapping two would cross the quad over itself.
    const glm::vec2 side = glm::vec2(-along.y, along.x) * (0.5f * thickness / length);
    Quad2D quad;
    quad.Corners[0] = a - side;
    quad.Corners[1] = b - side;
    quad.Corners[2] = b + side;
    quad.Corners[3] = a + side;
    quad.Color = color;
    list.Add(quad);
}

// A mask: a face plate with two eye holes, drawn from quads.
void AddMaskIcon(DrawList2D& list, const Rect2D& rect, glm::vec4 plate, glm::vec4 holes) {
    const glm::vec2 size = rect.Size();
    // On a 100 by 100 rect the plate covers y 25 to 85, and the eyes cover y 50 to 66 at x 18 to
    // 40 and x 60 to 82.
    list.AddRect(MakeRect(rect.Min.x, rect.Min.y + size.y * 0.25f, rect.Max.x, rect.Max.y - size.y * 0.15f), plate);
    const float eyeW = size.x * 0.22f;
    const float eyeH = size.y * 0.16f;
    const float eyeY = rect.Min.y + size.y * 0.5f;
    // The eyes are painted over the plate, not cut out of it, so they look like holes only when
    // `holes` matches the colour behind the icon. Both callers pass the creative's background.
    list.AddRect(MakeRect(rect.Min.x + size.x * 0.18f, eyeY, rect.Min.x + size.x * 0.18f + eyeW, eyeY + eyeH), holes);
    list.AddRect(MakeRect(rect.Max.x - size.x * 0.18f - eyeW, eyeY, rect.Max.x - size.x * 0.18f, eyeY + eyeH), holes);
}

// The text size is 70% of the rect's height, so resizing a label's rect also resizes its text. The
// test matters because calling an empty std::function throws.
void AddText(const AdTextDrawer& text, DrawList2D& list, std::string_view label, const Rect2D& rect, glm::vec4 color) {
    if (text) {
        text(list, label, rect, rect.Size().y * 0.7f, color);
    }
}

} // namespace

AdTextDrawer DefaultAdTextDrawer() {
    // The lambda captures nothing and asks for the renderer at each draw, so a drawer can be made
    // and stored before any text is drawn.
    return [](DrawList2D& list, std::string_view label, const Rect2D& rect, float pixelSize, glm::vec4 color) {
        TextStyle style;
        style.Size = pixelSize;
        style.Color = color;
        style.Wrap = false;
        TextRenderer::Instance().Draw(list, label, rect, style);
    };
}

size_t HouseAdCreativeCount() {
    return std::size(CREATIVES);
}

const HouseAdCreative& HouseAdCreativeAt(size_t index) {
    // Wraps round, so a caller may keep counting up without a bound: with three creatives, index 4
    // gives the second one.
    return CREATIVES[index % std::size(CREATIVES)];
}

// Margins and the button scale with the shorter side, so both orientations work. On 540 by 960 the
// margin is 21.6 and the button 59.4, which puts the close button at x 459 to 518.4 and y 879 to
// 938.4.
HouseAdOverlayLayout HouseAdOverlayLayout::For(glm::vec2 screenSize) {
    const float w = screenSize.x;
    const float h = screenSize.y;
    const float margin = 0.04f * std::min(w, h);
    // The 48 pixel floor takes over once the shorter side drops below about 436 pixels, keeping
    // the button large enough to hit.
    const float button = std::max(48.0f, 0.11f * std::min(w, h));
    HouseAdOverlayLayout layout;
    layout.Screen = MakeRect(0.0f, 0.0f, w, h);
    layout.CloseButton = MakeRect(w - margin - button, h - margin - button, w - margin, h - margin);
    const float trackH = button * 0.22f;
    // Centres the thin track on the height of the close button, so label, track and button read as
    // one row.
    const float trackY = layout.CloseButton.Min.y + (button - trackH) * 0.5f;
    layout.CountdownLabel = MakeRect(margin, layout.CloseButton.Min.y, margin + button, layout.CloseButton.Max.y);
    layout.CountdownTrack = MakeRect(layout.CountdownLabel.Max.x + margin * 0.5f, trackY,
                                     layout.CloseButton.Min.x - margin, trackY + trackH);
    // The panel ends one margin below the close button. That gap is what keeps a tap on the button
    // from also landing in the tap area.
    layout.Panel = MakeRect(margin, margin, w - margin, layout.CloseButton.Min.y - margin);
    const glm::vec2 panel = layout.Panel.Size();
    const float iconSize = std::min(panel.x, panel.y) * 0.45f;
    const float cx = (layout.Panel.Min.x + layout.Panel.Max.x) * 0.5f;
    const float iconTop = layout.Panel.Max.y - panel.y * 0.12f;
    layout.Icon = MakeRect(cx - iconSize * 0.5f, iconTop - iconSize, cx + iconSize * 0.5f, iconTop);
    const float titleH = panel.y * 0.07f;
    // Title and subtitle are stacked downwards, each placed from the one above, so moving or
    // resizing the icon shifts both.
    layout.Title = MakeRect(layout.Panel.Min.x + margin, layout.Icon.Min.y - margin - titleH,
                            layout.Panel.Max.x - margin, layout.Icon.Min.y - margin);
    layout.Subtitle = MakeRect(layout.Title.Min.x, layout.Title.Min.y - margin * 0.5f - titleH * 0.6f,
                               layout.Title.Max.x, layout.Title.Min.y - margin * 0.5f);
    return layout;
}

HouseAdBannerLayout HouseAdBannerLayout::For(glm::vec2 screenSize, BannerPosition position) {
    // A 320×50 banner scaled to a 360-wide reference screen.
    const float scale = screenSize.x / 360.0f;
    const float height = 50.0f * scale;
    const float width = 320.0f * scale;
    // y grows upwards, so the bottom strip starts at 0. On a 540 wide screen the scale is 1.5: the
    // strip is 75 high and the creative 480 wide, starting at x 30.
    const float y0 = position == BannerPosition::BottomCenter ? 0.0f : screenSize.y - height;
    HouseAdBannerLayout layout;
    layout.Strip = MakeRect(0.0f, y0, screenSize.x, y0 + height);
    const float x0 = (screenSize.x - width) * 0.5f;
    layout.Creative = MakeRect(x0, y0, x0 + width, y0 + height);
    return layout;
}

void DrawHouseAdOverlay(DrawList2D& list, glm::vec2 screenSize, const HouseAdOverlayState& state,
                        const AdTextDrawer& text) {
    // A null creative means that no overlay is up.
    if (!state.Creative) {
        return;
    }
    const HouseAdOverlayLayout layout = HouseAdOverlayLayout::For(screenSize);
    const HouseAdCreative& creative = *state.Creative;
    list.AddRect(layout.Screen, BACKDROP);
    list.AddRect(layout.Panel, creative.Background);
    // Accent bands at the panel's foot: the "call to action".
    const float band = layout.Panel.Size().y * 0.1f;
    list.AddRect(
        MakeRect(layout.Panel.Min.x, layout.Panel.Min.y + band, layout.Panel.Max.x, layout.Panel.Min.y + band * 2.0f),
        creative.Accent);
    AddMaskIcon(list, layout.Icon, creative.Accent, creative.Background);
    AddText(text, list, creative.Title, layout.Title, WHITE);
    AddText(text, list, creative.Subtitle, layout.Subtitle, WHITE);

    // The countdown shrinks from right to left, so it reads without digits.
    list.AddRect(layout.CountdownTrack, TRACK);
    // A countdown of zero would divide by zero, so it counts as finished. With 5 seconds in all
    // and 2 elapsed the fraction is 0.6, and the fill keeps its left edge while the right one
    // moves in.
    const float fraction = state.Countdown > 0.0f ? state.Remaining() / state.Countdown : 0.0f;
    if (fraction > 0.0f) {
        Rect2D fill = layout.CountdownTrack;
        fill.Max.x = fill.Min.x + fill.Size().x * fraction;
        list.AddRect(fill, creative.Accent);
    }
    if (state.Remaining() > 0.0f) {
        char digits[12];
        // Rounded up, so 2.3 seconds left shows "3" and the label never reads "0" before it
        // disappears. to_chars writes no terminator, hence the view with an explicit length.
        const int seconds = static_cast<int>(std::ceil(state.Remaining()));
        const auto end = std::to_chars(digits, digits + sizeof(digits), seconds).ptr;
        AddText(text, list, std::string_view(digits, static_cast<size_t>(end - digits)), layout.CountdownLabel, WHITE);
    }

    // Drawn whether or not the countdown is still running; this function does not decide what a
    // tap on it does.
    const Rect2D& close = layout.CloseButton;
    list.AddRect(close, CLOSE_BACK);
    // The inset leaves the middle 44% of the button for the cross, whose two strokes run between
    // opposite corners of that inner square.
    const glm::vec2 inset = close.Size() * 0.28f;
    const float thickness = close.Size().x * 0.09f;
    AddLine(list, close.Min + inset, close.Max - inset, thickness, WHITE);
    AddLine(list, {close.Min.x + inset.x, close.Max.y - inset.y}, {close.Max.x - inset.x, close.Min.y + inset.y},
            thickness, WHITE);
}

void DrawHouseAdBanner(DrawList2D& list, glm::vec2 screenSize, BannerPosition position, glm::vec4 background,
                       const HouseAdCreative& creative, const AdTextDrawer& text) {
    // All parts are sized from the creative's height `h`. On a 540 wide screen `h` is 75: the icon
    // spans x 41.25 to 101.25, the title 112.5 to 382.5 and the accent block 390 to 495, so the
    // title stops 7.5 pixels short of the block. Changing one factor means checking its
    // neighbours.
    const HouseAdBannerLayout layout = HouseAdBannerLayout::For(screenSize, position);
    list.AddRect(layout.Strip, background);
    list.AddRect(layout.Creative, creative.Background);
    const float h = layout.Creative.Size().y;
    const Rect2D icon = MakeRect(layout.Creative.Min.x + h * 0.15f, layout.Creative.Min.y + h * 0.1f,
                                 layout.Creative.Min.x + h * 0.95f, layout.Creative.Max.y - h * 0.1f);
    AddMaskIcon(list, icon, creative.Accent, creative.Background);
    list.AddRect(MakeRect(layout.Creative.Max.x - h * 1.6f, layout.Creative.Min.y + h * 0.25f,
                          layout.Creative.Max.x - h * 0.2f, layout.Creative.Max.y - h * 0.25f),
                 creative.Accent);
    AddText(text, list, creative.Title,
            MakeRect(icon.Max.x + h * 0.15f, layout.Creative.Min.y + h * 0.3f, layout.Creative.Max.x - h * 1.7f,
                     layout.Creative.Max.y - h * 0.3f),
            WHITE);
}

} // namespace maskfire
