/*
 * Checks the target each frame, points the aiming rig at it, turns the player and then steps a
 * small state machine. None and Attack try to strike; a strike that starts refills the countdown
 * and enters Wait, which leads back to Attack when the countdown runs out. Reload and Stop do
 * nothing in Update until EndReload or StartAttack moves them on. A frame without a usable target
 * leaves state and countdown as they were.
 */
#include "game/combat/unit/AttackComponent.h"

#include "game/combat/unit/UnitModel.h"
#include "game/combat/view/UnitView.h"
#include "game/combat/view/WeaponIK.h"

#include <glm/geometric.hpp>
#include <glm/gtx/norm.hpp>
#include <glm/gtx/rotate_vector.hpp>

#include <algorithm>
#include <cmath>

namespace maskfire {
namespace {

// `from` turned toward `to` by at most `maxRadians`, keeping the length of `from`.
glm::vec3 RotateTowards(glm::vec3 from, glm::vec3 to, float maxRadians) {
    const float length = glm::length(from);
    // Neither vector can be normalized when its length is close to zero, so the heading stays as
    // it is.
    if (length < 1e-6f || glm::length2(to) < 1e-12f) {
        return from;
    }
    const glm::vec3 a = from / length;
    const glm::vec3 b = glm::normalize(to);
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN.
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    // At 5 radians per second and a 0.02 s frame the limit is 0.1: a target 0.05 radians off is
    // faced at once, one 1.0 off gets a step of 0.1.
    if (angle <= maxRadians) {
        return b * length;
    }
    glm::vec3 axis = glm::cross(a, b);
    if (glm::length2(axis) < 1e-12f) {
        axis = {0.0f, 1.0f, 0.0f}; // opposite directions: turn about the vertical
    }
    return glm::rotate(a, maxRadians, glm::normalize(axis)) * length;
}

} // namespace

AttackComponent::AttackComponent(UnitModel& unit) : BaseComponentOf<UnitModel>(unit) {}

void AttackComponent::Update(float deltaTime) {
    UnitModel& unit = Model();
    if (unit.IsDead()) {
        return;
    }
    UnitModel* target = unit.Target();
    if (!target || !unit.HasTarget() || (unit.Type() == UnitType::EnemyBase && UnitModel::WaitingForPlay())) {
        SetTargetAvailability(false);
        return;
    }
    SetTargetAvailability(true);
    UnitView* view = unit.View();
    UnitView* targetView = target->View();
    if (view && view->WeaponIK() && targetView) {
        const Transform* point = targetView->BulletPoint() ? targetView->BulletPoint() : targetView->transform();
        view->WeaponIK()->SetTargetPosition(point->Position());
    }
    UpdateRotation(deltaTime);
    switch (_state) {
        case AttackState::None:
        case AttackState::Attack: PlayAttack(); break;
        case AttackState::Wait:
            // With a delay of 0.5 and frames of 0.2 s the countdown goes 0.3, 0.1, -0.1 and then
            // the state changes. The overshoot is not carried over, since PlayAttack refills the
            // full delay.
            _cd -= deltaTime;
            if (_cd <= 0.0) {
                _state = AttackState::Attack; // the attack itself waits for the next frame
            }
            break;
        case AttackState::Reload:
        case AttackState::Stop: break;
    }
}

void AttackComponent::InitWeaponConfig() {
    const auto& weapon = Model().Weapon();
    // Without a weapon the delay is 0, so Wait ends the first time it is counted down.
    _delay = weapon ? weapon->ParamValue(GameParamType::AttackSpeed) : 0.0;
    _cd = _delay;
}

void AttackComponent::StartAttack() {
    if (_state == AttackState::Stop) {
        _state = AttackState::Attack;
    }
}

bool AttackComponent::CheckAmmo() {
    const auto& weapon = Model().Weapon();
    const GameParam* ammunition = weapon ? weapon->GetParam(GameParamType::Ammunition) : nullptr;
    if (!ammunition || ammunition->Value() > 0.0f) {
        return true;
    }
    Model().StartReload(); // with its bar, like a reload after the last shot
    return false;
}

void AttackComponent::PlayAttack() {
    UnitModel& unit = Model();
    UnitModel* target = unit.Target();
    if (!target || target->IsDead()) {
        return;
    }
    // Comes before the animation and line-of-fire checks, so it runs on each such try, even one
    // that starts no attack.
    if (target->State() == UnitModel::UnitState::Idle && unit.Type() == UnitType::EnemyBase) {
        unit.GoToAttackPlayer(true, true);
    }
    UnitView* view = unit.View();
    if (view && view->AttackUnderWay()) {
        return; // tried again next frame, once the blow has fallen
    }
    // Without an aiming rig there is no line of fire to test.
    const bool clear = !view || !view->WeaponIK() || view->WeaponIK()->CanShot();
    // The order matters: CheckAmmo can start a reload, which a blocked line of fire must not
    // trigger.
    if (clear && CheckAmmo()) {
        if (view) {
            view->PlayAnimation(UnitAnimationType::Attack);
        }
        _cd = _delay;
        _state = AttackState::Wait;
    }
}

void AttackComponent::UpdateRotation(float deltaTime) {
    UnitModel& unit = Model();
    if (unit.Type() != UnitType::Player) {
        return;
    }
    UnitView* view = unit.View();
    UnitModel* target = unit.Target();
    if (!view || !target || !target->View()) {
        return;
    }
    const glm::vec3 toTarget = target->View()->transform()->Position() - view->transform()->Position();
    const glm::vec3 turned = RotateTowards(view->transform()->Forward(), toTarget, ROTATION_SPEED * deltaTime);
    glm::quat heading = Transform::LookRotation(turned);
    // Keeps only the turn about the vertical axis, so a target higher or lower does not tilt the
    // player. What remains is no longer of unit length, hence the normalizing below and the check
    // for a near-zero length before it.
    heading.x = 0.0f;
    heading.z = 0.0f;
    if (glm::length2(glm::vec4(heading.x, heading.y, heading.z, heading.w)) < 1e-12f) {
        return;
    }
    unit.Rotate(glm::normalize(heading));
}

void AttackComponent::SetTargetAvailability(bool value) {
    if (value == _hasTarget) {
        return;
    }
    _hasTarget = value;
    if (UnitView* view = Model().View(); view && view->WeaponIK()) {
        view->WeaponIK()->HasTarget = value;
    }
}

} // namespace maskfire
