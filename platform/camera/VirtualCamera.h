#pragma once

#include "platform/camera/Camera.h"
#include "platform/scene/Object.h"
#include "platform/scene/Script.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

namespace maskfire {

class GameObject;

// Smooth shaking: position and rotation wobble by AmplitudeGain times the amplitudes, at
// Frequency times FrequencyGain. A gain of 0 is no shake at all.
struct CameraNoise {
    float AmplitudeGain = 0.0f;
    float FrequencyGain = 1.0f;
    glm::vec3 PositionAmplitude{0.25f, 0.25f, 0.25f}; // metres
    glm::vec3 RotationAmplitude{1.2f, 1.2f, 0.6f};    // degrees
    float Frequency = 9.0f;                           // Hz
};

// Where a rig's follow offset is measured: in the world, or turned with the rig's parent object
// (a menu camera orbits a character as its parent turns).
enum class CameraOffsetSpace : int32_t { World = 0, Parent = 1 };

// A camera rig that places the render camera: follows a target at an offset with damping, optionally turns to look at a
// target, and adds noise for shakes. It keeps its own pose and writes pose and field of view to the output camera after
// the frame's updates.
class VirtualCamera : public Script {
public:
    VirtualCamera();
    VirtualCamera(const VirtualCamera& other);
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    void SetFollow(GameObject* target);
    void SetLookAt(GameObject* target);
    GameObject* FollowTarget() const { return _follow.Get(); }
    GameObject* LookAtTarget() const { return _lookAt.Get(); }
    // The camera driven; none drives the main camera.
    void SetOutput(Camera* camera) { _output = camera; }
    Camera* Output() const;

    glm::vec3 FollowOffset{0.0f, 14.0f, -7.0f};
    CameraOffsetSpace OffsetSpace = CameraOffsetSpace::World;
    glm::vec3 Damping{0.25f, 0.25f, 0.25f}; // seconds to close most of the gap, per axis; 0 = rigid
    float FieldOfView = 50.0f;              // degrees; tweened by the game
    CameraNoise Noise;

    // Jumps to the target without damping (level start, teleports).
    void SnapToTarget();
    // Moves the rig by `deltaTime` seconds and writes the output camera.
    void Step(float deltaTime);
    glm::vec3 Position() const { return _position; }
    glm::quat Rotation() const { return _rotation; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // The turn applied to the offset: none in world space, the parent's rotation in parent space.
    glm::quat OffsetFrame() const;
    glm::vec3 NoiseOffset(glm::vec3& eulerOut) const;

    Ref<GameObject> _follow;
    Ref<GameObject> _lookAt;
    Ref<Camera> _output;
    glm::vec3 _position{0.0f};
    glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float _noiseTime = 0.0f;
    bool _placed = false;
};

} // namespace maskfire
