/*
 * Turns a canvas's 2D quads into world-space quads for the effect batch, mapping canvas units onto
 * two scaled axes through the object's position.
 */
#include "platform/render/WorldCanvas.h"

#include "platform/scene/Transform.h"

#include <glm/geometric.hpp>

namespace maskfire {

void WorldCanvas::AppendGeometry(const RenderView& view, EffectBatch& batch) const {
    const Transform* transform = GetTransform();
    if (_list.Quads().empty() || !transform) {
        return;
    }
    const glm::vec3 origin = transform->Position();
    const glm::vec3 scale = transform->LossyScale();
    // With UnitSize 0.01 and a scale of 2, a quad 50 units wide becomes 1 metre wide.
    const glm::vec3 right = (FaceCamera ? view.Right : transform->Right()) * (UnitSize * scale.x);
    const glm::vec3 up = (FaceCamera ? view.Up : transform->Up()) * (UnitSize * scale.y);
    // One depth serves the whole canvas, so its runs do not get different distances.
    const float depth = glm::distance(view.Position, origin);
    const auto place = [&](glm::vec2 p) { return origin + right * p.x + up * p.y; };
    const Texture2D* texture = nullptr;
    // Needed because a first quad with a null texture would otherwise match the initial value and
    // be added before any Begin.
    bool begun = false;
    bool clipped = false;
    for (const Quad2D& quad : _list.Quads()) {
        // Painter's order within the canvas: one draw per run of the same texture.
        if (!begun || quad.Texture != texture || quad.Clipped || clipped) {
            batch.Begin(quad.Texture, BlendMode::Alpha, depth, DepthTest);
            texture = quad.Texture;
            begun = true;
            clipped = quad.Clipped;
        }
        batch.AddQuad(place(quad.Corners[0]), place(quad.Corners[1]), place(quad.Corners[2]), place(quad.Corners[3]),
                      quad.Color, quad.Uv);
    }
}

} // namespace maskfire
