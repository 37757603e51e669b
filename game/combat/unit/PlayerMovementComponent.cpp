#include "game/combat/unit/PlayerMovementComponent.h"

#include "game/combat/unit/UnitModel.h"

#include <glm/gtx/norm.hpp>

namespace maskfire {

PlayerMovementComponent::PlayerMovementComponent(UnitModel& unit) : BaseComponentOf<UnitModel>(unit) {
    if (const auto speed = unit.GetParam(GameParamType::Speed, 0.0f, false)) {
        _speed = speed->Value();
    }
}

void PlayerMovementComponent::Move(glm::vec2 direction, float deltaTime) {
    (void)deltaTime;
    UnitModel& unit = Model();
    // A corpse neither steers nor stands up: the input's stop after a death must leave it dead.
    if (unit.IsDead()) {
        return;
    }
    if (glm::length2(direction) < 9.9999994e-11f) {
        unit.Move({_deltaPosition.x, _deltaPosition.y});
        unit.SetState(UnitModel::UnitState::Idle);
    } else {
        unit.Move(direction);
    }
    unit.SetTarget();
}

void PlayerMovementComponent::Stop() {
    Model().SetState(UnitModel::UnitState::Idle);
}

} // namespace maskfire
