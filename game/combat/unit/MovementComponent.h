#pragma once

#include "framework/model/BaseComponent.h"
#include "game/combat/unit/MoveState.h"
#include "game/combat/unit/UnitModel.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/tween/Tween.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace maskfire {

class GameParam;
class NavMeshAgent;
class Transform;

// An enemy's legs over the navigation mesh: stands guard, walks its patrol route (waiting at
// each point, then turning to the next), or chases the player; runs the enemy's alert decision
// every frame.
class MovementComponent : public BaseComponentOf<UnitModel> {
public:
    // The unit's view and its configuration must exist (the unit refuses to build otherwise).
    explicit MovementComponent(UnitModel& unit);
    ~MovementComponent() override;

    void Update(float deltaTime) override;
    void End() override;

    void MoveToPlayer();
    // Switches the agent off; the state stays MoveToPlayer.
    void StopMove();
    // Cancels the pending wait at a patrol point.
    void KillTween();
    void SetDestination(glm::vec3 position);
    void NextPoint();
    void OnUpdateSpeed();
    void SetState(MoveState moveState) { _moveState = moveState; }

    MoveState State() const { return _moveState; }
    int PathId() const { return _pathID; }
    const std::vector<Transform*>& Path() const { return _path; }
    NavMeshAgent* Agent() const { return _navigationAgent; }
    bool Waiting() const { return _patrolTween.IsActive(); }

    // Squared distance at which a patrol point counts as reached.
    static constexpr float POINT_REACHED_SQR = 0.2f;

private:
    NavMeshAgent* _navigationAgent = nullptr;
    std::shared_ptr<GameParam> _speed;
    MoveState _moveState = MoveState::None;
    UnitModel* _player = nullptr;
    std::vector<Transform*> _path;
    int _pathID = 0;
    TweenHandle _patrolTween;
    NavMeshPath _navPath; // reused for every path calculation
};

} // namespace maskfire
