/*
 * Plays the flash that belongs to a weapon type: Muzzle searches its presets in the order they
 * were added, and the match starts its effects.
 */
#include "game/combat/view/Muzzle.h"

#include "platform/effects/ParticleSystem.h"
#include "platform/scene/Scene.h"

namespace maskfire {

void MuzzlePreset::Play() const {
    for (ParticleSystem* effect : Effects) {
        if (effect) {
            effect->Play();
        }
    }
}

void Muzzle::Play(ItemType type) const {
    for (const MuzzlePreset& preset : _muzzles) {
        if (preset.Type == type) {
            preset.Play();
            // A second preset of the same type is never reached.
            return;
        }
    }
}

void Muzzle::RemapReferences(const ReferenceRemap& remap) {
    for (MuzzlePreset& preset : _muzzles) {
        for (ParticleSystem*& effect : preset.Effects) {
            remap(effect);
        }
    }
}

} // namespace maskfire
