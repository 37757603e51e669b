/*
 * Calls one reset after another, the models first and the screen last, then sets MainGame::Active
 * back to true. State kept in a new process-wide holder needs its reset added here, or it would
 * carry over into the next run.
 */
#include "game/session/RunState.h"

#include "framework/model/Models.h"
#include "framework/tools/AppEventsProvider.h"
#include "framework/tools/Pool.h"
#include "framework/tools/TemplateRegistry.h"
#include "framework/ui/GameUI.h"
#include "game/content/GameAssets.h"
#include "game/session/GameSave.h"
#include "game/session/GameSettings.h"
#include "game/session/MainGame.h"
#include "platform/core/Resources.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Screen.h"

namespace maskfire {

void ResetRunState() {
    Models::Clear();
    Pool::Reset();
    TemplateRegistry::Reset();
    AppEventsProvider::Reset();
    Resources::Reset();
    ResetGameAssets();
    GameSettings::Reset();
    GameSave::Reset();
    GameUI::ResetAll();
    TweenService::Instance().Reset();
    Screen::Reset();
    MainGame::Active = true;
}

} // namespace maskfire
