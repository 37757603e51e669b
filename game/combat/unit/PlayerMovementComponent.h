#pragma once

#include "framework/model/BaseComponent.h"
#include "game/combat/unit/UnitModel.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace maskfire {

// Turns the input model's steering into the player's Move and runs the player's choice of target.
class PlayerMovementComponent : public BaseComponentOf<UnitModel> {
public:
    static constexpr float ROTATION_SPEED = 5.0f;

    explicit PlayerMovementComponent(UnitModel& unit);

    // Every frame from the input model: zero when the user is not dragging or input is paused.
    void Move(glm::vec2 direction, float deltaTime);
    void Stop();

    float Speed() const { return _speed; }

private:
    float _speed = 0.0f;
    glm::vec3 _deltaPosition{0.0f}; // always zero: its x and y are the "stop" input
};

} // namespace maskfire
