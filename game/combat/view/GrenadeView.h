#pragma once

#include "framework/model/ViewWithModel.h"
#include "game/model/balance/GameSoundType.h"
#include "game/model/items/ItemType.h"
#include "platform/physics/ITriggerListener.h"

#include <memory>
#include <vector>

namespace maskfire {

class GrenadeModel;
class MeshRenderer;
class ParticleSystem;

// The pooled grenade: its mesh (the Body that spins in flight), the burst and the blast's trigger.
class GrenadeView final : public ViewWithModel<GrenadeModel>, public ITriggerListener {
public:
    GrenadeView() = default;
    GrenadeView(const GrenadeView& other);

    maskfire::ItemType ItemType() const { return _itemType; }
    Transform* Body() const;
    ParticleSystem* ExplosionEffect() const { return _explosion; }

    // Hides the mesh, bursts and plays the weapon's sound.
    void PlayExplosion(GameSoundType soundType);
    // Back to how the template looks: mesh shown, burst at scale 1, no model.
    void Clear() override;
    void OnTriggerEnter(const Collider& other) override;

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

private:
    friend struct GrenadeViewSetup;

    maskfire::ItemType _itemType = maskfire::ItemType::FragGrenade;
    ParticleSystem* _explosion = nullptr;
    std::vector<ParticleSystem*> _explosionParts; // played with the burst (shock wave, debris)
    MeshRenderer* _body = nullptr;
};

struct GrenadeViewSetup {
    static void Wire(GrenadeView& view, ItemType type, ParticleSystem* explosion, MeshRenderer* body,
                     std::vector<ParticleSystem*> explosionParts = {});
};

} // namespace maskfire
