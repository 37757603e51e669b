/*
 * Connects the running level to its on-screen widgets. Init fetches the game, wires the buttons,
 * the slots and the mask's end event, and leaves the rest to later calls: ShowItems hands the
 * chosen weapons to the slots, SetMask starts a mask with its info line, and InitBoss ties the
 * boss bar to a unit. Slots report a tap back through OnEquipWeapon, which recolours the whole
 * row. The followed boss and the info animation are held between calls and have to be released
 * before they are replaced.
 */
#include "game/ui/hud/MainGameWindow.h"

#include "framework/localization/Localization.h"
#include "framework/model/Models.h"
#include "framework/tools/EngineExtensionMethods.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/GameUI.h"
#include "game/combat/unit/UnitModel.h"
#include "game/model/balance/GameBalance.h"
#include "game/session/Cheats.h"
#include "game/session/GameModel.h"
#include "game/ui/hud/MainGameItem.h"
#include "game/ui/hud/MaskUI.h"
#include "game/ui/hud/StageInfo.h"
#include "game/ui/widgets/TextParamUI.h"
#include "game/ui/windows/PauseWindow.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

namespace maskfire {
namespace {

constexpr float INFO_FADE_TIME = 0.4f;

} // namespace

// The boss's events and the info tweens would otherwise go on calling into a destroyed window.
MainGameWindow::~MainGameWindow() {
    KillInfoAnimation();
    ForgetBoss();
}

// A clone copies the parts and so starts with pointers to the source's widgets. A pointer newly
// added to Parts needs its line here too, or the clone would drive the original's widget.
void MainGameWindow::RemapReferences(const ReferenceRemap& remap) {
    BaseWindow::RemapReferences(remap);
    remap(_parts.LevelInfo);
    remap(_parts.SoftParamUI);
    remap(_parts.HardParamUI);
    for (MainGameItem*& item : _parts.HudItems) {
        remap(item);
    }
    remap(_parts.PauseButton);
    remap(_parts.Mask);
    remap(_parts.MaskInfo);
    remap(_parts.BossHp);
    remap(_parts.BossName);
    remap(_parts.BossHpProgress);
}

void MainGameWindow::Init() {
    if (_parts.Mask) {
        EngineExtensionMethods::Deactivate(*_parts.Mask->Owner());
        _parts.Mask->MaskEnd.Subscribe<&MainGameWindow::OnMaskEnd>(this);
    }
    if (_parts.PauseButton) {
        _parts.PauseButton->SetCallback([this] { OnPressedPause(); });
    }
    _game = Models::Get<GameModel>();
    if (_game && _game->CurrentData) {
        if (_parts.SoftParamUI) {
            _parts.SoftParamUI->SetParam(_game->CurrentData->GetParam(GameParamType::Soft, true).get());
        }
        if (_parts.HardParamUI) {
            _parts.HardParamUI->SetParam(_game->CurrentData->GetParam(GameParamType::Hard, true).get());
        }
    }
    for (MainGameItem* item : _parts.HudItems) {
        item->Init();
        item->OnEquipItem.Subscribe<&MainGameWindow::OnEquipWeapon>(this);
    }
    if (_parts.MaskInfo) {
        _parts.MaskInfo->SetValue("");
    }
    UpdateStageInfo(); // the area title of a game loaded into any region
    BaseWindow::Init();
}

void MainGameWindow::UpdateStageInfo() {
    const GameBalance* balance = _game ? _game->Balance : nullptr;
    // Without a game, balance or save data the stage becomes null, and RedrawLevelInfo then leaves
    // the old title standing.
    _stageConfig = balance && _game->CurrentData ? StageInfo::Find(*balance, _game->CurrentData->Region()) : nullptr;
    RedrawLevelInfo();
}

void MainGameWindow::RedrawLevelInfo() {
    if (!_parts.LevelInfo || !_stageConfig || !_game || !_game->CurrentData) {
        return;
    }
    const int32_t number = StageInfo::Number(*_stageConfig, _game->CurrentData->Region(), _game->FakeLevelID());
    _parts.LevelInfo->SetValue(Localization::Localized("area", _stageConfig->Id, number));
}

void MainGameWindow::ShowItems() {
    static const std::vector<std::shared_ptr<ItemData>> NONE;
    const auto& chosen = _game ? _game->ChosenWeapons() : NONE;
    for (size_t i = 0; i < _parts.HudItems.size(); ++i) {
        // Slots beyond the chosen weapons get null and go empty: with three slots and two weapons,
        // the third is cleared. Weapons beyond the last slot are not shown.
        _parts.HudItems[i]->Show(i < chosen.size() ? chosen[i] : nullptr);
    }
}

void MainGameWindow::RedrawItems() {
    for (MainGameItem* item : _parts.HudItems) {
        item->Redraw();
    }
}

// Asking for null finds the first empty slot, as an empty slot's item is null as well.
MainGameItem* MainGameWindow::GetGameItem(const ItemData* itemData) const {
    for (MainGameItem* item : _parts.HudItems) {
        if (item->GetItemData() == itemData) {
            return item;
        }
    }
    return nullptr;
}

void MainGameWindow::OnEquipWeapon(ItemData* itemData) {
    for (MainGameItem* item : _parts.HudItems) {
        // The null test keeps empty slots from matching a null item, so passing none turns the
        // whole row white.
        item->SetColor(itemData && item->GetItemData() == itemData);
    }
}

void MainGameWindow::OnPressedPause() {
    Cheats::PauseGame();
    if (PauseWindow* pause = GameUI::Get<PauseWindow>()) {
        pause->Open();
    }
}

void MainGameWindow::SetMask(const MaskConfig& mask) {
    ShowInfo(Localization::Localized(mask.Text, mask.BoostK));
    if (_parts.Mask) {
        _parts.Mask->SetMask(mask);
        EngineExtensionMethods::Activate(*_parts.Mask->Owner());
    }
}

// A new text restarts the whole show, which lasts 0.25 + 2.0 + 0.4 = 2.65 seconds. At the end the
// line is merely transparent; its text stays set.
void MainGameWindow::ShowInfo(std::string_view text) {
    if (!_parts.MaskInfo) {
        return;
    }
    UiText* info = _parts.MaskInfo;
    info->SetValue(text);
    // The line pops in, stays readable, then fades out.
    KillInfoAnimation();
    // An earlier fade may have been cut off at any alpha, so full opacity is restored after the
    // kill, when no old tween can lower it again.
    info->Color.a = 1.0f;
    Transform& lineTransform = info->Owner()->GetTransform();
    lineTransform.SetLocalScale(glm::vec3(0.6f));
    TweenService& tweens = TweenService::Instance();
    SequenceHandle sequence = tweens.Sequence();
    sequence.Append(tweens.Scale(lineTransform, glm::vec3(1.0f), 0.25f).SetEase(Ease::OutBack))
        .AppendInterval(INFO_SHOW_TIME)
        .Append(tweens.Float(1.0f, 0.0f, INFO_FADE_TIME, [info](float alpha) { info->Color.a = alpha; }))
        .SetTarget(this);
    _maskInfoAnimation = sequence;
}

void MainGameWindow::KillInfoAnimation() {
    _maskInfoAnimation.Kill();
    _maskInfoAnimation = {};
}

// Runs when the countdown ends and can also be called to end a mask early, hence the kill: a live
// countdown would raise the event later. An inactive mask object makes a second call harmless.
void MainGameWindow::OnMaskEnd() {
    if (!_parts.Mask || !_parts.Mask->Owner()->ActiveSelf()) {
        return;
    }
    _parts.Mask->KillTween();
    EngineExtensionMethods::Deactivate(*_parts.Mask->Owner());
}

void MainGameWindow::InitBoss(UnitModel* boss) {
    if (!boss) {
        return;
    }
    // Drops the previous boss first, so that its hits and death no longer reach a bar that shows
    // the new one.
    ForgetBoss();
    _boss = boss;
    boss->OnHpChange.Subscribe<&MainGameWindow::SetBossHP>(this);
    boss->OnDie.Subscribe<&MainGameWindow::OnBossDied>(this);
    if (_parts.BossHp) {
        EngineExtensionMethods::Activate(*_parts.BossHp);
    }
    if (_parts.BossName) {
        const EnemyConfig* config = boss->GetEnemyConfig();
        _parts.BossName->SetValue(config ? Localization::Localized(config->Name) : std::string());
    }
    // The health event tells of changes only, so the bar is filled by hand at the start.
    SetBossHP(1.0f);
}

void MainGameWindow::OnBossDie(UnitModel* boss) {
    (void)boss;
    // The level clearing away passes none; the bar lets go of whichever boss it followed.
    ForgetBoss();
    SetBossHP(1.0f);
    if (_parts.BossHp) {
        EngineExtensionMethods::Deactivate(*_parts.BossHp);
    }
}

// The pointer does not keep the boss alive, so the unit must still exist when this runs. Clearing
// it lets the call be repeated.
void MainGameWindow::ForgetBoss() {
    if (!_boss) {
        return;
    }
    _boss->OnHpChange.Unsubscribe<&MainGameWindow::SetBossHP>(this);
    _boss->OnDie.Unsubscribe<&MainGameWindow::OnBossDied>(this);
    _boss = nullptr;
}

void MainGameWindow::SetBossHP(float value) {
    if (_parts.BossHpProgress) {
        _parts.BossHpProgress->SetValue(value);
    }
}

} // namespace maskfire
