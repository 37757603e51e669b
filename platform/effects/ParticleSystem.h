#pragma once

#include "platform/render/EffectRenderer.h"
#include "platform/render/EffectTextures.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace maskfire {

class Transform;

struct MinMax {
    float Min = 1.0f;
    float Max = 1.0f;
};

struct ParticleBurst {
    float Time = 0.0f; // seconds after Play
    int Count = 0;
};

enum class EmitterShape : int32_t { Point = 0, Sphere = 1, Hemisphere = 2, Cone = 3, Circle = 4 };
// Billboard faces the camera; Horizontal lies flat on the ground (rings); Stretched follows the
// velocity (sparks, muzzle streaks).
enum class ParticleRenderMode : int32_t { Billboard = 0, Horizontal = 1, Stretched = 2 };
// How the object's scale reaches the particles. Hierarchy: size, speed and shape scale with the
// object's world scale; Local: the same with the object's own scale only (parents ignored);
// Shape: only the emitter shape scales.
enum class ParticleScalingMode : int32_t { Hierarchy = 0, Local = 1, Shape = 2 };

struct ParticleSettings {
    float Duration = 1.0f;
    bool Looping = false;
    bool PlayOnEnable = false;
    MinMax Lifetime{0.4f, 0.8f};
    MinMax Speed{1.0f, 2.0f};
    MinMax Size{0.2f, 0.4f};
    MinMax Rotation{0.0f, 360.0f}; // degrees, billboards only
    glm::vec4 StartColor{1.0f};
    // Over each particle's life: size multiplier and colour (times StartColor), start to end.
    float SizeOverLifeStart = 1.0f;
    float SizeOverLifeEnd = 1.0f;
    glm::vec4 ColorOverLifeStart{1.0f};
    glm::vec4 ColorOverLifeEnd{1.0f, 1.0f, 1.0f, 0.0f};
    float EmissionRate = 0.0f; // particles per second while playing
    std::array<ParticleBurst, 4> Bursts{};
    EmitterShape Shape = EmitterShape::Sphere;
    float ShapeRadius = 0.0f;
    float ConeAngle = 25.0f; // degrees around the object's forward
    glm::vec3 Gravity{0.0f};
    float Drag = 0.0f;           // fraction of speed lost per second
    float StretchFactor = 0.08f; // length per unit of speed, Stretched mode
    ParticleRenderMode RenderMode = ParticleRenderMode::Billboard;
    BlendMode Blend = BlendMode::Additive;
    const Texture2D* Texture = &EffectTextures::SoftDot();
    bool WorldSpace = true; // false: particles move with the object
    ParticleScalingMode ScalingMode = ParticleScalingMode::Hierarchy;
    int MaxParticles = 64;
    uint32_t Seed = 1;
};

// A particle system: plays for Duration (or loops), emits at a rate and in bursts, and moves,
// grows and fades its particles over their life. The object's scale is taken when a particle is
// born: shape and speed per axis, size by the largest axis (a ring on an object of scale
// (8, 1, 8) is eight times as wide). Particles live in a buffer sized once from
// MaxParticles, so playing never allocates. Simulated on game time.
class ParticleSystem : public EffectRenderer {
public:
    ParticleSystem();
    explicit ParticleSystem(const ParticleSettings& settings);
    ParticleSystem(const ParticleSystem& other);
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    const ParticleSettings& Settings() const { return _settings; }
    // Replaces the settings and clears the particles (the buffer is resized here, not later).
    void SetSettings(const ParticleSettings& settings);

    void Play();
    // Ends emission; live particles finish their life unless `clear`.
    void Stop(bool clear = false);
    void Clear() { _count = 0; }
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    bool IsPlaying() const { return _playing; }
    // Playing, or particles still alive.
    bool IsAlive() const { return _playing || _count > 0; }
    int ParticleCount() const { return _count; }
    float PlaybackTime() const { return _time; }

    // Advances by `deltaTime` seconds; the engine calls it every frame.
    void Simulate(float deltaTime);
    void AppendGeometry(const RenderView& view, EffectBatch& batch) const override;

protected:
    void OnEnable() override;
    void Update(float deltaTime) override { Simulate(deltaTime); }

private:
    struct Particle {
        glm::vec3 Position{0.0f};
        glm::vec3 Velocity{0.0f};
        float Age = 0.0f;
        float Lifetime = 1.0f;
        float Size = 1.0f;
        float Rotation = 0.0f;
    };
    float Random01();
    float Range(MinMax range) { return range.Min + (range.Max - range.Min) * Random01(); }
    void Spawn();
    glm::vec3 ShapeScale(const Transform& transform) const;

    ParticleSettings _settings;
    std::vector<Particle> _particles; // MaxParticles entries; the first _count are alive
    int _count = 0;
    float _time = 0.0f;
    float _emitDebt = 0.0f;
    uint32_t _burstsDone = 0; // bit per burst fired in this cycle
    uint32_t _random = 1;
    bool _playing = false;
};

} // namespace maskfire
