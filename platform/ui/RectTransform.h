#pragma once

#include "platform/render/DrawList2D.h"
#include "platform/scene/Script.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <memory>

namespace maskfire {

class Canvas;

// Where a rectangle sits on screen: its local-to-screen matrix (origin at the pivot) and size.
struct RectGeometry {
    glm::mat4 ToScreen{1.0f};
    glm::vec2 Size{0.0f};
    glm::vec2 Pivot{0.5f};
    bool Visible = true; // false for world-space elements behind the camera

    // The rectangle in its own space, measured from the pivot.
    Rect2D LocalRect() const { return {-Pivot * Size, (glm::vec2(1.0f) - Pivot) * Size}; }
    glm::vec2 ToScreenPoint(glm::vec2 local) const;
    // bottom-left, bottom-right, top-right, top-left
    std::array<glm::vec2, 4> ScreenCorners() const;
    // False when the matrix cannot be inverted (a zero scale).
    bool ScreenToLocal(glm::vec2 screen, glm::vec2& local) const;
};

// The layout rectangle of an interface element, kept as a script beside the object's Transform.
// Anchors (fractions of the parent rectangle), pivot, anchored position and size delta place it
// in its parent; the Transform contributes its local rotation and scale. The rectangle owns the
// position: the Transform's local position is not read by the layout.
class RectTransform : public Script {
public:
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    glm::vec2 AnchorMin() const { return _anchorMin; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    glm::vec2 Pivot() const { return _pivot; }
    glm::vec2 AnchoredPosition() const { return _anchoredPosition; }
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(glm::vec2 value) { _anchorMin = value; }
    void SetAnchorMax(glm::vec2 value) { _anchorMax = value; }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    void SetPivot(glm::vec2 value) { _pivot = value; }
    void SetAnchoredPosition(glm::vec2 value) { _anchoredPosition = value; }
    void SetSizeDelta(glm::vec2 value) { _sizeDelta = value; }

    // Edges relative to the anchors: lower-left and upper-right corner offsets.
    glm::vec2 OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
    glm::vec2 OffsetMax() const { return _anchoredPosition + _sizeDelta * (glm::vec2(1.0f) - _pivot); }
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);

    // Sets the width (axis 0) or height (axis 1) keeping the anchors and the pivot in place.
    void SetSizeWithCurrentAnchors(int axis, float size);
    void SetSize(glm::vec2 size) {
        SetSizeWithCurrentAnchors(0, size.x);
        SetSizeWithCurrentAnchors(1, size.y);
    }

    // The pivot's position in the parent's space (origin at the parent's pivot).
    glm::vec3 LocalPosition() const;
    void SetLocalPosition(glm::vec3 position);

    // The rectangle's size now (anchored span of the parent plus the size delta).
    glm::vec2 RectSize() const { return Geometry().Size; }
    Rect2D Rect() const { return Geometry().LocalRect(); }
    glm::vec2 ParentSize() const;
    RectTransform* ParentRect() const;

    // Computed from the canvas down; the interface system caches the same values per frame.
    RectGeometry Geometry() const;
    // Child geometry from a known parent geometry (the system's walk uses this).
    RectGeometry ChildGeometry(const RectGeometry& parent) const;

    bool ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) const {
        return Geometry().ScreenToLocal(screen, local);
    }
    bool ContainsScreenPoint(glm::vec2 screen) const;

    // The pivot on screen, in pixels (origin bottom-left).
    glm::vec2 ScreenPosition() const;
    // Moves the anchored position so that the pivot lands on `screen`. False, and no change, for
    // an element placed by its world position (below) or a root canvas, and where the parent's
    // placement cannot be inverted (a zero scale).
    bool SetScreenPosition(glm::vec2 screen);

    // A direct child of a world-space canvas: placed where its object is in the world.
    bool PlacedInWorld() const;
    // The element in the world of its canvas. The world of a screen-space canvas is the screen
    // (pixels, z 0), so there this is the screen position; elements placed in the world give
    // their object's world position. The other elements of a world-space canvas are laid out
    // on screen around those, and like screen-space ones give their pivot at z 0.
    glm::vec3 Position() const;
    bool SetPosition(glm::vec3 position);

    // Re-parents the element. Keeping the placement, it stays where it was on screen: pivot,
    // size, turn and scale as seen (or, placed in the world by its new parent, its world
    // placement). Without, it keeps its anchors, anchored position and size delta.
    void SetParent(Transform* parent, bool keepPlacement = true);

private:
    glm::vec2 AnchorReference(glm::vec2 parentSize, glm::vec2 parentPivot) const;
    // What the anchors are fractions of: the parent rectangle, else the screen.
    RectGeometry ParentGeometry() const;

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f};
};

} // namespace maskfire
