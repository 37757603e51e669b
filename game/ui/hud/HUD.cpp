/*
 * Runs the menu: it wires the buttons, fills in the player and stage details, and hands over to
 * the in-level window when play is pressed. Init looks up the game model and the in-level window
 * once, and the other methods use those stored pointers and skip whatever is null. UpdateStageInfo
 * chooses the stage config for the current region, and Redraw writes the texts from that stored
 * config. Open redraws before showing, so the menu appears with current values.
 */
#include "game/ui/hud/HUD.h"

#include "game/ui/hud/PlayerHeader.h"

#include "framework/localization/Localization.h"
#include "framework/model/Models.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/GameUI.h"
#include "framework/ui/SafeArea.h"
#include "framework/ui/UiTextTools.h"
#include "game/model/balance/GameBalance.h"
#include "game/session/GameCamera.h"
#include "game/session/GameModel.h"
#include "game/session/GameResourcesTools.h"
#include "game/ui/hud/GamePlayElementUI.h"
#include "game/ui/hud/MainGameWindow.h"
#include "game/ui/hud/StageInfo.h"
#include "game/ui/inventory/InventoryWindow.h"
#include "game/ui/widgets/SliderProgressUI.h"
#include "game/ui/windows/SettingsWindow.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <fmt/format.h>

namespace maskfire {

HUD::~HUD() {
    if (_parts.LevelProgress) {
        _parts.LevelProgress->Destroy();
    }
}

// A cloned HUD starts with pointers to the template's objects, and this turns them to the clone's
// own. A new pointer in Parts needs a line here. The model and window pointers need none, since
// the copy constructor leaves them null and Init fills them.
void HUD::RemapReferences(const ReferenceRemap& remap) {
    BaseWindow::RemapReferences(remap);
    remap(_parts.InventoryButton);
    remap(_parts.MapButton);
    remap(_parts.SettingsButton);
    remap(_parts.PlayButton);
    remap(_parts.Level);
    remap(_parts.Exp);
    remap(_parts.Soft);
    remap(_parts.Hard);
    remap(_parts.Map);
    remap(_parts.Stage);
    remap(_parts.StageImage);
    remap(_parts.MapImage);
    remap(_parts.LevelProgress);
    // Taken by reference to the pointer, so that the entry in the vector itself is changed.
    for (SafeArea*& area : _parts.SafeAreas) {
        remap(area);
    }
    for (GamePlayElementUI*& element : GamePlayElements) {
        remap(element);
    }
}

void HUD::Init() {
    // Found when pressed: the inventory is set up after the menu.
    if (_parts.InventoryButton) {
        _parts.InventoryButton->SetCallback([] {
            InventoryWindow* inventory = GameUI::Get<InventoryWindow>();
            if (inventory && !inventory->IsOpened()) {
                inventory->Open();
            }
        });
    }
    if (_parts.MapButton) {
        _parts.MapButton->SetCallback([] {
            // The map button leads back to the menu by closing the inventory over it.
            if (InventoryWindow* inventory = GameUI::Get<InventoryWindow>()) {
                inventory->Close();
            }
        });
    }
    if (_parts.PlayButton) {
        _parts.PlayButton->SetCallback([this] { OnPressedPlay(); });
    }
    if (_parts.SettingsButton) {
        _parts.SettingsButton->SetCallback([] {
            if (SettingsWindow* settings = GameUI::Get<SettingsWindow>()) {
                settings->Open();
            }
        });
    }
    _mainGame = GameUI::Get<MainGameWindow>();
    _game = Models::Get<GameModel>();
    if (_parts.LevelProgress && _game && _game->CurrentData) {
        // The class gives the bar its source only here, so the game data must exist before Init.
        if (Progress* experience = _game->CurrentData->GetProgress(GameParamType::PlayerLevel).get()) {
            _parts.LevelProgress->SetProgress(experience);
        }
    }
    UpdateOffset();
    // Needs _game, so it has to follow the lookups above.
    UpdateStageInfo();
    BaseWindow::Init();
}

BaseUI& HUD::Open() {
    Redraw();
    if (GameCamera* camera = GameCamera::Instance()) {
        camera->ShowMenu();
    }
    return BaseWindow::Open();
}

// Picks the config by region and then redraws. Redraw alone keeps the old config, so call this
// after the region changes. Without balance or game data the config becomes null and the stage
// texts stay as they were.
void HUD::UpdateStageInfo() {
    const GameBalance* balance = _game ? _game->Balance : nullptr;
    _stageConfig = balance && _game->CurrentData ? StageInfo::Find(*balance, _game->CurrentData->Region()) : nullptr;
    if (_stageConfig && _parts.StageImage) {
        _parts.StageImage->Sprite = GameResourcesTools::GetSprite(_stageConfig->Image);
    }
    Redraw();
}

void HUD::Redraw() {
    if (!_game || !_game->CurrentData) {
        return;
    }
    GameData& data = *_game->CurrentData;
    ShowPlayerHeader(data, {_parts.Level, _parts.Exp, _parts.Soft, _parts.Hard});
    // The picture of the map the next level is played on.
    if (_parts.MapImage) {
        _parts.MapImage->Sprite = GameResourcesTools::GetSprite(fmt::format("map_{}", _game->CurrentMapId()));
    }
    if (_stageConfig) {
        // A config with Id 2 gives a line that begins with "2. ".
        SetText(_parts.Map, fmt::format("{}. {}", _stageConfig->Id, Localization::Localized(_stageConfig->MapText)));
        const int32_t number = StageInfo::Number(*_stageConfig, data.Region(), _game->FakeLevelID());
        SetText(_parts.Stage, Localization::Localized("stage", number));
    }
}

void HUD::UpdateOffset() {
    for (SafeArea* area : _parts.SafeAreas) {
        if (area) {
            area->UpdateOffset();
        }
    }
}

// Also called directly by LevelScreens::OpenMenu, without a click. The items are shown before the
// game is told to start, and the menu closes only after the in-level window has opened. Without
// that window the game still starts.
void HUD::OnPressedPlay() {
    if (GameCamera* camera = GameCamera::Instance()) {
        camera->ShowPlay();
    }
    if (_mainGame) {
        _mainGame->ShowItems();
    }
    if (_game) {
        _game->OnPressedStart();
    }
    if (_mainGame) {
        _mainGame->Open();
    }
    Close();
}

// Goes by the tag alone and may return an element that is not on screen;
// UpgradeTutorialSteps::ElementButton adds that test.
BaseUIBehaviour* HUD::GetGameplayElement(GamePlayElement element) const {
    for (GamePlayElementUI* candidate : GamePlayElements) {
        if (candidate && candidate->Element() == element) {
            return candidate;
        }
    }
    return nullptr;
}

// The list keeps a plain pointer and lookups dereference it, so the element must stay alive while
// it is listed.
void HUD::AddGameplayElement(GamePlayElementUI* gamePlayElementUI) {
    GamePlayElements.push_back(gamePlayElementUI);
}

} // namespace maskfire
