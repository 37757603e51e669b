/*
 * Plays a fixed list of particle systems when the script starts, and hands each pointer in it to
 * the remap so that a clone can be redirected to its own systems.
 */
#include "game/combat/view/DiscoEffect.h"

#include "platform/effects/ParticleSystem.h"
#include "platform/scene/Scene.h"

namespace maskfire {

DiscoEffect::DiscoEffect() {
    ReceiveEngineUpdates();
}

DiscoEffect::DiscoEffect(std::vector<ParticleSystem*> particleSystems) : _particleSystems(std::move(particleSystems)) {
    ReceiveEngineUpdates();
}

void DiscoEffect::Start() {
    for (ParticleSystem* system : _particleSystems) {
        // A slot may be null and is then skipped.
        if (system) {
            system->Play();
        }
    }
}

void DiscoEffect::RemapReferences(const ReferenceRemap& remap) {
    for (ParticleSystem*& system : _particleSystems) {
        remap(system);
    }
}

} // namespace maskfire
