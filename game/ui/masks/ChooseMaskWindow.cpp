/*
 * Offers a random choice of masks and lets the player earn soft currency by watching an ad. Open
 * draws the offers, shows the ad button again and ignores touches for a short delay. A press on
 * that button leads through the ad model to OnAdResult, which pays the reward and redraws the
 * masks and currencies. _awaitingAd is true exactly while a result is expected; the press, the
 * result, Close and the destructor all depend on it.
 */
#include "game/ui/masks/ChooseMaskWindow.h"

#include "framework/model/Models.h"
#include "framework/tools/EngineExtensionMethods.h"
#include "framework/tools/Random.h"
#include "framework/ui/BaseButton.h"
#include "game/model/balance/GameBalance.h"
#include "game/services/ads/AdModel.h"
#include "game/session/GameData.h"
#include "game/session/GameModel.h"
#include "game/ui/masks/MaskItem.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiText.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

namespace maskfire {

ChooseMaskWindow::~ChooseMaskWindow() {
    // The delayed call captures this window and must not fire after it is gone.
    _inputDelay.Kill();
    if (_awaitingAd) {
        // The ad model may already be gone at shutdown: ask the registry, not the kept pointer.
        if (AdModel* ad = Models::Get<AdModel>()) {
            ad->AdEvent.Unsubscribe<&ChooseMaskWindow::OnAdResult>(this);
        }
    }
}

void ChooseMaskWindow::RemapReferences(const ReferenceRemap& remap) {
    BaseWindow::RemapReferences(remap);
    remap(_parts.Soft);
    remap(_parts.Hard);
    remap(_parts.AddSoftButton);
    remap(_parts.ContinueButton);
    for (MaskItem*& mask : _parts.Masks) {
        remap(mask);
    }
    remap(_parts.InputGroup);
}

void ChooseMaskWindow::Init() {
    _game = Models::Get<GameModel>();
    _ad = Models::Get<AdModel>();
    if (_parts.AddSoftButton) {
        _parts.AddSoftButton->SetCallback([this] { OnPressedAddSoft(); });
        const int32_t reward = _game && _game->Balance ? _game->Balance->MaskWindowSoftValue : 0;
        _parts.AddSoftButton->SetTextValue(fmt::format("{}", reward));
    }
    if (_parts.ContinueButton) {
        _parts.ContinueButton->SetCallback([this] { Close(); });
    }
    BaseWindow::Init();
}

BaseUI& ChooseMaskWindow::Open() {
    // A result still pending from an earlier opening must not pay into this one.
    StopAwaitingAd();
    if (_game && _game->Balance) {
        // Drawn without putting back, so the offers are always different masks.
        std::vector<MaskConfig> remaining = _game->Balance->Masks;
        // Drawing stops when the masks run out before the items do. A null item still uses up a
        // draw. The erasing works on a local copy, so the balance keeps its full list.
        for (MaskItem* item : _parts.Masks) {
            if (remaining.empty()) {
                break;
            }
            const auto index = static_cast<size_t>(Random::Range(0, static_cast<int>(remaining.size())));
            if (item) {
                item->Show(remaining[index]);
            }
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
    if (_parts.AddSoftButton) {
        EngineExtensionMethods::SetActive(*_parts.AddSoftButton->Owner(), true);
    }
    RedrawCurrency();
    // Off at every opening, not only the first, so each opening gets its delay.
    if (_parts.InputGroup) {
        _parts.InputGroup->BlocksRaycasts = false;
        // A timer from a previous opening may still be running, as Close does not stop it. Left
        // alone, it would turn input back on before this opening's delay is over.
        _inputDelay.Kill();
        _inputDelay = TweenService::Instance().DelayedCall(INPUT_DELAY, [this] {
            if (_parts.InputGroup) {
                _parts.InputGroup->BlocksRaycasts = true;
            }
        });
    }
    RedrawAllMask();
    return BaseWindow::Open();
}

void ChooseMaskWindow::Close() {
    StopAwaitingAd();
    if (_game) {
        _game->InputOn();
    }
    BaseWindow::Close();
}

void ChooseMaskWindow::RedrawAllMask() {
    for (MaskItem* item : _parts.Masks) {
        if (item) {
            item->Redraw();
        }
    }
}

void ChooseMaskWindow::OnPressedAddSoft() {
    // Ignores a press while a result is pending or once the button is hidden, so a second press
    // cannot start another ad.
    if (_awaitingAd || !_parts.AddSoftButton || !_parts.AddSoftButton->Owner()->ActiveInHierarchy()) {
        return;
    }
    // Hidden at once so one opening can earn the reward only once.
    EngineExtensionMethods::SetActive(*_parts.AddSoftButton->Owner(), false);
    // Set before the ad is requested, because OnAdResult ignores any result that arrives while the
    // flag is false, and the result may come at once.
    _awaitingAd = true;
    if (!_ad) {
        // With no ad model the attempt counts as failed: this clears the flag, nothing is paid,
        // and the button stays hidden until the next Open.
        OnAdResult(false);
        return;
    }
    _ad->AdEvent.Subscribe<&ChooseMaskWindow::OnAdResult>(this);
    // The outcome may arrive inside this call (no video to show, or none needed).
    _ad->ShowAd(AdType::AddSoftMaskWindow, AdVideoType::Reward);
}

void ChooseMaskWindow::StopAwaitingAd() {
    if (_awaitingAd && _ad) {
        _ad->AdEvent.Unsubscribe<&ChooseMaskWindow::OnAdResult>(this);
    }
    // Cleared even without an ad model, when there was no subscription to remove.
    _awaitingAd = false;
}

void ChooseMaskWindow::OnAdResult(bool success) {
    if (!_awaitingAd) {
        return;
    }
    // Ends the wait before paying, so a repeated event finds the flag false and cannot pay twice.
    // A failed ad ends the wait too.
    StopAwaitingAd();
    if (!success || !_game || !_game->Balance) {
        return;
    }
    _game->AddMoney(BigNumber(static_cast<float>(_game->Balance->MaskWindowSoftValue)));
    // Comes after the money is added, so the masks and the counters are redrawn against the new
    // balance.
    RedrawAllMask();
    RedrawCurrency();
}

// Values are shown as the nearest whole number, halves going away from zero: 12.4 reads 12 and
// 12.5 reads 13.
void ChooseMaskWindow::RedrawCurrency() {
    if (!_game || !_game->CurrentData) {
        return;
    }
    if (_parts.Soft) {
        _parts.Soft->SetValue(
            fmt::format("{}", std::lround(_game->CurrentData->GetParam(GameParamType::Soft, true)->Value())));
    }
    if (_parts.Hard) {
        _parts.Hard->SetValue(
            fmt::format("{}", std::lround(_game->CurrentData->GetParam(GameParamType::Hard, true)->Value())));
    }
}

} // namespace maskfire
