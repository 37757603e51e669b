#pragma once

#include "platform/navigation/NavMeshPath.h"
#include "platform/scene/Script.h"

#include <glm/vec3.hpp>

#include <memory>

namespace maskfire {

class NavigationWorld;

// Walks its object over the navigation mesh toward a destination, steering around walls and
// other agents, and stops once within StoppingDistance of it. Enabled agents stand on the mesh
// at their object's position; a disabled agent leaves the crowd and its object stays put.
class NavMeshAgent final : public Script {
public:
    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& other);
    ~NavMeshAgent() override;

    float Speed() const { return _speed; }
    void SetSpeed(float speed);
    float Acceleration() const { return _acceleration; }
    void SetAcceleration(float acceleration);
    float AngularSpeed() const { return _angularSpeed; } // degrees per second
    void SetAngularSpeed(float degreesPerSecond);
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    // Height of the object's origin above the mesh.
    float BaseOffset() const { return _baseOffset; }
    void SetBaseOffset(float offset) { _baseOffset = offset; }
    // Turns the object to face where it walks.
    bool UpdateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool update) { _updateRotation = update; }

    // A path from where the agent stands; false when there is none.
    bool CalculatePath(glm::vec3 target, NavMeshPath& path) const;
    // Walks a path made by CalculatePath to its end; an invalid path changes nothing.
    bool SetPath(const NavMeshPath& path);
    bool SetDestination(glm::vec3 target);
    void ResetPath();
    // Moves the agent and its object to the nearest mesh point at once, dropping its path.
    bool Warp(glm::vec3 position);
    bool IsStopped() const { return _isStopped; }
    void SetIsStopped(bool stopped);

    bool IsOnNavMesh() const { return _crowdIndex >= 0; }
    bool HasPath() const { return _hasDestination; }
    glm::vec3 Destination() const { return _destination; }
    float RemainingDistance() const { return _remainingDistance; }
    glm::vec3 Velocity() const { return _velocity; }
    glm::vec3 NextPosition() const { return _position; }

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;

    NavigationWorld* _world = nullptr;
    int _crowdIndex = -1;
    glm::vec3 _destination{0.0f};
    glm::vec3 _position{0.0f};
    glm::vec3 _velocity{0.0f};
    float _remainingDistance = 0.0f;
    float _speed = 3.5f;
    float _acceleration = 8.0f;
    float _angularSpeed = 720.0f;
    float _stoppingDistance = 0.0f;
    float _radius = 0.4f;
    float _height = 1.8f;
    float _baseOffset = 0.0f;
    bool _updateRotation = true;
    bool _hasDestination = false;
    bool _isStopped = false;
};

} // namespace maskfire
