#pragma once

#include "platform/render/DrawList2D.h"
#include "platform/ui/Graphic.h"

#include <glm/vec2.hpp>

#include <memory>

namespace maskfire {

// An on-screen stick: a ring where the finger went down and a knob towards the finger, kept
// inside the ring. It only shows; it never catches pointer hits, so presses reach whatever is
// under it. Sizes are in the canvas's reference units.
class UiJoystick : public Graphic {
public:
    UiJoystick();
    UiJoystick(const UiJoystick&) = default;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    float Radius = 130.0f; // of the ring; the knob's centre stays within it
    float KnobRadius = 55.0f;
    const Texture2D* BaseSprite = nullptr; // none: the built-in "joystick_base"
    const Texture2D* KnobSprite = nullptr; // none: the built-in "joystick_knob"

    // Shows the ring centred on `screen` with the knob in its middle.
    void Show(glm::vec2 screen);
    // Moves the knob towards the screen point `screen`.
    void Follow(glm::vec2 screen);
    void Hide() { _shown = false; }
    bool IsShown() const { return _shown; }
    glm::vec2 Center() const { return _center; }
    // The finger's screen point the knob follows (the knob itself stops at the ring).
    glm::vec2 Pointer() const { return _pointer; }

    void Draw(DrawList2D& list, const RectGeometry& geometry, float alpha) const override;
    bool HitTest(const RectGeometry&, glm::vec2) const override { return false; }

private:
    glm::vec2 _center{0.0f};
    glm::vec2 _pointer{0.0f};
    bool _shown = false;
};

} // namespace maskfire
