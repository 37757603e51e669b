#pragma once

#include "platform/render/EffectRenderer.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <span>
#include <vector>

namespace maskfire {

// A ribbon through a list of points that always faces the camera (aim lines, laser sights,
// range markers). Width and colour run from the first point to the last.
class LineRenderer : public EffectRenderer {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer& other) = default;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    void SetPositions(std::span<const glm::vec3> positions) { _positions.assign(positions.begin(), positions.end()); }
    // Keeps the capacity; reserve up front with SetPositionCount to stay allocation-free.
    void SetPositionCount(size_t count) { _positions.resize(count); }
    void SetPosition(size_t index, glm::vec3 position);
    size_t PositionCount() const { return _positions.size(); }
    glm::vec3 GetPosition(size_t index) const { return _positions[index]; }

    float StartWidth = 0.1f;
    float EndWidth = 0.1f;
    glm::vec4 StartColor{1.0f};
    glm::vec4 EndColor{1.0f};
    bool WorldSpace = true; // false: points are in the object's space
    BlendMode Blend = BlendMode::Alpha;
    const Texture2D* Texture = nullptr;

    void AppendGeometry(const RenderView& view, EffectBatch& batch) const override;

private:
    std::vector<glm::vec3> _positions;
};

} // namespace maskfire
