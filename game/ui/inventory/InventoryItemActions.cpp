/*
 * Runs the panel that puts a weapon into the loadout or takes it out. Init wires the buttons and
 * finds the game and the window; Show then sets the item and decides whether the action is
 * allowed, and SetPosition or MoveBy places the card. A press changes the game's loadout first,
 * then the window, and closes the panel. Show's verdict is stored in the button itself, where
 * OnPressedAction reads it again.
 */
#include "game/ui/inventory/InventoryItemActions.h"

#include "framework/model/Models.h"
#include "framework/tools/EngineExtensionMethods.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/GameUI.h"
#include "game/model/items/ItemData.h"
#include "game/session/GameModel.h"
#include "game/ui/inventory/InventoryItem.h"
#include "game/ui/inventory/InventoryWindow.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"

#include <glm/common.hpp>

namespace maskfire {

void InventoryItemActions::RemapReferences(const ReferenceRemap& remap) {
    BaseUIBehaviour::RemapReferences(remap);
    remap(_parts.ReadOnlyItem);
    remap(_parts.Container);
    remap(_parts.InfoButton);
    remap(_parts.ActionButton);
    remap(_parts.FrameButton);
    remap(_parts.ItemButton);
    remap(_parts.CardBack);
}

void InventoryItemActions::Init() {
    if (_parts.InfoButton) {
        _parts.InfoButton->SetCallback({});
    }
    if (_parts.ActionButton) {
        _parts.ActionButton->SetCallback([this] { OnPressedAction(); });
    }
    for (BaseButton* button : {_parts.FrameButton, _parts.ItemButton}) {
        if (button) {
            button->SetCallback([this] { Hide(); });
        }
    }
    _game = Models::Get<GameModel>();
    // The panel sits inside its window, which is being set up right now.
    _inventory = Owner()->GetScriptInParent<InventoryWindow>();
    // Falls back to the registered window when the panel has no such parent. If both fail, Show
    // keeps the action greyed out.
    if (!_inventory) {
        _inventory = GameUI::Get<InventoryWindow>();
    }
}

void InventoryItemActions::Show(const std::shared_ptr<ItemData>& item) {
    _item = item;
    if (_parts.ReadOnlyItem) {
        _parts.ReadOnlyItem->Show(item, true);
    }
    if (_parts.ActionButton) {
        const bool chosen = item && _game && _game->ChosenWeapon(*item);
        _parts.ActionButton->SetText(chosen ? TAKE_OFF : TAKE_ON);
        bool allowed = item != nullptr && _inventory != nullptr;
        if (allowed && _inventory->IsLast(*item)) {
            allowed = false; // the loadout never goes empty
        }
        // A full loadout blocks adding only; a weapon already chosen can still be taken off, since
        // that needs no room.
        if (allowed && !chosen && !_inventory->HasPlace()) {
            allowed = false;
        }
        _parts.ActionButton->SetInteractable(allowed);
        _parts.ActionButton->SetSpriteColor(allowed ? _parts.ActionColor : _parts.GreyedColor);
        _parts.ActionButton->SetTextColor(allowed ? _parts.ActionTextColor : _parts.GreyedTextColor);
    }
    EngineExtensionMethods::SetActive(*Owner(), true);
}

void InventoryItemActions::Hide() {
    EngineExtensionMethods::SetActive(*Owner(), false);
}

bool InventoryItemActions::IsShown() const {
    return Owner()->ActiveSelf();
}

// Takes screen coordinates, while MoveBy adds to the anchored position. Both end in KeepInside, so
// the card may land elsewhere than asked.
void InventoryItemActions::SetPosition(glm::vec2 screenPoint) {
    if (RectTransform* card = _parts.Container ? _parts.Container->GetScript<RectTransform>() : nullptr) {
        card->SetScreenPosition(screenPoint);
        KeepInside();
    }
}

void InventoryItemActions::MoveBy(glm::vec2 offset) {
    if (RectTransform* card = _parts.Container ? _parts.Container->GetScript<RectTransform>() : nullptr) {
        card->SetAnchoredPosition(card->AnchoredPosition() + offset);
        KeepInside();
    }
}

// Compares the screen bounds of the card's back with those of the whole panel and moves the
// container by the overlap. A back reaching x = 1100 in an area that ends at 1080 gives a shift of
// -20; one starting at -30 in an area from 0 gives +30.
void InventoryItemActions::KeepInside() {
    RectTransform* card = _parts.Container ? _parts.Container->GetScript<RectTransform>() : nullptr;
    const RectTransform* back = _parts.CardBack ? _parts.CardBack->GetScript<RectTransform>() : nullptr;
    const RectTransform* area = Owner()->GetScript<RectTransform>();
    if (!card || !back || !area) {
        return;
    }
    // An entry at the bottom or the side of the list would push the action off the window.
    glm::vec2 backMin(1e9f), backMax(-1e9f), areaMin(1e9f), areaMax(-1e9f);
    for (const glm::vec2 corner : back->Geometry().ScreenCorners()) {
        backMin = glm::min(backMin, corner);
        backMax = glm::max(backMax, corner);
    }
    for (const glm::vec2 corner : area->Geometry().ScreenCorners()) {
        areaMin = glm::min(areaMin, corner);
        areaMax = glm::max(areaMax, corner);
    }
    glm::vec2 shift(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        // The lower edge is tested first, so a card larger than the area is lined up with its
        // minimum side and may still stick out at the other.
        if (backMin[axis] < areaMin[axis]) {
            shift[axis] = areaMin[axis] - backMin[axis];
        } else if (backMax[axis] > areaMax[axis]) {
            shift[axis] = areaMax[axis] - backMax[axis];
        }
    }
    if (shift != glm::vec2(0.0f)) {
        card->SetScreenPosition(card->ScreenPosition() + shift);
    }
}

void InventoryItemActions::OnPressedAction() {
    // The greyed-out button ignores presses; this guards a direct call all the same.
    if (!_item || !_game || !_inventory || (_parts.ActionButton && !_parts.ActionButton->Interactable())) {
        return;
    }
    // A copy of the pointer, so the item lives through both calls even if the window's update
    // shows something else here.
    const std::shared_ptr<ItemData> item = _item;
    // Read from the game at the moment of the press, not from the button's label, so the loadout
    // decides the direction. Game and window get the same change in each branch; doing one alone
    // would leave the list out of step with the loadout.
    if (_game->ChosenWeapon(*item)) {
        _game->RemoveWeapon(item);
        _inventory->RemoveWeapon(item);
    } else {
        _game->ChooseWeapon(item);
        _inventory->AddWeapon(item);
    }
    Hide();
}

} // namespace maskfire
