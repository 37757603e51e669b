#pragma once

#include "framework/model/ModelWithView.h"
#include "game/model/balance/DropConfig.h"
#include "game/model/drop/DropState.h"
#include "game/model/drop/DropView.h"
#include "platform/tween/Tween.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace maskfire {

class GameModel;
class UnitModel;

// One drop: jumps out in a short arc, lies for a moment, then flies to the player; what it gives
// is handed out when it arrives or is touched.
class DropModel : public ModelWithView<DropView> {
public:
    // Takes the game model, the collect speed and the drop configuration of the view's class.
    BaseModel& Start() override;
    void Update(float deltaTime) override;

    // Right after spawning: an arc from `startPos` to a random point within the drop range.
    void Jump(glm::vec3 startPos);
    void SetState(DropState state);
    // Places the view.
    void SetPosition(glm::vec3 position);
    // Starts the flight to the player.
    void Collect();
    // Gives what the drop holds and removes it.
    void Execute();
    // Cancels the pending flight start.
    void KillTween();
    // The level is over: the drop stays where it is and gives nothing any more, so the result
    // screen shows all the level earned.
    void Stop();
    // Returns the view to the pool without touching the container.
    void Destroy();

    const maskfire::DropConfig* DropConfig() const { return _dropConfig; }
    DropState State() const { return _state; }
    bool IsCollecting() const { return _collect; }
    // Currency amount of a money pack.
    int32_t Count() const { return _count; }
    void SetCount(int32_t count) { _count = count; }

    // The player's unit while flying.
    UnitModel* Player = nullptr;
    // The pending sequence that starts the flight.
    SequenceHandle CollectTween;

private:
    void KillJump();

    const maskfire::DropConfig* _dropConfig = nullptr;
    DropState _state = DropState::None;
    GameModel* _gameModel = nullptr;
    bool _collect = false;
    float _collectSpeed = 0.0f;
    int32_t _count = 0;
    SequenceHandle _jumpTween;
};

} // namespace maskfire
