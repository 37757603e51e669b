/*
 * Shows one grenade and carries its trigger contacts to the model. A view is wired once, then
 * copied; RemapReferences turns the copied pointers towards the copy's own objects. PlayExplosion
 * hides the mesh and starts the effects, and Clear undoes both, so it has to run before the same
 * view is thrown again.
 */
#include "game/combat/view/GrenadeView.h"

#include "game/combat/view/GrenadeModel.h"
#include "game/session/GameSounds.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

namespace maskfire {

// Copies the pointers as they are: until RemapReferences runs, they still name the source's
// objects.
GrenadeView::GrenadeView(const GrenadeView& other)
    : ViewWithModel<GrenadeModel>(other),
      _itemType(other._itemType),
      _explosion(other._explosion),
      _explosionParts(other._explosionParts),
      _body(other._body) {}

void GrenadeView::RemapReferences(const ReferenceRemap& remap) {
    remap(_explosion);
    // Taken by reference, so the remap rewrites the stored pointer and not a loop copy.
    for (ParticleSystem*& part : _explosionParts) {
        remap(part);
    }
    remap(_body);
}

Transform* GrenadeView::Body() const {
    return _body ? _body->GetTransform() : nullptr;
}

void GrenadeView::PlayExplosion(GameSoundType soundType) {
    if (GameSounds* sounds = GameSounds::Instance()) {
        sounds->PlaySound(soundType);
    }
    if (_body) {
        // Only the mesh's object is switched off, so the burst must not sit on or below it.
        _body->Owner()->SetActive(false);
    }
    if (_explosion) {
        _explosion->Play();
    }
    for (ParticleSystem* part : _explosionParts) {
        part->Play();
    }
}

void GrenadeView::Clear() {
    if (_body) {
        _body->Owner()->SetActive(true);
    }
    if (_explosion) {
        // ExplosionEffect() hands the burst out, so its scale may have changed since the last use.
        // The parts are only stopped; their scale is left alone.
        _explosion->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        _explosion->Stop(true);
    }
    for (ParticleSystem* part : _explosionParts) {
        part->Stop(true);
    }
    ViewWithModel<GrenadeModel>::Clear();
}

void GrenadeView::OnTriggerEnter(const Collider& other) {
    // Contacts that come while no model is set are dropped.
    if (GrenadeModel* model = Model()) {
        model->OnTriggerEnter(other);
    }
}

void GrenadeViewSetup::Wire(GrenadeView& view, ItemType type, ParticleSystem* explosion, MeshRenderer* body,
                            std::vector<ParticleSystem*> explosionParts) {
    view._itemType = type;
    view._explosionParts = std::move(explosionParts);
    view._explosion = explosion;
    view._body = body;
}

} // namespace maskfire
