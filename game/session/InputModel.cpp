/*
 * Turns a pointer drag, or the keys and stick while no press is held, into one steering vector per
 * frame and hands it to the player's movement component. Update leaves early in the Pause state,
 * so presses and releases aren't tracked then either. SetPlayer has to run before steering reaches
 * a unit, and it leaves input paused until the state is changed.
 */
#include "game/session/InputModel.h"

#include "framework/model/Models.h"
#include "game/combat/unit/PlayerMovementComponent.h"
#include "game/combat/unit/UnitModel.h"
#include "game/session/GameModel.h"
#include "platform/core/Engine.h"

#include <glm/geometric.hpp>

namespace maskfire {

BaseModel& InputModel::Start() {
    _gameModel = Models::Get<GameModel>();
    return BaseModel::Start();
}

void InputModel::SetPlayer(UnitModel& player) {
    _player = &player;
    _playerMovementComponent = player.GetComponent<PlayerMovementComponent>();
    SetState(InputState::Pause);
}

void InputModel::SetState(InputState state) {
    if (state == _inputState) {
        return;
    }
    _inputState = state;
    if (state == InputState::Pause) {
        // A zero move goes out here because Update sends nothing more while paused.
        MovePlayer(glm::vec2(0.0f), 0.0f);
    }
}

void InputModel::Update(float deltaTime) {
    if (_inputState == InputState::Pause) {
        return;
    }
    const Input& input = Engine::Current().GetInput();
    if (input.PointerDown()) {
        _pressed = true;
        _startInputJoystick = input.PointerPosition();
    }
    if (input.PointerUp()) {
        _pressed = false;
    }
    glm::vec2 steering(0.0f);
    if (_pressed) {
        // A drag of 100 pixels in a frame of 0.02 s gives a vector 3 * 0.02 * 100 = 6 long.
        steering = DRAG_FACTOR * deltaTime * (_startInputJoystick - input.PointerPosition());
    } else {
        steering = DRAG_FACTOR * deltaTime * KeyDrag();
    }
    _inputCurrent = steering;
    if (_gameModel && _gameModel->Player()) {
        MovePlayer(steering, deltaTime);
    }
    BaseModel::Update(deltaTime);
}

glm::vec2 InputModel::KeyDrag() const {
    const Input& input = Engine::Current().GetInput();
    const auto held = [&input](KeyCode arrow, KeyCode letter) {
        return input.KeyHeld(arrow) || input.KeyHeld(letter) ? 1.0f : 0.0f;
    };
    // Opposite keys cancel to 0, and with both axes at 0 the stick is read instead.
    const glm::vec2 toward(held(KeyCode::Right, KeyCode::D) - held(KeyCode::Left, KeyCode::A),
                           held(KeyCode::Up, KeyCode::W) - held(KeyCode::Down, KeyCode::S));
    if (toward == glm::vec2(0.0f)) {
        // A controller's stick leans like a finger: its full travel steers like a held key.
        const glm::vec2 stick = input.Stick();
        const float lean = glm::length(stick);
        // A lean longer than 1 is cut to 1: a stick at (1, 1) steers like 120 pixels, not about
        // 170.
        return lean > 1.0f ? -KEY_DRAG_PIXELS * stick / lean : -KEY_DRAG_PIXELS * stick;
    }
    // A finger dragged that way: the steering points back from it.
    return -KEY_DRAG_PIXELS * glm::normalize(toward);
}

void InputModel::MovePlayer(glm::vec2 direction, float deltaTime) {
    if (_playerMovementComponent) {
        _playerMovementComponent->Move(direction, deltaTime);
    }
}

} // namespace maskfire
