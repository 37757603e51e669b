#pragma once

#include "framework/model/BaseBehaviour.h"
#include "platform/physics/ITriggerListener.h"

#include <memory>

namespace maskfire {

class GameModel;

// The level exit: the player's body entering it completes a cleared level (once).
class CompleteLevelCollider final : public BaseBehaviour, public ITriggerListener {
public:
    CompleteLevelCollider() = default;
    CompleteLevelCollider(const CompleteLevelCollider& other) : BaseBehaviour(other) {}

    bool LevelCompleted() const { return _levelCompleted; }

    void StartMe() override;
    void OnTriggerEnter(const Collider& other) override;

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

private:
    GameModel* _gameModel = nullptr;
    bool _levelCompleted = false;
};

} // namespace maskfire
