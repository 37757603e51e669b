/*
 * Makes the gamepad's Start button switch between pausing and resuming by clicking the matching
 * on-screen button, so the press takes the same path as a click.
 */
#include "game/session/GamepadPause.h"

#include "framework/ui/BaseButton.h"
#include "framework/ui/GameUI.h"
#include "game/ui/hud/MainGameWindow.h"
#include "game/ui/windows/PauseWindow.h"
#include "platform/core/Engine.h"

namespace maskfire {

void GamepadPause::Update(float deltaTime) {
    BaseModel::Update(deltaTime);
    if (!Engine::Current().GetInput().GamepadButtonDown(GamepadButton::Start)) {
        return;
    }
    PauseWindow* pause = GameUI::Get<PauseWindow>();
    if (pause && pause->IsOpened()) {
        if (pause->IsTop() && pause->ResumeButton()) {
            pause->ResumeButton()->SimulateClick();
        }
        // Returns even when nothing was clicked: while the pause window is open, Start never
        // reaches the level's pause button.
        return;
    }
    MainGameWindow* level = GameUI::Get<MainGameWindow>();
    if (level && level->IsOpened() && level->IsTop() && level->GetParts().PauseButton) {
        level->GetParts().PauseButton->SimulateClick();
    }
}

} // namespace maskfire
