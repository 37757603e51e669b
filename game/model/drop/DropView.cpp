/*
 * Turns a touch by the player's body into execution of the drop's model, and plays the shake when
 * a Value drop lands. What the drop gives is plain scene data that travels with a copy. The
 * animation pointer is copied too, so it still names the source's player until RemapReferences
 * redirects it.
 */
#include "game/model/drop/DropView.h"

#include "game/combat/PhysicsLayers.h"
#include "game/combat/unit/UnitModel.h"
#include "game/combat/view/UnitView.h"
#include "game/model/drop/DropModel.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace maskfire {

DropView::DropView(const DropView& other)
    : ViewWithModel<DropModel>(other),
      _pickable(other._pickable),
      _class(other._class),
      _maskType(other._maskType),
      _itemType(other._itemType),
      _animation(other._animation) {}

void DropView::RemapReferences(const ReferenceRemap& remap) {
    ViewWithModel<DropModel>::RemapReferences(remap);
    remap(_animation);
}

void DropView::Setup(ItemClass itemClass, maskfire::ItemType itemType, maskfire::MaskType maskType) {
    _class = itemClass;
    _itemType = itemType;
    _maskType = maskType;
}

void DropView::OnLie() {
    if (_class == ItemClass::Value && _animation) {
        _animation->Play(SHAKE_CLIP);
    }
}

// The layer is checked first; the unit found above the collider must then be a living Player, so a
// dead player's body picks nothing up.
void DropView::OnTriggerEnter(const Collider& other) {
    DropModel* model = Model();
    const GameObject* object = other.Owner();
    if (!model || !object || object->Layer() != PhysicsLayers::PLAYER_BODY) {
        return;
    }
    const UnitView* unitView = object->GetScriptInParent<UnitView>();
    const UnitModel* unit = unitView ? unitView->Model() : nullptr;
    if (!unit || unit->Type() != UnitType::Player || unit->IsDead()) {
        return;
    }
    model->Execute();
}

} // namespace maskfire
