#pragma once

#include "framework/ui/BaseWindow.h"

#include <memory>
#include <string_view>
#include <vector>

namespace maskfire {

class BaseButton;
class GameModel;
class ItemData;
class MainGameItem;
class MaskUI;
class TextParamUI;
class UiSlider;
class UiText;
class UnitModel;
struct MaskConfig;
struct StageConfig;

// The in-level window: currency counters, one slot per chosen weapon, the running mask with its
// info line, the boss bar, the area title and the pause button.
class MainGameWindow : public BaseWindow {
public:
    // Scene data.
    struct Parts {
        UiText* LevelInfo = nullptr;
        TextParamUI* SoftParamUI = nullptr;
        TextParamUI* HardParamUI = nullptr;
        std::vector<MainGameItem*> HudItems; // in display order
        BaseButton* PauseButton = nullptr;
        MaskUI* Mask = nullptr;
        UiText* MaskInfo = nullptr;
        GameObject* BossHp = nullptr; // the boss bar panel
        UiText* BossName = nullptr;
        UiSlider* BossHpProgress = nullptr;
    };

    // How long the info line stays readable before it fades.
    static constexpr float INFO_SHOW_TIME = 2.0f;

    MainGameWindow() = default;
    MainGameWindow(const MainGameWindow& other) : BaseWindow(other), _parts(other._parts) {}
    ~MainGameWindow() override;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    void SetParts(const Parts& parts) { _parts = parts; }
    const Parts& GetParts() const { return _parts; }

    void Init() override;
    void UpdateStageInfo();
    void RedrawLevelInfo();
    void ShowItems();
    void RedrawItems();
    // The first slot holding `itemData`, or none.
    MainGameItem* GetGameItem(const ItemData* itemData) const;
    // Colours the slot of `itemData` as equipped and the others white.
    void OnEquipWeapon(ItemData* itemData);
    void SetMask(const MaskConfig& mask);
    void ShowInfo(std::string_view text);
    void OnMaskEnd();
    void InitBoss(UnitModel* boss);
    // `boss` none only resets and hides the bar.
    void OnBossDie(UnitModel* boss);
    void SetBossHP(float value);
    void OnPressedPause();

    const StageConfig* GetStageConfig() const { return _stageConfig; }

private:
    void KillInfoAnimation();
    void OnBossDied(UnitModel& boss) { OnBossDie(&boss); }
    void ForgetBoss();

    Parts _parts;
    GameModel* _game = nullptr;
    const StageConfig* _stageConfig = nullptr;
    UnitModel* _boss = nullptr;
    TweenHandle _maskInfoAnimation;
};

} // namespace maskfire
