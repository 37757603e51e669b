/*
 * Fills one inventory entry from an item or switches it to its empty look. Show handles both
 * cases, passing null on to ShowEmpty, and exactly one of the two containers is left active. A tap
 * sends the entry itself to the inventory window, which reads the item back from it.
 */
#include "game/ui/inventory/InventoryItem.h"

#include "framework/localization/Localization.h"
#include "framework/tools/EngineExtensionMethods.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/GameUI.h"
#include "game/model/items/ItemData.h"
#include "game/session/GameResourcesTools.h"
#include "game/ui/inventory/InventoryWindow.h"
#include "game/ui/widgets/TextFit.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace maskfire {
namespace {

void SetShown(GameObject* object, bool shown) {
    if (object) {
        EngineExtensionMethods::SetActive(*object, shown);
    }
}

} // namespace

void InventoryItem::RemapReferences(const ReferenceRemap& remap) {
    BaseUIBehaviour::RemapReferences(remap);
    remap(_parts.Name);
    remap(_parts.Level);
    remap(_parts.ParamText);
    remap(_parts.Icon);
    remap(_parts.ActiveContainer);
    remap(_parts.EmptyContainer);
    remap(_parts.Button);
}

void InventoryItem::Show(const std::shared_ptr<ItemData>& item, bool readOnly) {
    if (!item) {
        ShowEmpty();
        return;
    }
    if (_parts.Icon) {
        _parts.Icon->Sprite = GameResourcesTools::GetSprite(item->Type());
    }
    // The callback is set anew on each call because an entry may change between read-only and
    // tappable; a leftover one would still open the panel.
    if (_parts.Button) {
        if (readOnly) {
            _parts.Button->SetCallback({});
        } else {
            // The window is looked up at the tap, not when the entry is filled, so a missing
            // window just makes the tap do nothing.
            _parts.Button->SetCallback([this] {
                if (InventoryWindow* window = GameUI::Get<InventoryWindow>()) {
                    window->ShowItemActions(*this);
                }
            });
        }
        _parts.Button->SetInteractable(!readOnly);
    }
    _item = item;
    if (_parts.Name) {
        SetFittedText(*_parts.Name, Localization::Localized(item->Type()), _parts.NameSize);
    }
    if (_parts.Level) {
        _parts.Level->SetValue(Localization::Localized("lvl", item->Level()));
    }
    if (_parts.ParamText) {
        _parts.ParamText->SetValue(
            Localization::Localized("dmg", static_cast<int64_t>(item->ParamValue(GameParamType::Dmg))));
    }
    SetShown(_parts.ActiveContainer, true);
    SetShown(_parts.EmptyContainer, false);
}

// Also drops the entry's share of the item and its callback, so a reused entry cannot act on what
// it held before.
void InventoryItem::ShowEmpty() {
    _item.reset();
    if (_parts.Button) {
        _parts.Button->SetCallback({});
        _parts.Button->SetInteractable(false);
    }
    SetShown(_parts.ActiveContainer, false);
    SetShown(_parts.EmptyContainer, true);
}

} // namespace maskfire
