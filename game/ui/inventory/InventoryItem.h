#pragma once

#include "framework/ui/BaseUIBehaviour.h"

#include <memory>

namespace maskfire {

class BaseButton;
class GameObject;
class ItemData;
class UiImage;
class UiText;

// One entry of the inventory: a loadout slot, a listed item or the action panel's read-only copy.
// It shows the item's icon, name, level and damage, or its empty look.
class InventoryItem : public BaseUIBehaviour {
public:
    // Scene data.
    struct Parts {
        UiText* Name = nullptr;
        UiText* Level = nullptr;
        UiText* ParamText = nullptr;
        UiImage* Icon = nullptr;
        GameObject* ActiveContainer = nullptr; // shown while the entry holds an item
        GameObject* EmptyContainer = nullptr;  // shown while it is empty
        BaseButton* Button = nullptr;
        float NameSize = 0.0f; // the name's text size; a longer name is shrunk below it
    };

    InventoryItem() = default;
    InventoryItem(const InventoryItem& other) : BaseUIBehaviour(other), _parts(other._parts) {}
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    void SetParts(const Parts& parts) { _parts = parts; }
    const Parts& GetParts() const { return _parts; }

    // No item shows the empty look. Unless read-only, a tap opens the action panel for it.
    void Show(const std::shared_ptr<ItemData>& item, bool readOnly);
    void ShowEmpty();

    const std::shared_ptr<ItemData>& Item() const { return _item; }

private:
    Parts _parts;
    std::shared_ptr<ItemData> _item;
};

} // namespace maskfire
