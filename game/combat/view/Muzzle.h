#pragma once

#include "framework/model/BaseBehaviour.h"
#include "game/model/items/ItemType.h"

#include <memory>
#include <vector>

namespace maskfire {

class ParticleSystem;
class ReferenceRemap;

// The flash of one weapon type.
struct MuzzlePreset {
    ItemType Type = ItemType::Gun;
    std::vector<ParticleSystem*> Effects;

    void Play() const;
};

// Muzzle flashes at the end of a held weapon, one preset per weapon type.
class Muzzle final : public BaseBehaviour {
public:
    Muzzle() = default;
    Muzzle(const Muzzle& other) = default;

    // The first preset of that type flashes; a type without one shows nothing.
    void Play(ItemType type) const;

    void AddPreset(MuzzlePreset preset) { _muzzles.push_back(std::move(preset)); }
    const std::vector<MuzzlePreset>& Presets() const { return _muzzles; }

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

private:
    std::vector<MuzzlePreset> _muzzles;
};

} // namespace maskfire
