/*
 * Records where an object has been and draws the path as a ribbon that changes with age.
 * LateUpdate passes the clock to Record, which drops expired points and adds a new one after
 * enough movement. AppendGeometry uses the time and position of that last Record, so drawing
 * depends on it having run.
 */
#include "platform/effects/TrailRenderer.h"

#include "platform/core/Engine.h"
#include "platform/effects/Ribbon.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace maskfire {

// Two slots at least, enough for one segment and never a modulo by zero.
TrailRenderer::TrailRenderer(int maxPoints) : _points(static_cast<size_t>(std::max(2, maxPoints))) {
    ReceiveEngineUpdates();
}

TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : EffectRenderer(other),
      Time(other.Time),
      MinVertexDistance(other.MinVertexDistance),
      StartWidth(other.StartWidth),
      EndWidth(other.EndWidth),
      StartColor(other.StartColor),
      EndColor(other.EndColor),
      Emitting(other.Emitting),
      Blend(other.Blend),
      Texture(other.Texture),
      _points(other._points.size()) {
    // The copy gets a ring of the same capacity but none of the recorded points.
    ReceiveEngineUpdates();
}

void TrailRenderer::Clear() {
    _head = 0;
    _count = 0;
}

void TrailRenderer::OnEnable() {
    EffectRenderer::OnEnable();
    Clear();
}

void TrailRenderer::LateUpdate() {
    // Without an engine the last time is reused, so points do not age.
    Record(Engine::Exists() ? Engine::Current().GetClock().Time() : _now);
}

void TrailRenderer::Record(float now) {
    _now = now;
    const Transform* transform = GetTransform();
    if (!transform) {
        return;
    }
    _current = transform->Position();
    // Points are stored in time order, so expiry can stop at the first one young enough. This runs
    // even when not emitting, letting a stopped trail fade out.
    while (_count > 0 && now - At(0).Time > Time) {
        _head = (_head + 1) % Capacity();
        --_count;
    }
    if (!Emitting) {
        return;
    }
    const bool far = _count == 0 || glm::distance(At(_count - 1).Position, _current) >= MinVertexDistance;
    if (!far) {
        return;
    }
    // A full ring gives up its oldest point: with 48 slots and _head 47, _head becomes 0 and the
    // new point lands in slot 47.
    if (_count == Capacity()) {
        _head = (_head + 1) % Capacity();
        --_count;
    }
    _points[static_cast<size_t>((_head + _count) % Capacity())] = {_current, now};
    ++_count;
}

void TrailRenderer::AppendGeometry(const RenderView& view, EffectBatch& batch) const {
    if (_count == 0) {
        return;
    }
    // The recorded points, then the object itself as the newest end.
    const bool withHead = Emitting && glm::distance(At(_count - 1).Position, _current) > 1e-4f;
    const size_t total = static_cast<size_t>(_count) + (withHead ? 1 : 0);
    if (total < 2) {
        return;
    }
    batch.Begin(Texture, Blend, glm::distance(view.Position, _current));
    // Keeps the age division valid when Time is zero.
    const float life = std::max(Time, 1e-4f);
    AppendRibbon(view, batch, total, [&](size_t i) {
        const bool head = i == static_cast<size_t>(_count);
        const glm::vec3 position = head ? _current : At(static_cast<int>(i)).Position;
        const float age = head ? 0.0f : std::clamp((_now - At(static_cast<int>(i)).Time) / life, 0.0f, 1.0f);
        return RibbonPoint{position, StartWidth + (EndWidth - StartWidth) * age,
                           StartColor + (EndColor - StartColor) * age};
    });
}

} // namespace maskfire
