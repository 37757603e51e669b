/*
 * Shows the result of a level and hands out its loot. Open turns the model's income into a list of
 * entries; ShowNextEntry shows one, starts a timer that calls it again, and at the end of the list
 * FinishRoutine brings up the next button. A press confirms the loot, asks for an ad, changes or
 * restarts the level and closes the window. The flags _routineRunning and _pressed guard that
 * path, so one opening confirms its loot at most once.
 */
#include "game/ui/windows/WinWindow.h"

#include "framework/localization/Localization.h"
#include "framework/model/Models.h"
#include "framework/tools/EngineExtensionMethods.h"
#include "framework/tools/Pool.h"
#include "framework/ui/BaseButton.h"
#include "game/content/GameLocalization.h"
#include "game/model/drop/IncomeLoot.h"
#include "game/model/items/ItemData.h"
#include "game/services/ads/AdModel.h"
#include "game/session/GameModel.h"
#include "game/session/GameResourcesTools.h"
#include "game/ui/windows/LootItemUI.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <fmt/format.h>

#include <algorithm>

namespace maskfire {
namespace {

// The largest distance between two rows; a long list is packed closer.
constexpr float ENTRY_SPACING = 128.0f;

void SetActive(BaseButton* button, bool active) {
    if (button) {
        EngineExtensionMethods::SetActive(*button->Owner(), active);
    }
}

} // namespace

// The delayed call captures this, so it must not outlive the window.
WinWindow::~WinWindow() {
    _wait.Kill();
}

void WinWindow::RemapReferences(const ReferenceRemap& remap) {
    BaseWindow::RemapReferences(remap);
    remap(_parts.NextButton);
    remap(_parts.TitleBanner);
    remap(_parts.Title);
    remap(_parts.MoneyAmount);
    remap(_parts.ResultImage);
    remap(_parts.NextButtonText);
    remap(_parts.LootContainer);
}

void WinWindow::Init() {
    // The model may be missing. The window then shows 0 money and no rows, and its button only
    // closes it.
    _gameModel = Models::Get<GameModel>();
    if (_parts.NextButton) {
        _parts.NextButton->SetCallback([this] { OnNextButtonPressed(); });
    }
    Pool::Spawn<LootItemUI>(POOLED_ENTRIES);
    BaseWindow::Init();
}

void WinWindow::Open(bool isWin) {
    // Hidden before the routine starts: with nothing to show, ShowNextEntry runs straight into
    // FinishRoutine, which has to have the last word on the button.
    SetActive(_parts.NextButton, false);
    _isWin = isWin;
    _pressed = false;
    if (_parts.ResultImage) {
        _parts.ResultImage->Sprite = GameResourcesTools::GetSprite(isWin ? _parts.WinSprite : _parts.LoseSprite);
    }
    if (_parts.TitleBanner) {
        _parts.TitleBanner->Color = isWin ? _parts.WinBannerColor : _parts.LoseBannerColor;
    }
    const IncomeLoot* income = _gameModel ? _gameModel->IncomeLoot() : nullptr;
    RedrawTexts();

    _pending.clear();
    if (income) {
        // Weapons come first, one row each, with the name of the type as the sprite name.
        for (const std::shared_ptr<ItemData>& weapon : income->Weapons()) {
            if (weapon) {
                _pending.push_back(
                    {std::string(EnumTools::Name(weapon->Type())), GameLocalization::Localized(weapon->Type())});
            }
        }
        const std::pair<const char*, int32_t> amounts[] = {
            {"Soft", income->Soft()}, {"Hard", income->Hard()}, {"Experience", income->Experience()}};
        for (const auto& [sprite, amount] : amounts) {
            // Amounts of zero get no row: Soft 120, Hard 0 and Experience 40 add two rows, "120"
            // and "40".
            if (amount > 0) {
                _pending.push_back({sprite, fmt::format("{}", amount)});
            }
        }
    }
    // Rows still held from an earlier opening go back to the pool before new ones are taken.
    ClearLootItems();
    _nextEntry = 0;
    _routineRunning = true;
    ShowNextEntry();
    BaseWindow::Open();
}

// Serves both Open and a language change, which is why it reads the stored _isWin. Loot rows are
// not touched: their texts are fixed when Open builds the list.
void WinWindow::RedrawTexts() {
    if (_parts.Title) {
        _parts.Title->SetValue(Localization::Localized(_isWin ? "victory" : "defeat"));
    }
    if (_parts.NextButtonText) {
        _parts.NextButtonText->SetValue(Localization::Localized(_isWin ? CONTINUE : RESTART));
    }
    const IncomeLoot* income = _gameModel ? _gameModel->IncomeLoot() : nullptr;
    if (_parts.MoneyAmount) {
        _parts.MoneyAmount->SetValue(fmt::format("{}", income ? income->Soft() : 0));
    }
}

void WinWindow::UpdateLocalization() {
    BaseWindow::UpdateLocalization();
    RedrawTexts();
}

void WinWindow::ShowNextEntry() {
    // The timer that led here has already fired, so its handle is just dropped.
    _wait = {};
    if (_nextEntry >= _pending.size()) {
        FinishRoutine();
        return;
    }
    const Entry& entry = _pending[_nextEntry];
    LootItemUI* item = _parts.LootContainer ? Pool::Pop<LootItemUI>(_parts.LootContainer, true) : nullptr;
    // With no container or no row the routine ends early, so the button still appears and the
    // player can go on.
    if (!item) {
        FinishRoutine();
        return;
    }
    // Rows share the column's height when many weapons were found.
    float spacing = ENTRY_SPACING;
    if (const RectTransform* column = _parts.LootContainer->Owner().GetScript<RectTransform>()) {
        // Eight entries in a column 640 high get min(128, 80) = 80. The list cannot be empty here,
        // because the check at the top has returned in that case.
        spacing = std::min(ENTRY_SPACING, column->RectSize().y / static_cast<float>(_pending.size()));
    }
    if (RectTransform* rect = item->GetRectTransform()) {
        // Half a spacing is added so that the first row is not cut by the column's top: at 128 the
        // rows sit at -64, -192 and so on.
        rect->SetAnchoredPosition({0.0f, -spacing * (static_cast<float>(_nextEntry) + 0.5f)});
    }
    item->SetSprite(entry.Sprite);
    item->SetText(entry.Text);
    item->PlayAnimation();
    _lootItems.push_back(item);
    ++_nextEntry;
    // Real time: the loot keeps coming whatever the game's time scale.
    const float wait = static_cast<float>(item->AsyncDelay()) / 1000.0f;
    // AsyncDelay gives milliseconds and the timer takes seconds, so 250 becomes 0.25. The handle
    // is kept so that Close and the destructor can cancel the call.
    _wait = TweenService::Instance().DelayedCall(wait, [this] { ShowNextEntry(); });
    _wait.SetUnscaled(true).SetTarget(this);
}

void WinWindow::FinishRoutine() {
    _routineRunning = false;
    SetActive(_parts.NextButton, true);
}

void WinWindow::OnNextButtonPressed() {
    if (_pressed || !IsOpened() || _routineRunning) {
        return;
    }
    _pressed = true;
    SetActive(_parts.NextButton, false);
    if (!_gameModel) {
        Close();
        return;
    }
    if (IncomeLoot* income = _gameModel->IncomeLoot()) {
        // Confirmed before the ad and the change of level, after a defeat as well as a victory.
        income->ConfirmAll();
    }
    // Without the balance data no level can be recognised as the tutorial, so it counts as an
    // ordinary one and the ad is asked for.
    const bool tutorial = _gameModel->Balance && _gameModel->GetCurrentRegion() == _gameModel->Balance->TutorialLevelID;
    if (AdModel* ads = Models::Get<AdModel>(); ads && !tutorial) {
        ads->ShowAd(AdType::Interstitial, AdVideoType::Interstitial);
    }
    if (_isWin) {
        _gameModel->NextLevel();
    } else {
        _gameModel->RestartLevel();
    }
    Close();
}

// The timer is killed before the rows are returned; otherwise a late ShowNextEntry could take a
// new row for a window that is already closed.
void WinWindow::Close() {
    _wait.Kill();
    _wait = {};
    _routineRunning = false;
    ClearLootItems();
    BaseWindow::Close();
}

void WinWindow::ClearLootItems() {
    for (LootItemUI* item : _lootItems) {
        // Stopped first, so that no row goes back to the pool in the middle of its animation.
        item->StopAnimation();
        Pool::PushToPool<LootItemUI>(item);
    }
    _lootItems.clear();
}

} // namespace maskfire
