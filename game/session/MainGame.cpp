#include "game/session/MainGame.h"

#include "framework/model/Models.h"
#include "game/session/Cheats.h"
#include "game/session/GameModel.h"
#include "platform/core/Engine.h"

namespace maskfire {

Transform* MainGame::Root = nullptr;
Transform* MainGame::UnitsContainer = nullptr;
Transform* MainGame::ProjectilesContainer = nullptr;
Transform* MainGame::WorldSpaceCanvas = nullptr;
Transform* MainGame::DropContainer = nullptr;
bool MainGame::Active = true;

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
    Transform& canvas = scene.CreateObject("WorldSpaceCanvas", parent).GetTransform();
    return root.AddScript<MainGame>(&units, &projectiles, &drops, &canvas);
}

void MainGame::Start() {
    Clock& clock = Engine::Current().GetClock();
    clock.SetVSyncCount(0);
    clock.SetTargetFrameRate(60);

    Root = transform();
    UnitsContainer = _unitsContainer;
    ProjectilesContainer = _projectilesContainer;
    WorldSpaceCanvas = _worldSpaceCanvas;
    DropContainer = _dropContainer;

    _loader = Models::Add<LoaderModel>(false, true);
    if (!_loader) {
        return;
    }
    _loader->LoadedEvent.Subscribe<&MainGame::OnLoaded>(this);
    _loader->Start();
}

void MainGame::Update(float deltaTime) {
    if (!Active || !_loader) {
        return;
    }
    if (_loader->State() != LoaderState::Finished) {
        _loader->Update(deltaTime);
        return;
    }
    if (!_gameUpdatesBegan) {
        _gameUpdatesBegan = true;
        Log::Debug("Game updates begin on frame {}", Engine::Current().GetClock().FrameCount());
    }
    Models::Update(deltaTime);
    Cheats::Update();
}

void MainGame::LateUpdate() {
    if (_loader && _loader->State() == LoaderState::Finished) {
        // The window manager's late update joins here.
    }
}

void MainGame::OnDestroy() {
    if (_loader) {
        _loader->LoadedEvent.Unsubscribe<&MainGame::OnLoaded>(this);
    }
}

void MainGame::OnLoaded() {
    if (GameModel* game = Models::Get<GameModel>()) {
        game->OnLoaded();
    }
}

} // namespace maskfire
