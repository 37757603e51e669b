/*
 * Binds one weapon to a slot's widgets and keeps them in step with its ammunition. Init looks up
 * the game and the window and wires the button; Show then swaps the item and its ammunition
 * subscription, and Redraw turns the count into text and a bar. SetReload borrows the same bar for
 * a timed fill and hands it back through Redraw. A tap travels from the button to the player, then
 * to the window's redraw, and last to the slot's own event.
 */
#include "game/ui/hud/MainGameItem.h"

#include "framework/model/Models.h"
#include "framework/tools/EngineExtensionMethods.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/GameUI.h"
#include "game/combat/unit/UnitModel.h"
#include "game/model/items/ItemData.h"
#include "game/session/GameModel.h"
#include "game/session/GameResourcesTools.h"
#include "game/ui/hud/MainGameWindow.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

#include <fmt/format.h>

#include <iterator>

namespace maskfire {

// The tween and the ammunition event both hold this slot's address, and the shared item can
// outlive the slot, so both ties are cut here.
MainGameItem::~MainGameItem() {
    _reloadTween.Kill();
    Unsubscribe();
}

void MainGameItem::RemapReferences(const ReferenceRemap& remap) {
    BaseUIBehaviour::RemapReferences(remap);
    remap(_parts.Icon);
    remap(_parts.Amount);
    remap(_parts.Slider);
    remap(_parts.Button);
    remap(_parts.Image);
}

void MainGameItem::Init() {
    _game = Models::Get<GameModel>();
    _mainGame = GameUI::Get<MainGameWindow>();
    if (_parts.Button) {
        _parts.Button->SetCallback([this] { OnPressedButton(); });
    }
}

void MainGameItem::Show(std::shared_ptr<ItemData> item) {
    _reloadTween.Kill();
    _reloadTween = {};
    // A slot shown again must not keep listening to the item it showed before.
    Unsubscribe();
    if (!item) {
        if (_parts.Icon) {
            EngineExtensionMethods::Deactivate(*_parts.Icon->Owner());
        }
        if (_parts.Slider) {
            EngineExtensionMethods::Deactivate(*_parts.Slider->Owner());
        }
        if (_parts.Amount) {
            _parts.Amount->SetValue("");
        }
        _itemData.reset();
        return;
    }
    if (_parts.Icon) {
        _parts.Icon->Sprite = GameResourcesTools::GetSprite(item->Type());
        EngineExtensionMethods::Activate(*_parts.Icon->Owner());
    }
    if (_parts.Slider) {
        EngineExtensionMethods::Activate(*_parts.Slider->Owner());
    }
    _itemData = std::move(item);
    if (GameParam* ammo = _itemData->GetParam(GameParamType::Ammunition, false)) {
        ammo->UpdatedEvent.Subscribe<&MainGameItem::Redraw>(this);
        _ammoSubscribed = true;
    }
    // The event reports later changes, so the current count has to be drawn once by hand.
    Redraw();
}

// Has to run while _itemData still holds the old item, because the parameter is reached through
// it. The flag turns a repeated call into a no-op.
void MainGameItem::Unsubscribe() {
    if (_ammoSubscribed && _itemData) {
        if (GameParam* ammo = _itemData->GetParam(GameParamType::Ammunition, false)) {
            ammo->UpdatedEvent.Unsubscribe<&MainGameItem::Redraw>(this);
        }
    }
    _ammoSubscribed = false;
}

void MainGameItem::Redraw() {
    if (!_itemData) {
        return;
    }
    const GameParam* ammo = _itemData->GetParam(GameParamType::Ammunition, false);
    if (!ammo) {
        if (_parts.Amount) {
            _parts.Amount->SetValue("");
        }
        if (_parts.Slider) {
            _parts.Slider->SetValue(0.0f);
        }
        return;
    }
    if (_parts.Amount) {
        char buffer[16];
        const auto end = fmt::format_to_n(buffer, std::size(buffer), "{}", ammo->Value()).out;
        _parts.Amount->SetValue(std::string_view(buffer, static_cast<size_t>(end - buffer)));
    }
    if (_parts.Slider) {
        const GameParam* maxAmmo = _itemData->GetParam(GameParamType::MaxAmmunition, false);
        const int32_t whole = static_cast<int32_t>(ammo->Value());
        const int32_t max = maxAmmo ? static_cast<int32_t>(maxAmmo->Value()) : 0;
        // The cast to float comes before the division, so 15 of 60 gives 0.25 and not 0. A missing
        // or zero maximum leaves the bar empty.
        _parts.Slider->SetValue(max != 0 ? static_cast<float>(whole) / static_cast<float>(max) : 0.0f);
    }
}

// The fill is linear over the item's configured time: with 2 seconds the bar stands at 0.5 after
// one. Completion just drops the handle, so it takes SetReload(false) or another redraw to bring
// the ammunition back.
void MainGameItem::SetReload(bool value) {
    if (!value) {
        _reloadTween.Kill();
        _reloadTween = {};
        Redraw();
        return;
    }
    if (!_parts.Slider || !_itemData) {
        return;
    }
    const ItemConfig* config = _itemData->Config();
    const float duration = config ? config->ReloadAnimationDuration : 0.0f;
    UiSlider* slider = _parts.Slider;
    _reloadTween.Kill();
    _reloadTween = TweenService::Instance()
                       .Float(
                           0.0f, 1.0f, duration, [slider](float fill) { slider->SetValue(fill); }, this)
                       .SetEase(Ease::Linear)
                       .OnComplete([this] { _reloadTween = {}; });
}

void MainGameItem::SetColor(bool equiped) {
    if (_parts.Image) {
        _parts.Image->Color = equiped ? _parts.EquipColor : WHITE;
    }
}

void MainGameItem::OnPressedButton() {
    if (!_itemData) {
        return;
    }
    // The local copy keeps the item alive until the event below, even if equipping changes what
    // this slot shows.
    const std::shared_ptr<ItemData> item = _itemData;
    if (UnitModel* player = _game ? _game->Player() : nullptr) {
        player->EquipWeapon(item);
    }
    if (_mainGame) {
        _mainGame->RedrawItems();
    }
    SetColor(true);
    // The window's handler answers this by turning slots with a different item white.
    OnEquipItem(item.get());
}

} // namespace maskfire
