#include "game/combat/view/CompleteLevelCollider.h"

#include "framework/model/Models.h"
#include "game/combat/PhysicsLayers.h"
#include "game/session/GameModel.h"
#include "platform/physics/Collider.h"

namespace maskfire {

void CompleteLevelCollider::StartMe() {
    _gameModel = Models::Get<GameModel>();
    BaseBehaviour::StartMe();
}

void CompleteLevelCollider::OnTriggerEnter(const Collider& other) {
    if (_levelCompleted || other.Layer() != PhysicsLayers::PLAYER_BODY || !_gameModel) {
        return;
    }
    // Entering before the level is clear does nothing; entering again later does.
    if (_gameModel->LevelClear()) {
        _gameModel->CompleteLevel(true);
        _levelCompleted = true;
    }
}

} // namespace maskfire
