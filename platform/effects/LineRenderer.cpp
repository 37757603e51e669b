/*
 * Turns a list of points into one ribbon, leaving the strip's shape to AppendRibbon and supplying
 * position, width and colour per point.
 */
#include "platform/effects/LineRenderer.h"

#include "platform/effects/Ribbon.h"
#include "platform/scene/Transform.h"

namespace maskfire {

// An index past the end is ignored; the list does not grow here.
void LineRenderer::SetPosition(size_t index, glm::vec3 position) {
    if (index < _positions.size()) {
        _positions[index] = position;
    }
}

void LineRenderer::AppendGeometry(const RenderView& view, EffectBatch& batch) const {
    const size_t count = _positions.size();
    if (count < 2) {
        return;
    }
    const Transform* transform = GetTransform();
    const bool local = !WorldSpace && transform;
    const auto world = [&](size_t i) { return local ? transform->TransformPoint(_positions[i]) : _positions[i]; };
    const glm::vec3 middle = (world(0) + world(count - 1)) * 0.5f;
    batch.Begin(Texture, Blend, glm::distance(view.Position, middle));
    AppendRibbon(view, batch, count, [&](size_t i) {
        // Goes by index, not distance: with 5 points, point 1 gets 0.25. The early return keeps
        // the divisor above zero.
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        return RibbonPoint{world(i), StartWidth + (EndWidth - StartWidth) * t,
                           StartColor + (EndColor - StartColor) * t};
    });
}

} // namespace maskfire
