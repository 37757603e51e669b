#pragma once

#include "framework/model/ViewWithModel.h"
#include "game/model/balance/MaskType.h"
#include "game/model/items/ItemClass.h"
#include "game/model/items/ItemType.h"
#include "platform/physics/ITriggerListener.h"

#include <memory>

namespace maskfire {

class AnimationPlayer;
class DropModel;

// The scene object of a drop: what it gives (class, item type, mask) and its trigger volume,
// which hands the drop to the living player's body on touch.
class DropView : public ViewWithModel<DropModel>, public ITriggerListener {
public:
    static constexpr std::string_view SHAKE_CLIP = "Shake";

    DropView() = default;
    DropView(const DropView& other);
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    // Scene data.
    void Setup(ItemClass itemClass, maskfire::ItemType itemType,
               maskfire::MaskType maskType = maskfire::MaskType::None);
    void SetPickable(bool pickable) { _pickable = pickable; }
    void SetAnimation(AnimationPlayer* animation) { _animation = animation; }

    ItemClass Class() const { return _class; }
    maskfire::ItemType ItemType() const { return _itemType; }
    maskfire::MaskType MaskType() const { return _maskType; }
    bool Pickable() const { return _pickable; }
    AnimationPlayer* Animation() const { return _animation; }

    void OnJump() {}
    // A landed money pack shakes.
    void OnLie();

    void OnTriggerEnter(const Collider& other) override;

private:
    bool _pickable = true;
    ItemClass _class = ItemClass::None;
    maskfire::MaskType _maskType = maskfire::MaskType::None;
    maskfire::ItemType _itemType = maskfire::ItemType::Gun;
    AnimationPlayer* _animation = nullptr;
};

} // namespace maskfire
