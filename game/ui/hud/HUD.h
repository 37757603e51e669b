#pragma once

#include "framework/ui/BaseWindow.h"
#include "game/ui/hud/GamePlayElement.h"

#include <memory>
#include <vector>

namespace maskfire {

class BaseButton;
class GameModel;
class GamePlayElementUI;
class MainGameWindow;
class SafeArea;
class SliderProgressUI;
class UiImage;
class UiText;
struct StageConfig;

// The menu between levels: player level and experience, currencies, the map picture and stage,
// the inventory, map and play buttons; it also keeps the elements the tutorial points at.
class HUD : public BaseWindow {
public:
    // Scene data.
    struct Parts {
        BaseButton* InventoryButton = nullptr;
        BaseButton* MapButton = nullptr;
        BaseButton* PlayButton = nullptr;
        BaseButton* SettingsButton = nullptr; // opens the settings window
        UiText* Level = nullptr;
        UiText* Exp = nullptr;
        UiText* Soft = nullptr;
        UiText* Hard = nullptr;
        UiText* Map = nullptr;
        UiText* Stage = nullptr;
        UiImage* StageImage = nullptr;
        UiImage* MapImage = nullptr;
        SliderProgressUI* LevelProgress = nullptr; // the experience bar
        std::vector<SafeArea*> SafeAreas;
    };

    HUD() = default;
    HUD(const HUD& other) : BaseWindow(other), GamePlayElements(other.GamePlayElements), _parts(other._parts) {}
    ~HUD() override;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    void SetParts(const Parts& parts) { _parts = parts; }
    const Parts& GetParts() const { return _parts; }

    // Tagged elements: set in the tree, appended at run time (the inventory's items).
    std::vector<GamePlayElementUI*> GamePlayElements;

    void Init() override;
    BaseUI& Open() override;
    void UpdateStageInfo();
    void Redraw();
    void UpdateOffset();
    void OnPressedPlay();
    // The first registered element with that tag, or none.
    BaseUIBehaviour* GetGameplayElement(GamePlayElement element) const;
    // Appends, without a duplicate test.
    void AddGameplayElement(GamePlayElementUI* gamePlayElementUI);

    const StageConfig* GetStageConfig() const { return _stageConfig; }

private:
    Parts _parts;
    MainGameWindow* _mainGame = nullptr;
    GameModel* _game = nullptr;
    const StageConfig* _stageConfig = nullptr;
};

} // namespace maskfire
