/*
 * Fills one mask offer and carries out its purchase. Show stores the mask, looks up the game model
 * and wires the button to Buy; Redraw then enables and colours the button from the soft balance.
 * Show does not call Redraw, so the caller has to follow up with it, and again whenever the
 * balance changes.
 */
#include "game/ui/masks/MaskItem.h"

#include "framework/localization/Localization.h"
#include "framework/model/Models.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/GameUI.h"
#include "game/combat/unit/UnitModel.h"
#include "game/session/GameModel.h"
#include "game/session/GameResourcesTools.h"
#include "game/ui/masks/ChooseMaskWindow.h"
#include "game/ui/messages/MessageContainer.h"
#include "game/ui/widgets/TextFit.h"
#include "platform/core/Log.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <fmt/format.h>

#include <cmath>

namespace maskfire {

// A clone starts with the pointers of the item it was copied from; remapping turns them to the
// clone's own widgets.
void MaskItem::RemapReferences(const ReferenceRemap& remap) {
    BaseBehaviour::RemapReferences(remap);
    remap(_parts.BonusText);
    remap(_parts.Price);
    remap(_parts.Duration);
    remap(_parts.Icon);
    remap(_parts.Button);
}

void MaskItem::Show(const MaskConfig& mask) {
    _mask = mask;
    _gameModel = Models::Get<GameModel>();
    if (_parts.Button) {
        _parts.Button->SetCallback([this] { Buy(); });
    }
    if (_parts.BonusText) {
        // Texts with a factor ("Run speed x##") take the mask's own; the others ignore it.
        SetFittedText(*_parts.BonusText, Localization::Localized(mask.Text, mask.BoostK), _parts.BonusSize);
    }
    if (_parts.Price) {
        _parts.Price->SetValue(fmt::format("{}", mask.Price));
    }
    if (_parts.Icon) {
        _parts.Icon->Sprite = GameResourcesTools::GetSprite(mask.Image);
    }
    if (_parts.Duration) {
        // Rounded to whole seconds, halves away from zero: 7.5 is shown as 8.
        _parts.Duration->SetValue(Localization::Localized("sec", std::lround(mask.Duration)));
    }
}

void MaskItem::Redraw() {
    if (_parts.Button) {
        // Before Show there is no game model, so the offer counts as unaffordable and is greyed.
        const bool affordable =
            _gameModel && _gameModel->IsEnough(GameParamType::Soft, BigNumber(static_cast<float>(_mask.Price)));
        _parts.Button->SetInteractable(affordable);
        _parts.Button->SetSpriteColor(affordable ? _parts.ButtonColor : _parts.GreyedColor);
        _parts.Button->SetTextColor(affordable ? _parts.PriceColor : _parts.GreyedPriceColor);
    }
}

bool MaskItem::Buy() {
    if (!_gameModel || !_gameModel->IsEnough(GameParamType::Soft, BigNumber(static_cast<float>(_mask.Price)))) {
        // The balance can drop after the buttons were last redrawn.
        Log::Warning("{}", NOT_ENOUGH_CASH);
        if (MessageContainer* messages = GameUI::Get<MessageContainer>()) {
            messages->Show(Localization::Localized(NOT_ENOUGH_CASH));
        }
        return false;
    }
    _gameModel->SpendMoney(BigNumber(static_cast<float>(_mask.Price)));
    if (UnitModel* player = _gameModel->Player()) {
        player->EquipMask(_mask);
    }
    // Closing comes after payment and equipping; a refused purchase returns earlier and leaves the
    // window open for another choice.
    if (ChooseMaskWindow* window = GameUI::Get<ChooseMaskWindow>()) {
        window->Close();
    }
    return true;
}

} // namespace maskfire
