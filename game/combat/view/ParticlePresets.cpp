/*
 * Fills ParticleSettings for the game's common effects. Streaks starts from Burst and changes only
 * look and gravity, so a change to Burst reaches both; GroundRings is built separately. Fields not
 * set here keep the defaults of ParticleSettings.
 */
#include "game/combat/view/ParticlePresets.h"

#include "platform/render/EffectTextures.h"

namespace maskfire {

ParticleSettings Burst(const BurstLook& look, float duration, EmitterShape shape) {
    ParticleSettings burst;
    burst.Duration = duration;
    burst.Lifetime = look.Lifetime;
    burst.Speed = look.Speed;
    burst.Size = look.Size;
    burst.StartColor = look.Start;
    burst.ColorOverLifeEnd = look.End;
    // The whole count leaves at time 0; `duration` does not spread it out.
    burst.Bursts[0] = {0.0f, look.Count};
    burst.Shape = shape;
    burst.MaxParticles = look.Count;
    return burst;
}

ParticleSettings Streaks(const BurstLook& look, float duration, EmitterShape shape, float gravity) {
    ParticleSettings streaks = Burst(look, duration, shape);
    streaks.RenderMode = ParticleRenderMode::Stretched;
    streaks.Texture = &EffectTextures::Streak();
    // `gravity` is given as a positive pull: 9 becomes {0, -9, 0}.
    streaks.Gravity = {0.0f, -gravity, 0.0f};
    return streaks;
}

ParticleSettings GroundRings(glm::vec4 colour, float size, float lifetime, float grow, int maxRings) {
    ParticleSettings rings;
    rings.Duration = lifetime;
    // Equal ends of each range make all rings alike, and zero speed keeps them where they are
    // emitted.
    rings.Lifetime = {lifetime, lifetime};
    rings.Speed = {0.0f, 0.0f};
    rings.Size = {size, size};
    rings.SizeOverLifeStart = 1.0f;
    // A factor on `size`: size 2 with grow 3 ends at 6.
    rings.SizeOverLifeEnd = grow;
    rings.Rotation = {0.0f, 0.0f};
    rings.StartColor = colour;
    rings.Shape = EmitterShape::Point;
    rings.RenderMode = ParticleRenderMode::Horizontal;
    rings.Texture = &EffectTextures::Ring();
    rings.MaxParticles = maxRings;
    return rings;
}

} // namespace maskfire
