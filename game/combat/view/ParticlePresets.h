#pragma once

#include "platform/effects/ParticleSystem.h"

#include <glm/vec4.hpp>

namespace maskfire {

// What tells one burst of particles from another: how many come at once, how long they live,
// how fast and big they are, and their colour at birth and at death.
struct BurstLook {
    int Count = 1;
    MinMax Lifetime;
    MinMax Speed;
    MinMax Size;
    glm::vec4 Start{1.0f};
    glm::vec4 End{1.0f, 1.0f, 1.0f, 0.0f};
};

// Everything at once, soft dots out of `shape` (blood, fire, healing); the buffer holds exactly
// one burst.
ParticleSettings Burst(const BurstLook& look, float duration, EmitterShape shape);
// A burst of streaks stretched along their flight and falling by `gravity` (sparks, debris,
// muzzle flashes).
ParticleSettings Streaks(const BurstLook& look, float duration, EmitterShape shape, float gravity);
// Flat rings lying on the ground, drawn from the ring texture, each growing from 1 to `grow`
// times `size` over `lifetime` (range rings, blast waves, glows).
ParticleSettings GroundRings(glm::vec4 colour, float size, float lifetime, float grow, int maxRings);

} // namespace maskfire
