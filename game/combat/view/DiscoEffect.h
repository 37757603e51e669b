/*
 * Declares a script that holds pointers to the particle systems it will start, given at
 * construction or copied from another instance.
 */
#pragma once

#include "framework/model/BaseBehaviour.h"

#include <memory>
#include <vector>

namespace maskfire {

class ParticleSystem;

// Decoration of a map: its particle systems play from the start.
class DiscoEffect final : public BaseBehaviour {
public:
    DiscoEffect();
    explicit DiscoEffect(std::vector<ParticleSystem*> particleSystems);
    // Copies the pointers as they are; RemapReferences is what can swap them for other systems.
    DiscoEffect(const DiscoEffect& other) = default;

    const std::vector<ParticleSystem*>& ParticleSystems() const { return _particleSystems; }

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

protected:
    void Start() override;

private:
    std::vector<ParticleSystem*> _particleSystems;
};

} // namespace maskfire
