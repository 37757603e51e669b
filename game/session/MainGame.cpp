/*
 * Builds the game scene's object tree and then drives the whole game from one script. Start
 * publishes the scene roots in static fields and starts the loader; Update feeds the loader until
 * it is finished and from the next frame on advances tweens, models, interface and cheats in that
 * order. The loader's LoadedEvent comes back to OnLoaded, which hands control to the game model.
 */
#include "game/session/MainGame.h"

#include "framework/model/Models.h"
#include "framework/ui/GameUI.h"
#include "game/session/Cheats.h"
#include "game/session/GameCamera.h"
#include "game/session/GameModel.h"
#include "game/session/GameSounds.h"
#include "game/ui/GameInterface.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace maskfire {

Transform* MainGame::Root = nullptr;
Transform* MainGame::UnitsContainer = nullptr;
Transform* MainGame::ProjectilesContainer = nullptr;
Transform* MainGame::WorldSpaceCanvas = nullptr;
Transform* MainGame::DropContainer = nullptr;
bool MainGame::Active = true;
int32_t MainGame::StartRegion = 0;

MainGame::MainGame(Transform* unitsContainer, Transform* projectilesContainer, Transform* dropContainer,
                   Transform* worldSpaceCanvas)
    : _unitsContainer(unitsContainer),
      _projectilesContainer(projectilesContainer),
      _dropContainer(dropContainer),
      _worldSpaceCanvas(worldSpaceCanvas) {
    ReceiveEngineUpdates();
}

MainGame& MainGame::CreateScene(Scene& scene) {
    GameObject& root = scene.CreateObject("MainGame");
    Transform* parent = &root.GetTransform();
    Transform& units = scene.CreateObject("UnitsContainer", parent).GetTransform();
    Transform& projectiles = scene.CreateObject("ProjectilesContainer", parent).GetTransform();
    Transform& drops = scene.CreateObject("DropContainer", parent).GetTransform();
    GameObject& worldCanvas = scene.CreateObject("WorldSpaceCanvas", parent);
    worldCanvas.AddScript<RectTransform>();
    worldCanvas.AddScript<Canvas>().RenderMode = CanvasRenderMode::WorldSpace;

    // The sound player and the follow camera wake now, before loading begins.
    GameSounds::CreateIn(scene, nullptr);
    GameCamera::CreateIn(scene, nullptr);

    // The interface tree; its window manager finds the screens added below it while loading.
    GameInterface::CreateRoot(scene);

    // The script is added last because its constructor takes the containers created above.
    return root.AddScript<MainGame>(&units, &projectiles, &drops, &worldCanvas.GetTransform());
}

void MainGame::Start() {
    Clock& clock = Engine::Current().GetClock();
    clock.SetVSyncCount(0);
    clock.SetTargetFrameRate(60);

    // The static roots are set before the loader starts, since its Start runs the first work at
    // once and that work may already look for them.
    Root = transform();
    UnitsContainer = _unitsContainer;
    ProjectilesContainer = _projectilesContainer;
    WorldSpaceCanvas = _worldSpaceCanvas;
    DropContainer = _dropContainer;

    _loader = Models::Add<LoaderModel>(false, true);
    if (!_loader) {
        return;
    }
    // Subscribed before Start, so the event can't fire unheard.
    _loader->LoadedEvent.Subscribe<&MainGame::OnLoaded>(this);
    _loader->Start();
}

void MainGame::Update(float deltaTime) {
    // Clearing Active holds up loading as well as play.
    if (!Active || !_loader) {
        return;
    }
    // The frame in which the loader finishes still returns here, so OnLoaded has run completely
    // before the first game update.
    if (_loader->State() != LoaderState::Finished) {
        _loader->Update(deltaTime);
        return;
    }
    if (!_gameUpdatesBegan) {
        _gameUpdatesBegan = true;
        Log::Debug("Game updates begin on frame {}", Engine::Current().GetClock().FrameCount());
    }
    const float unscaledDeltaTime = Engine::Current().GetClock().UnscaledDeltaTime();
    // Tweens get both times, the frame's own and the unscaled one.
    TweenService::Instance().ManualUpdate(deltaTime, unscaledDeltaTime);
    Models::Update(deltaTime);
    GameUI::UpdateAll(deltaTime);
    Cheats::Update();
}

void MainGame::LateUpdate() {
    // The interface is left alone until loading is done, as in Update.
    if (_loader && _loader->State() == LoaderState::Finished) {
        GameUI::LateUpdateAll();
    }
}

void MainGame::OnDestroy() {
    if (_loader) {
        // The subscription holds this object's address, and the event must not call it after it is
        // destroyed.
        _loader->LoadedEvent.Unsubscribe<&MainGame::OnLoaded>(this);
    }
}

void MainGame::OnLoaded() {
    if (GameModel* game = Models::Get<GameModel>()) {
        if (StartRegion > 0) {
            // The region is chosen before the game's OnLoaded, which starts from what is set by
            // then.
            game->StartOnRegion(StartRegion);
        }
        game->OnLoaded();
    }
}

} // namespace maskfire
