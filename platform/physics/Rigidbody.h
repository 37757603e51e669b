#pragma once

#include "platform/scene/Script.h"

#include <glm/vec3.hpp>

#include <memory>

namespace maskfire {

class PhysicsWorld;

enum class ForceMode : int32_t { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 3 };

// Makes the collider on the same object a moving body. Dynamic bodies drive their object's
// transform; kinematic bodies follow it. Settings made before the body is simulated are kept
// and applied when it enters the world.
class Rigidbody final : public Script {
public:
    Rigidbody() = default;
    explicit Rigidbody(float mass, bool kinematic = false);
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    void SetMass(float mass);
    bool IsKinematic() const { return _kinematic; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    bool FreezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);
    float Drag() const { return _drag; }
    float AngularDrag() const { return _angularDrag; }
    void SetDrag(float linear, float angular);

    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(glm::vec3 velocity);
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);

    // Simulated: has an enabled collider on its object inside a physics world.
    bool IsSimulated() const { return _entry != nullptr; }

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Refresh();

    void* _entry = nullptr; // the body's record in the world while simulated
    PhysicsWorld* _world = nullptr;
    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};
    glm::vec3 _pendingImpulse{0.0f}; // impulses given before the body was simulated
    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _kinematic = false;
    bool _useGravity = true;
    bool _freezeRotation = false;
    bool _jointed = false; // a joint has read it: the world looks at its joints when it changes
};

} // namespace maskfire
