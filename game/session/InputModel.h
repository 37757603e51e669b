#pragma once

#include "framework/model/BaseModel.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace maskfire {

class GameModel;
class PlayerMovementComponent;
class Transform;
class UnitModel;

enum class InputState : int32_t { None = 0, Play = 1, Pause = 2 };

// Turns the pointer's drag into the player's steering every frame, and gates it: paused, the
// player neither steers nor moves. The steering vector points from the finger back toward where
// the press began (screen pixels, origin bottom-left, y up) and grows with the drag and the
// frame time. On a desktop the arrow keys and WASD (or a controller's left stick) steer as well, while no
// drag is in progress.
class InputModel : public BaseModel {
public:
    // Drag distance in pixels times the frame time, times this, is the steering vector.
    static constexpr float DRAG_FACTOR = 3.0f;
    // A held key steers like a drag of this many pixels.
    static constexpr float KEY_DRAG_PIXELS = 120.0f;

    BaseModel& Start() override;
    void Update(float deltaTime) override;

    // The player unit to steer (its movement component is looked up); input pauses.
    void SetPlayer(UnitModel& player);
    // Pausing stops the player at once; setting the present state does nothing.
    void SetState(InputState state);
    // Sets the state without the stop of SetState (play begins).
    void WriteState(InputState state) { _inputState = state; }
    InputState State() const { return _inputState; }

    // The last steering vector given to the player.
    glm::vec2 InputCurrent() const { return _inputCurrent; }
    bool Pressed() const { return _pressed; }
    glm::vec2 StartInputJoystick() const { return _startInputJoystick; }

private:
    // Steering from the held arrow keys and WASD, else from a controller's left stick, in drag
    // pixels; zero when neither is used.
    glm::vec2 KeyDrag() const;
    void MovePlayer(glm::vec2 direction, float deltaTime);

    glm::vec2 _startInputJoystick{0.0f};
    glm::vec2 _inputCurrent{0.0f};
    bool _pressed = false;
    PlayerMovementComponent* _playerMovementComponent = nullptr;
    Transform* _joystick = nullptr;
    InputState _inputState = InputState::None;
    UnitModel* _player = nullptr;
    GameModel* _gameModel = nullptr;
};

} // namespace maskfire
