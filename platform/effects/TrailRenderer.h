#pragma once

#include "platform/render/EffectRenderer.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <vector>

namespace maskfire {

// A fading ribbon behind a moving object (bullets, dashes). Points are dropped every
// MinVertexDistance and live for Time seconds of game time, in a ring buffer of MaxPoints.
class TrailRenderer : public EffectRenderer {
public:
    explicit TrailRenderer(int maxPoints = 48);
    TrailRenderer(const TrailRenderer& other);
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    float Time = 0.3f;
    float MinVertexDistance = 0.1f;
    float StartWidth = 0.15f; // at the object
    float EndWidth = 0.0f;    // at the oldest point
    glm::vec4 StartColor{1.0f};
    glm::vec4 EndColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool Emitting = true;
    BlendMode Blend = BlendMode::Additive;
    const Texture2D* Texture = nullptr;

    // Forgets every point (a pooled bullet reused elsewhere must not draw a streak across the map).
    void Clear();
    int PointCount() const { return _count; }

    // Records the object's position at game time `now`; the engine calls it after each frame's updates.
    void Record(float now);
    void AppendGeometry(const RenderView& view, EffectBatch& batch) const override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Point {
        glm::vec3 Position{0.0f};
        float Time = 0.0f;
    };
    const Point& At(int i) const { return _points[static_cast<size_t>((_head + i) % Capacity())]; }
    int Capacity() const { return static_cast<int>(_points.size()); }

    std::vector<Point> _points; // ring buffer, oldest at _head
    int _head = 0;
    int _count = 0;
    float _now = 0.0f;
    glm::vec3 _current{0.0f};
};

} // namespace maskfire
