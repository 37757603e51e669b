/*
 * Draws a stick as two textured squares, a ring and a knob. Show() and Follow() store raw screen
 * points, and Draw() converts them to local units each time, so the ring stays at the pressed
 * pixel even if the layout changes.
 */
#include "platform/ui/UiJoystick.h"

#include "platform/sprites/SpriteRegistry.h"

#include <glm/geometric.hpp>

namespace maskfire {
namespace {

void Disc(DrawList2D& list, const RectGeometry& geometry, glm::vec2 center, float radius, glm::vec4 color,
          const Texture2D* texture) {
    Quad2D quad;
    quad.Corners[0] = geometry.ToScreenPoint(center + glm::vec2(-radius, -radius));
    quad.Corners[1] = geometry.ToScreenPoint(center + glm::vec2(radius, -radius));
    quad.Corners[2] = geometry.ToScreenPoint(center + glm::vec2(radius, radius));
    quad.Corners[3] = geometry.ToScreenPoint(center + glm::vec2(-radius, radius));
    quad.Color = color;
    quad.Texture = texture;
    list.Add(quad);
}

} // namespace

UiJoystick::UiJoystick() {
    RaycastTarget = false;
}

void UiJoystick::Show(glm::vec2 screen) {
    _center = screen;
    // Starting the pointer at the centre keeps the knob from showing an earlier drag.
    _pointer = screen;
    _shown = true;
}

void UiJoystick::Follow(glm::vec2 screen) {
    _pointer = screen;
}

void UiJoystick::Draw(DrawList2D& list, const RectGeometry& geometry, float alpha) const {
    glm::vec2 center;
    glm::vec2 pointer;
    if (!_shown || !geometry.ScreenToLocal(_center, center) || !geometry.ScreenToLocal(_pointer, pointer)) {
        return;
    }
    glm::vec2 knob = pointer - center;
    const float length = glm::length(knob);
    if (length > Radius && length > 0.0f) {
        // Shortens the offset to the ring but keeps its direction: with Radius 130, a finger 260
        // units away is scaled by 0.5.
        knob *= Radius / length;
    }
    const SpriteRegistry& sprites = SpriteRegistry::Instance();
    glm::vec4 color = Color;
    color.a *= alpha;
    Disc(list, geometry, center, Radius, color, BaseSprite ? BaseSprite : &sprites.Get("joystick_base"));
    // Added after the ring, so it comes later in the draw list.
    Disc(list, geometry, center + knob, KnobRadius, color, KnobSprite ? KnobSprite : &sprites.Get("joystick_knob"));
}

} // namespace maskfire
