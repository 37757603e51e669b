/*
 * Drives an enemy over the navigation mesh with a per-frame state machine. Patrolling walks to the
 * current point; on arrival NextPoint drops to None and starts a timer, whose callback turns the
 * unit and resumes the patrol. The target search runs alongside, and when it leaves a patrolling
 * unit in its Moving state the chase begins, with the destination refreshed from the player's
 * position. The speed parameter's event keeps the agent's speed current.
 */
#include "game/combat/unit/MovementComponent.h"

#include "framework/model/Models.h"
#include "game/combat/unit/UnitModel.h"
#include "game/combat/view/UnitView.h"
#include "game/model/balance/EnemyConfig.h"
#include "game/session/GameModel.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/tween/TweenService.h"

namespace maskfire {
namespace {

float SquaredGroundDistance(glm::vec3 a, glm::vec3 b) {
    // Height is left out, so a patrol point above or below the unit's origin can still be reached.
    const float x = a.x - b.x;
    const float z = a.z - b.z;
    return x * x + z * z;
}

} // namespace

MovementComponent::MovementComponent(UnitModel& unit) : BaseComponentOf<UnitModel>(unit) {
    UnitView* view = unit.View();
    _navigationAgent = view ? view->Agent() : nullptr;
    _speed = unit.GetParam(GameParamType::Speed, 0.0f, true);
    // The event covers later changes; the present value is handed to the agent below.
    _speed->UpdatedEvent.Subscribe<&MovementComponent::OnUpdateSpeed>(this);
    _navPath.Corners.reserve(32);
    if (_navigationAgent) {
        if (const EnemyConfig* config = unit.GetEnemyConfig()) {
            _navigationAgent->SetStoppingDistance(config->NavMeshStopDistance);
        }
        _navigationAgent->SetSpeed(_speed->Value());
        _navigationAgent->SetEnabled(true);
    }
    if (view && view->Patrolling()) {
        _path = view->PatrolPoints();
        _moveState = MoveState::Patrolling;
    }
}

MovementComponent::~MovementComponent() {
    // Repeats the clean-up of End for a component destroyed without it, since the timer and the
    // event both refer to this object.
    _patrolTween.Kill();
    _speed->UpdatedEvent.Unsubscribe<&MovementComponent::OnUpdateSpeed>(this);
}

void MovementComponent::Update(float deltaTime) {
    (void)deltaTime;
    UnitModel& unit = Model();
    switch (_moveState) {
        case MoveState::None:
        case MoveState::MoveToPlayer:
            unit.SetTarget();
            // _player is null until MoveToPlayer has run, and until then no destination is set
            // here.
            if (unit.State() == UnitModel::UnitState::Moving && _player && _player->View()) {
                SetDestination(_player->View()->transform()->Position());
            }
            break;
        case MoveState::Patrolling: {
            if (_path.empty() || !unit.View()) {
                _moveState = MoveState::None;
                break;
            }
            const glm::vec3 point = _path[static_cast<size_t>(_pathID)]->Position();
            if (_navigationAgent) {
                // A patrol point is walked onto; the stopping distance keeps the chase off the player.
                _navigationAgent->SetStoppingDistance(0.0f);
            }
            SetDestination(point);
            // The limit is a square, about 0.45 units of distance: offsets of 0.3 and 0.3 give
            // 0.18 and count as reached, 0.4 and 0.3 give 0.25 and do not.
            if (SquaredGroundDistance(unit.View()->transform()->Position(), point) < POINT_REACHED_SQR) {
                NextPoint();
            }
            unit.SetTarget();
            if (unit.State() == UnitModel::UnitState::Moving) {
                MoveToPlayer();
                _moveState = MoveState::MoveToPlayer;
            }
            break;
        }
    }
}

void MovementComponent::SetDestination(glm::vec3 position) {
    if (!_navigationAgent) {
        return;
    }
    // Enabling on every call also undoes an earlier StopMove. If no path is found, the agent is
    // simply given no new one.
    _navigationAgent->SetEnabled(true);
    if (_navigationAgent->CalculatePath(position, _navPath)) {
        _navigationAgent->SetPath(_navPath);
    }
}

// The route must not be empty, because the callback indexes it unchecked; Update tests this before
// it calls.
void MovementComponent::NextPoint() {
    _moveState = MoveState::None;
    // The route is a loop: with 3 points the index goes 0, 1, 2, 0.
    _pathID = _pathID + 1 >= static_cast<int>(_path.size()) ? 0 : _pathID + 1;
    const EnemyConfig* config = Model().GetEnemyConfig();
    const float wait = config ? config->PatrolEndPointDelay : 0.0f;
    // Keeps at most one wait pending, so an earlier callback cannot fire during the new wait.
    _patrolTween.Kill();
    _patrolTween = TweenService::Instance().DelayedCall(wait, [this] {
        UnitModel& unit = Model();
        const EnemyConfig* enemy = unit.GetEnemyConfig();
        // The index has already moved on, so this is the point to walk to next.
        const glm::vec3 point = _path[static_cast<size_t>(_pathID)]->Position();
        unit.LookAt(point, enemy ? enemy->PatrolRotationDelay : 0.0f);
        SetDestination(point);
        _moveState = MoveState::Patrolling;
    });
}

void MovementComponent::MoveToPlayer() {
    UnitModel& unit = Model();
    GameModel* game = Models::Get<GameModel>();
    _player = game ? game->Player() : nullptr;
    if (_navigationAgent) {
        // Patrolling sets the stopping distance to 0, so the configured one has to be put back
        // before the chase.
        if (const EnemyConfig* config = unit.GetEnemyConfig()) {
            _navigationAgent->SetStoppingDistance(config->NavMeshStopDistance);
        }
    }
    if (_player && _player->View()) {
        const glm::vec3 position = _player->View()->transform()->Position();
        const EnemyConfig* config = unit.GetEnemyConfig();
        unit.LookAt(position, config ? config->PatrolRotationDelay : 0.0f);
        SetDestination(position);
    }
    // Set even when there is no player or view to walk to; Update then sets no destination.
    _moveState = MoveState::MoveToPlayer;
}

void MovementComponent::StopMove() {
    if (_navigationAgent) {
        _navigationAgent->SetEnabled(false);
    }
}

void MovementComponent::KillTween() {
    _patrolTween.Kill();
}

void MovementComponent::OnUpdateSpeed() {
    if (_navigationAgent) {
        _navigationAgent->SetSpeed(_speed->Value());
    }
}

void MovementComponent::End() {
    // The pending wait calls back into this component.
    _patrolTween.Kill();
    _speed->UpdatedEvent.Unsubscribe<&MovementComponent::OnUpdateSpeed>(this);
    BaseComponentOf<UnitModel>::End();
}

} // namespace maskfire
