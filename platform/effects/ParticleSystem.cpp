/*
 * Emits, moves and draws a pool of camera-ready quads. Simulate ages and moves the live particles
 * first and emits afterwards, so a newborn keeps its birth position until the next step. Bursts,
 * the emission rate and direct Emit calls all end in Spawn, which fills the next free slot;
 * AppendGeometry then reads the live range without changing it. The pool is packed: slots 0 to
 * _count - 1 are alive, in no fixed order, since a dead slot is refilled from the end.
 */
#include "platform/effects/ParticleSystem.h"

#include "platform/scene/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace maskfire {

ParticleSystem::ParticleSystem() : ParticleSystem(ParticleSettings{}) {}

ParticleSystem::ParticleSystem(const ParticleSettings& settings) {
    ReceiveEngineUpdates();
    SetSettings(settings);
}

// Copies the settings and the buffer size but not the live particles or the playback state: the
// copy starts empty, stopped and at the start of its random sequence.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : EffectRenderer(other), _settings(other._settings), _particles(other._particles.size()) {
    ReceiveEngineUpdates();
    _random = _settings.Seed ? _settings.Seed : 1;
}

void ParticleSystem::SetSettings(const ParticleSettings& settings) {
    _settings = settings;
    _settings.MaxParticles = std::max(1, _settings.MaxParticles);
    // At least one slot, so a zero or negative MaxParticles cannot become a huge size_t here.
    _particles.assign(static_cast<size_t>(_settings.MaxParticles), Particle{});
    _count = 0;
    // A xorshift state of zero stays zero for good, so seed 0 is replaced by 1.
    _random = _settings.Seed ? _settings.Seed : 1;
}

void ParticleSystem::OnEnable() {
    EffectRenderer::OnEnable();
    if (_settings.PlayOnEnable) {
        Play();
    }
}

// Restarts the cycle, so every burst may fire again. Live particles stay, and the random sequence
// runs on instead of restarting.
void ParticleSystem::Play() {
    _playing = true;
    _time = 0.0f;
    _emitDebt = 0.0f;
    _burstsDone = 0;
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) {
        _count = 0;
    }
}

float ParticleSystem::Random01() {
    // xorshift32: cheap, and each system repeats its own sequence from its seed.
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    // The top 24 bits fit a float exactly, which keeps the result in [0, 1) without rounding up to
    // 1.
    return static_cast<float>(_random >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        Spawn();
    }
}

void ParticleSystem::Spawn() {
    if (_count >= static_cast<int>(_particles.size())) {
        return; // full: the oldest keep their place
    }
    Particle& particle = _particles[static_cast<size_t>(_count++)];
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    glm::vec3 offset{0.0f};
    const float angle = Random01() * glm::two_pi<float>();
    switch (_settings.Shape) {
        case EmitterShape::Point:
        case EmitterShape::Sphere:
        case EmitterShape::Hemisphere: {
            // Equal steps of height cover equal areas of a sphere, so a uniform y spreads
            // directions evenly instead of crowding them at the poles.
            const float y = _settings.Shape == EmitterShape::Hemisphere ? Random01() : Random01() * 2.0f - 1.0f;
            const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
            direction = {ring * std::cos(angle), y, ring * std::sin(angle)};
            offset = direction * (_settings.ShapeRadius * Random01());
            break;
        }
        case EmitterShape::Cone: {
            // The square root offsets the smaller rings near the axis: a draw of 0.25 already
            // gives half of ConeAngle. The cone opens along local +z.
            const float spread = glm::radians(_settings.ConeAngle) * std::sqrt(Random01());
            direction = {std::sin(spread) * std::cos(angle), std::sin(spread) * std::sin(angle), std::cos(spread)};
            offset = glm::vec3(direction.x, direction.y, 0.0f) * _settings.ShapeRadius;
            break;
        }
        case EmitterShape::Circle:
            direction = {std::cos(angle), 0.0f, std::sin(angle)};
            offset = direction * _settings.ShapeRadius;
            break;
    }
    const Transform* transform = GetTransform();
    const glm::vec3 shapeScale = transform ? ShapeScale(*transform) : glm::vec3(1.0f);
    // In Shape mode the scale reaches the offset below but neither speed nor size.
    const glm::vec3 speedScale = _settings.ScalingMode == ParticleScalingMode::Shape ? glm::vec3(1.0f) : shapeScale;
    offset *= shapeScale;
    direction *= speedScale;
    // World-space particles take the object's turn and place now; local-space ones when drawn.
    if (transform && _settings.WorldSpace) {
        direction = transform->TransformDirection(direction);
        offset = transform->TransformDirection(offset) + transform->Position();
    }
    particle.Position = offset;
    particle.Velocity = direction * Range(_settings.Speed);
    particle.Age = 0.0f;
    // The floor keeps the age / lifetime division in AppendGeometry away from zero.
    particle.Lifetime = std::max(0.01f, Range(_settings.Lifetime));
    // A mirrored object has negative scale; size needs the magnitude.
    const glm::vec3 sizeScale = glm::abs(speedScale);
    particle.Size = Range(_settings.Size) * std::max({sizeScale.x, sizeScale.y, sizeScale.z});
    particle.Rotation = glm::radians(Range(_settings.Rotation));
}

glm::vec3 ParticleSystem::ShapeScale(const Transform& transform) const {
    return _settings.ScalingMode == ParticleScalingMode::Local ? transform.LocalScale() : transform.LossyScale();
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0.0f) {
        return;
    }
    // Clamped at zero, so strong drag or a long step stops a particle instead of reversing it.
    const float drag = std::clamp(1.0f - _settings.Drag * deltaTime, 0.0f, 1.0f);
    for (int i = 0; i < _count;) {
        Particle& particle = _particles[static_cast<size_t>(i)];
        particle.Age += deltaTime;
        if (particle.Age >= particle.Lifetime) {
            // Fills the gap with the last live particle. The index stays put because the moved
            // particle has not been aged in this step yet.
            particle = _particles[static_cast<size_t>(--_count)];
            continue;
        }
        particle.Velocity = particle.Velocity * drag + _settings.Gravity * deltaTime;
        particle.Position += particle.Velocity * deltaTime;
        ++i;
    }
    if (!_playing) {
        return;
    }
    const float before = _time;
    _time += deltaTime;
    for (size_t b = 0; b < _settings.Bursts.size(); ++b) {
        const ParticleBurst& burst = _settings.Bursts[b];
        // Each burst has one bit in _burstsDone, so it fires once per cycle, on the first step
        // that reaches its time, even if the step jumps past it.
        if (burst.Count > 0 && (_burstsDone & (1u << b)) == 0 && _time >= burst.Time) {
            _burstsDone |= 1u << b;
            Emit(burst.Count);
        }
    }
    if (_settings.EmissionRate > 0.0f) {
        // Fractions of a particle carry over between steps: at 10 per second and 0.04 s steps the
        // debt grows by 0.4, so the third step reaches 1.2, spawns one and keeps 0.2. Both times
        // are capped at Duration, so time past the end adds nothing here.
        _emitDebt +=
            _settings.EmissionRate * (std::min(_time, _settings.Duration) - std::min(before, _settings.Duration));
        while (_emitDebt >= 1.0f) {
            _emitDebt -= 1.0f;
            Spawn();
        }
    }
    if (_time >= _settings.Duration) {
        if (_settings.Looping) {
            // Carries the overshoot into the next cycle: with Duration 1, a step from 0.95 to 1.05
            // wraps to 0.05. The emission above counted the 0.05 s before the end, and the debt
            // added below covers the 0.05 s after it.
            _time = std::fmod(_time, std::max(_settings.Duration, 1e-3f));
            _burstsDone = 0;
            _emitDebt += _settings.EmissionRate * _time;
        } else {
            _playing = false;
        }
    }
}

void ParticleSystem::AppendGeometry(const RenderView& view, EffectBatch& batch) const {
    if (_count == 0) {
        return;
    }
    const Transform* transform = GetTransform();
    const glm::vec3 origin = transform ? transform->Position() : glm::vec3(0.0f);
    batch.Begin(_settings.Texture, _settings.Blend, glm::distance(view.Position, origin));
    for (int i = 0; i < _count; ++i) {
        const Particle& particle = _particles[static_cast<size_t>(i)];
        const float t = particle.Age / particle.Lifetime;
        const float size = particle.Size * (_settings.SizeOverLifeStart +
                                            (_settings.SizeOverLifeEnd - _settings.SizeOverLifeStart) * t);
        const glm::vec4 color =
            _settings.StartColor *
            (_settings.ColorOverLifeStart + (_settings.ColorOverLifeEnd - _settings.ColorOverLifeStart) * t);
        glm::vec3 center = particle.Position;
        if (!_settings.WorldSpace && transform) {
            // Scale was applied at birth; the object's turn and place apply now.
            center = transform->Position() + transform->Rotation() * center;
        }
        const float half = size * 0.5f;
        glm::vec3 right;
        glm::vec3 up;
        switch (_settings.RenderMode) {
            case ParticleRenderMode::Horizontal:
                right = {half, 0.0f, 0.0f};
                up = {0.0f, 0.0f, half};
                break;
            case ParticleRenderMode::Stretched: {
                const float speed = glm::length(particle.Velocity);
                // A particle almost at rest has no usable direction, so the camera's up stands in
                // and avoids a division by zero.
                const glm::vec3 along = speed > 1e-4f ? particle.Velocity / speed : view.Up;
                glm::vec3 side = glm::cross(along, view.Forward);
                const float sideLength = glm::length(side);
                // Motion straight along the view makes the cross product vanish; the camera's
                // right keeps the quad from collapsing.
                side = sideLength > 1e-4f ? side / sideLength : view.Right;
                right = side * half;
                // Half the length: size 0.2 at speed 10 with factor 0.08 gives 0.1 + 0.8 = 0.9
                // each way from the centre.
                up = along * (half + speed * _settings.StretchFactor);
                break;
            }
            case ParticleRenderMode::Billboard:
            default: {
                const float c = std::cos(particle.Rotation);
                const float s = std::sin(particle.Rotation);
                right = (view.Right * c + view.Up * s) * half;
                up = (view.Up * c - view.Right * s) * half;
                break;
            }
        }
        batch.AddQuad(center - right - up, center + right - up, center + right + up, center - right + up, color);
    }
}

} // namespace maskfire
