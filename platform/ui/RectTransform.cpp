/*
 * Turns anchors, pivot, anchored position and size delta into a local-to-screen matrix and a size,
 * and solves the same equations backwards for the setters. Geometry() climbs the parent rectangles
 * to a root canvas, a world-space canvas or the bare screen, and ChildGeometry() applies one level
 * of layout on the way back down. Nothing is cached here, so a query after a change to an element
 * or its parents sees the new values. Direct children of a world-space canvas take their place
 * from the Transform's world position instead of the anchors.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include <cmath>

namespace maskfire {

glm::vec2 RectGeometry::ToScreenPoint(glm::vec2 local) const {
    const glm::vec4 p = ToScreen * glm::vec4(local, 0.0f, 1.0f);
    return {p.x, p.y};
}

// Corners are named in local space: on an element turned by 180 degrees the first one,
// "bottom-left", appears at the top right of the screen.
std::array<glm::vec2, 4> RectGeometry::ScreenCorners() const {
    const Rect2D r = LocalRect();
    return {ToScreenPoint(r.Min), ToScreenPoint({r.Max.x, r.Min.y}), ToScreenPoint(r.Max),
            ToScreenPoint({r.Min.x, r.Max.y})};
}

bool RectGeometry::ScreenToLocal(glm::vec2 screen, glm::vec2& local) const {
    // Only the screen plane matters: invert the 2D part of the matrix.
    const float a = ToScreen[0][0];
    // glm indexes column first, so [1][0] is the x part of the local y axis.
    const float b = ToScreen[1][0];
    const float c = ToScreen[0][1];
    const float d = ToScreen[1][1];
    const float det = a * d - b * c;
    // The determinant is the area scale, so a uniform scale of 0.001 (1e-6) still passes. On
    // failure `local` is left unwritten, and callers must test the result before reading it.
    if (std::abs(det) < 1e-12f) {
        return false;
    }
    const glm::vec2 p = screen - glm::vec2(ToScreen[3][0], ToScreen[3][1]);
    local = {(d * p.x - b * p.y) / det, (-c * p.x + a * p.y) / det};
    return true;
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
    // Moves the lower-left corner while the upper-right one stays. With pivot 0.5, size 100 and
    // position 0 the corners are -50 and 50; setting -30 gives offset 20, size 80 and position 10,
    // so the corners become -30 and 50.
    const glm::vec2 offset = value - OffsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += offset * (glm::vec2(1.0f) - _pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    const glm::vec2 offset = value - OffsetMax();
    _sizeDelta += offset;
    // The pivot shifts by its own share of the growth, which leaves OffsetMin() unchanged.
    _anchoredPosition += offset * _pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const glm::vec2 parent = ParentSize();
    const int i = axis == 0 ? 0 : 1;
    // Solves the size formula of ChildGeometry() for the delta: in a parent 400 wide with anchors
    // 0 and 1, a width of 300 needs a delta of -100.
    _sizeDelta[i] = size - parent[i] * (_anchorMax[i] - _anchorMin[i]);
}

// Asks the direct parent object alone. If that has no RectTransform the result is null, and the
// layout falls back to the screen.
RectTransform* RectTransform::ParentRect() const {
    const Transform* own = GetTransform();
    const Transform* parent = own ? own->Parent() : nullptr;
    return parent ? parent->Owner().GetScript<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::ParentSize() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->Geometry().Size : Screen::Size();
}

// The point that a zero anchored position stands for, measured from the parent's pivot: the pivot
// fraction applied to the span between the anchors. For a parent 200 wide with pivot 0.5, anchors
// 0.25 and 0.75 span -50 to 50, so an own pivot of 0 gives -50.
glm::vec2 RectTransform::AnchorReference(glm::vec2 parentSize, glm::vec2 parentPivot) const {
    const glm::vec2 parentMin = -parentPivot * parentSize;
    const glm::vec2 anchorMin = parentMin + _anchorMin * parentSize;
    const glm::vec2 anchorMax = parentMin + _anchorMax * parentSize;
    return anchorMin + (anchorMax - anchorMin) * _pivot;
}

glm::vec3 RectTransform::LocalPosition() const {
    const RectTransform* parent = ParentRect();
    const RectGeometry geometry = parent ? parent->Geometry() : RectGeometry{glm::mat4(1.0f), Screen::Size(), {0, 0}};
    return {AnchorReference(geometry.Size, geometry.Pivot) + _anchoredPosition, 0.0f};
}

void RectTransform::SetLocalPosition(glm::vec3 position) {
    const RectTransform* parent = ParentRect();
    const RectGeometry geometry = parent ? parent->Geometry() : RectGeometry{glm::mat4(1.0f), Screen::Size(), {0, 0}};
    // Inverse of LocalPosition(); the z value is dropped, since the layout is flat.
    _anchoredPosition = glm::vec2(position) - AnchorReference(geometry.Size, geometry.Pivot);
}

RectGeometry RectTransform::ChildGeometry(const RectGeometry& parent) const {
    RectGeometry geometry;
    geometry.Pivot = _pivot;
    geometry.Visible = parent.Visible;
    geometry.Size = parent.Size * (_anchorMax - _anchorMin) + _sizeDelta;
    const glm::vec2 local = AnchorReference(parent.Size, parent.Pivot) + _anchoredPosition;
    const Transform& transform = Owner()->GetTransform();
    // Applied right to left: scale, then turn, then the move to the pivot's place. The local
    // origin is the pivot, so both scale and turn happen around it.
    geometry.ToScreen = glm::translate(parent.ToScreen, glm::vec3(local, 0.0f)) *
                        glm::mat4_cast(transform.LocalRotation()) * glm::scale(glm::mat4(1.0f), transform.LocalScale());
    return geometry;
}

RectGeometry RectTransform::Geometry() const {
    if (!Owner()) {
        return {};
    }
    // A root canvas ends the climb: it supplies its own rectangle, and the anchors stored on its
    // object are not used.
    if (const Canvas* canvas = Owner()->GetScript<Canvas>(); canvas && canvas->IsRoot()) {
        return canvas->RootGeometry();
    }
    const RectTransform* parent = ParentRect();
    if (!parent) {
        // Pivot 0 puts the origin of the screen rectangle at its bottom-left corner, matching
        // screen pixels.
        return ChildGeometry({glm::mat4(1.0f), Screen::Size(), {0.0f, 0.0f}});
    }
    const Canvas* parentCanvas = parent->Owner()->GetScript<Canvas>();
    if (parentCanvas && parentCanvas->IsRoot() && parentCanvas->RenderMode == CanvasRenderMode::WorldSpace) {
        // Placed at the projection of the world position, laid out around its pivot.
        RectGeometry geometry;
        geometry.Pivot = _pivot;
        // There is no anchored span here, so the size delta is the whole size, in canvas units
        // that ScaleFactor() turns into pixels.
        geometry.Size = _sizeDelta;
        glm::vec2 screen{0.0f};
        const IWorldToScreen* camera = parentCanvas->Camera();
        // Without a camera the element counts as not visible, which also makes
        // ContainsScreenPoint() fail for it.
        geometry.Visible = camera && camera->WorldToScreen(Owner()->GetTransform().Position(), screen);
        const float scale = parentCanvas->ScaleFactor();
        const Transform& transform = Owner()->GetTransform();
        geometry.ToScreen = glm::translate(glm::mat4(1.0f), glm::vec3(screen, 0.0f)) *
                            glm::scale(glm::mat4(1.0f), glm::vec3(scale, scale, 1.0f)) *
                            glm::mat4_cast(transform.LocalRotation()) *
                            glm::scale(glm::mat4(1.0f), transform.LocalScale());
        return geometry;
    }
    return ChildGeometry(parent->Geometry());
}

RectGeometry RectTransform::ParentGeometry() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->Geometry() : RectGeometry{glm::mat4(1.0f), Screen::Size(), {0.0f, 0.0f}};
}

bool RectTransform::PlacedInWorld() const {
    const RectTransform* parent = ParentRect();
    const Canvas* canvas = parent ? parent->Owner()->GetScript<Canvas>() : nullptr;
    return canvas && canvas->IsRoot() && canvas->RenderMode == CanvasRenderMode::WorldSpace;
}

glm::vec2 RectTransform::ScreenPosition() const {
    // The local origin is the pivot, so mapping zero gives the pivot's pixel.
    return Geometry().ToScreenPoint(glm::vec2(0.0f));
}

bool RectTransform::SetScreenPosition(glm::vec2 screen) {
    if (!Owner() || PlacedInWorld()) {
        return false;
    }
    if (const Canvas* canvas = Owner()->GetScript<Canvas>(); canvas && canvas->IsRoot()) {
        return false;
    }
    // The pivot sits at the parent's matrix applied to the anchored reference point.
    const RectGeometry parent = ParentGeometry();
    glm::vec2 local;
    // Goes through the parent's matrix because the anchored position is in the parent's units.
    // Directly on a 540x960 screen with anchors and pivot at 0.5 the reference is (270, 480), so a
    // target of (300, 500) stores (30, 20).
    if (!parent.ScreenToLocal(screen, local)) {
        return false;
    }
    _anchoredPosition = local - AnchorReference(parent.Size, parent.Pivot);
    return true;
}

glm::vec3 RectTransform::Position() const {
    if (PlacedInWorld()) {
        return Owner()->GetTransform().Position();
    }
    return glm::vec3(ScreenPosition(), 0.0f);
}

bool RectTransform::SetPosition(glm::vec3 position) {
    if (PlacedInWorld()) {
        Owner()->GetTransform().SetPosition(position);
        return true;
    }
    // Outside the world case z is ignored, and the result is false wherever SetScreenPosition()
    // refuses.
    return SetScreenPosition(glm::vec2(position));
}

void RectTransform::SetParent(Transform* parent, bool keepPlacement) {
    if (!Owner()) {
        return;
    }
    Transform& own = Owner()->GetTransform();
    if (!keepPlacement) {
        own.SetParent(parent, false);
        return;
    }
    // Must be read before the Transform changes parent, because Geometry() depends on the parent
    // chain.
    const RectGeometry before = Geometry();
    // The transform chain carries the turn and scale (and the world place of a world element).
    own.SetParent(parent, true);
    // Tests the new parent. Under a world-space canvas the world position kept by the Transform
    // already places the element, so the size delta and anchors are left alone.
    if (PlacedInWorld()) {
        return;
    }
    // The anchors now refer to the new parent, so the size delta is worked out again to give the
    // old size in units.
    SetSizeWithCurrentAnchors(0, before.Size.x);
    SetSizeWithCurrentAnchors(1, before.Size.y);
    // Canvases scale their content: keep the size on screen, not only in units.
    const RectGeometry after = Geometry();
    glm::vec3 scale = own.LocalScale();
    for (int axis = 0; axis < 2; ++axis) {
        // The length of a matrix column is the pixels per local unit along that axis, whatever the
        // turn. Moving from a canvas at scale 2 to one at scale 1 gives 2 / 1, which doubles the
        // local scale. An axis collapsed to zero before or after is skipped, avoiding a division
        // by zero.
        const float was = glm::length(glm::vec2(before.ToScreen[axis]));
        const float now = glm::length(glm::vec2(after.ToScreen[axis]));
        if (now > 1e-12f && was > 1e-12f) {
            scale[axis] *= was / now;
        }
    }
    own.SetLocalScale(scale);
    SetScreenPosition(before.ToScreenPoint(glm::vec2(0.0f)));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    const RectGeometry geometry = Geometry();
    glm::vec2 local;
    // Testing in local space makes this work for turned and scaled rectangles. The order matters:
    // `local` holds a value only after ScreenToLocal() succeeds.
    return geometry.Visible && geometry.ScreenToLocal(screen, local) && geometry.LocalRect().Contains(local);
}

} // namespace maskfire
