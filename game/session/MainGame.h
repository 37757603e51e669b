#pragma once

#include "framework/model/BaseBehaviour.h"
#include "game/session/LoaderModel.h"
#include "platform/scene/Scene.h"

namespace maskfire {

// The one script of the game scene that the engine drives: fixes the frame rate, publishes the
// scene roots, runs the loader and then advances the game once per frame.
class MainGame : public BaseBehaviour {
public:
    MainGame(Transform* unitsContainer, Transform* projectilesContainer, Transform* dropContainer,
             Transform* worldSpaceCanvas);

    static Transform* Root;
    static Transform* UnitsContainer;
    static Transform* ProjectilesContainer;
    static Transform* WorldSpaceCanvas;
    static Transform* DropContainer;
    static bool Active;
    // A designer's start on this region instead of the saved one (0: the saved one).
    static int32_t StartRegion;

    LoaderModel* Loader() const { return _loader; }
    void OnLoaded();

    // Builds the game scene under a fresh "MainGame" object with its four parents.
    static MainGame& CreateScene(Scene& scene);

protected:
    void Start() override;
    void Update(float deltaTime) override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Transform* _unitsContainer;
    Transform* _projectilesContainer;
    Transform* _dropContainer;
    Transform* _worldSpaceCanvas;
    LoaderModel* _loader = nullptr;
    bool _gameUpdatesBegan = false;
};

} // namespace maskfire
