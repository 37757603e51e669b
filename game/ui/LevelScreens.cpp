/*
 * Lets the level flow open and close its windows, each looked up through GameUI at the moment of
 * the call and skipped when absent.
 */
#include "game/ui/LevelScreens.h"

#include "framework/ui/GameUI.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/MainGameWindow.h"
#include "game/ui/windows/WinWindow.h"

namespace maskfire {

bool LevelScreens::OpenMenu(bool pressPlay) {
    HUD* hud = GameUI::Get<HUD>();
    if (!hud) {
        return false;
    }
    hud->Open();
    // Must follow Open, because the press closes the menu again.
    if (pressPlay) {
        hud->OnPressedPlay();
    }
    return true;
}

void LevelScreens::OpenResult(bool successful) {
    WinWindow* result = GameUI::Get<WinWindow>();
    if (result && !result->IsOpened()) {
        result->Open(successful);
    }
}

void LevelScreens::CloseLevelWindow() {
    MainGameWindow* window = GameUI::Get<MainGameWindow>();
    if (!window) {
        return;
    }
    // Both resets run even when the window is already closed.
    window->OnMaskEnd();
    window->OnBossDie(nullptr);
    if (window->IsOpened()) {
        window->Close();
    }
}

} // namespace maskfire
