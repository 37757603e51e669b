/*
 * Plays and stops one particle system, optionally placing it first in the world or on the
 * interface. Without a particle system, playing and hiding do nothing.
 */
#include "game/combat/view/BaseGameEffect.h"

#include "platform/effects/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"

namespace maskfire {

void BaseGameEffect::Play() {
    if (_vfx) {
        _vfx->Play();
    }
}

void BaseGameEffect::Play(glm::vec3 position) {
    if (!_vfx) {
        return;
    }
    _vfx->GetTransform()->SetPosition(position);
    _vfx->Play();
}

void BaseGameEffect::Play(glm::vec2 anchoredPosition) {
    if (!_vfx) {
        return;
    }
    // An effect without a RectTransform is not moved but still plays.
    if (auto* rect = _vfx->Owner()->GetScript<RectTransform>()) {
        rect->SetAnchoredPosition(anchoredPosition);
    }
    _vfx->Play();
}

void BaseGameEffect::UpdateMe(float deltaTime) {
    BaseBehaviour::UpdateMe(deltaTime);
}

void BaseGameEffect::Hide() {
    if (_vfx) {
        _vfx->Stop();
    }
}

void BaseGameEffect::SetOwner(Transform* transform, BaseModel* model) {
    OwnerTransform = transform;
    OwnerModel = model;
}

// A clone starts with the original's pointers; this redirects the scene ones, while OwnerModel
// stays as copied.
void BaseGameEffect::RemapReferences(const ReferenceRemap& remap) {
    remap(_vfx);
    remap(OwnerTransform);
}

} // namespace maskfire
