#pragma once

#include "platform/render/DrawList2D.h"
#include "platform/scene/Script.h"
#include "platform/ui/RectTransform.h"

#include <glm/vec4.hpp>

namespace maskfire {

// Something the interface draws in its layout rectangle; it may also catch pointer hits.
class Graphic : public Script {
public:
    Graphic() = default;
    Graphic(const Graphic&) = default;

    glm::vec4 Color{1.0f};
    // Whether pointer hits stop at this graphic (and go to its handlers).
    bool RaycastTarget = true;
    // Within its canvas, graphics draw (and are hit) in ascending DrawOrder, equal orders in
    // scene order; 0 leaves a graphic in scene order among the others at 0.
    int DrawOrder = 0;

    RectTransform* Rect() const;

    // Appends the graphic's quads; `alpha` is the inherited group alpha.
    virtual void Draw(DrawList2D& list, const RectGeometry& geometry, float alpha) const = 0;
    // Whether a point in the rectangle's local space hits the graphic.
    virtual bool HitTest(const RectGeometry& geometry, glm::vec2 local) const {
        return geometry.LocalRect().Contains(local);
    }
};

} // namespace maskfire
