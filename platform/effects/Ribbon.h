/*
 * Builds a strip of quads from a point callback, turning each joint's cross direction towards the
 * camera. Neighbouring quads share the same two edge points at their joint. The callback runs
 * several times for the same index, so it must be cheap and return the same point each time.
 */
#pragma once

#include "platform/render/EffectBatch.h"

#include <glm/geometric.hpp>

#include <cstddef>

namespace maskfire {

struct RibbonPoint {
    glm::vec3 Position{0.0f};
    float Width = 0.1f;
    glm::vec4 Color{1.0f};
};

// A camera-facing strip through `count` points given by `pointAt(i)` (world space). Each
// joint's side direction bisects its two segments so the strip has no gaps at bends.
template <typename PointAt>
void AppendRibbon(const RenderView& view, EffectBatch& batch, size_t count, PointAt pointAt) {
    if (count < 2) {
        return;
    }
    const auto sideAt = [&](size_t i) {
        const glm::vec3 p = pointAt(i).Position;
        const glm::vec3 before = i > 0 ? pointAt(i - 1).Position : p;
        // An end point has one neighbour and uses itself for the other, so its direction is that
        // of its single segment.
        const glm::vec3 after = i + 1 < count ? pointAt(i + 1).Position : p;
        glm::vec3 along = after - before;
        if (glm::dot(along, along) < 1e-10f) {
            along = view.Up;
        }
        glm::vec3 side = glm::cross(glm::normalize(along), p - view.Position);
        const float length = glm::length(side);
        // A strip seen end-on has no side direction of its own; the camera's right replaces it.
        return length > 1e-6f ? side / length : view.Right;
    };
    RibbonPoint previous = pointAt(0);
    glm::vec3 previousSide = sideAt(0) * (previous.Width * 0.5f);
    for (size_t i = 1; i < count; ++i) {
        const RibbonPoint point = pointAt(i);
        const glm::vec3 side = sideAt(i) * (point.Width * 0.5f);
        batch.AddQuadColors(previous.Position - previousSide, previous.Position + previousSide, point.Position + side,
                            point.Position - side, previous.Color, previous.Color, point.Color, point.Color);
        previous = point;
        previousSide = side;
    }
}

} // namespace maskfire
