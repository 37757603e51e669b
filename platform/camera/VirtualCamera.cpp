/*
 * Moves a rig pose towards a follow target, turns it, and writes it with shake and field of view
 * to a camera. LateUpdate and SnapToTarget both go through Step, which works in a fixed order:
 * position, rotation from that new position, noise time, then output. The rig's own pose never
 * contains the shake, so noise cannot build up from frame to frame.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <cmath>

namespace maskfire {

VirtualCamera::VirtualCamera() {
    ReceiveEngineUpdates();
}

VirtualCamera::VirtualCamera(const VirtualCamera& other)
    : Script(other),
      FollowOffset(other.FollowOffset),
      OffsetSpace(other.OffsetSpace),
      Damping(other.Damping),
      FieldOfView(other.FieldOfView),
      Noise(other.Noise),
      _follow(other._follow),
      _lookAt(other._lookAt),
      _output(other._output) {
    // The default constructor does not run for a copy, so the call is repeated here. The pose,
    // noise time and _placed are not copied: a clone starts unplaced and jumps to its target on
    // its first Step.
    ReceiveEngineUpdates();
}

void VirtualCamera::RemapReferences(const ReferenceRemap& remap) {
    remap(_follow);
    remap(_lookAt);
    remap(_output);
}

void VirtualCamera::SetFollow(GameObject* target) {
    _follow = target;
}

void VirtualCamera::SetLookAt(GameObject* target) {
    _lookAt = target;
}

Camera* VirtualCamera::Output() const {
    Camera* output = _output.Get();
    // Looked up on each call and not stored, so a rig without its own output follows a change of
    // main camera.
    return output ? output : Camera::Main();
}

void VirtualCamera::Awake() {
    if (const Transform* transform = GetTransform()) {
        _position = transform->Position();
        _rotation = transform->Rotation();
    }
}

void VirtualCamera::LateUpdate() {
    // Without an engine the step is 0 seconds: damped axes hold still and the noise does not
    // advance.
    Step(Engine::Exists() ? Engine::Current().GetClock().DeltaTime() : 0.0f);
}

void VirtualCamera::SnapToTarget() {
    // Clearing the flag is what makes the jump: with a delta of 0 the damped blend would be 0 and
    // the rig would stay put. With no follow target the flag stays false, so the next target found
    // is jumped to.
    _placed = false;
    Step(0.0f);
}

glm::quat VirtualCamera::OffsetFrame() const {
    const Transform* transform = GetTransform();
    const Transform* parent = transform ? transform->Parent() : nullptr;
    return OffsetSpace == CameraOffsetSpace::Parent && parent ? parent->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void VirtualCamera::Step(float deltaTime) {
    const glm::quat frame = OffsetFrame();
    const glm::vec3 offset = frame * FollowOffset;
    if (const GameObject* follow = _follow.Get()) {
        const glm::vec3 desired = follow->GetTransform().Position() + offset;
        if (!_placed) {
            _position = desired;
        } else {
            for (int axis = 0; axis < 3; ++axis) {
                // Exponential approach: frame-rate independent, never overshoots.
                const float damping = Damping[axis];
                // With damping 0.25 and a 1/60 s step, blend is 1 - exp(-0.267), about 0.23. After
                // 0.25 s in total about 98% of the gap is closed. Zero or negative damping takes
                // the whole gap at once and avoids the division.
                const float blend = damping <= 0.0f ? 1.0f : 1.0f - std::exp(-deltaTime * 4.0f / damping);
                _position[axis] += (desired[axis] - _position[axis]) * blend;
            }
        }
        _placed = true;
    }
    if (const GameObject* lookAt = _lookAt.Get()) {
        const glm::vec3 toTarget = lookAt->GetTransform().Position() - _position;
        // A target practically at the rig's position gives no direction to normalize, so the
        // previous rotation is kept.
        if (glm::dot(toTarget, toTarget) > 1e-8f) {
            _rotation = Transform::LookRotation(glm::normalize(toTarget));
        }
    } else if (_follow.Get()) {
        // Without a look-at target the rig looks along the offset towards the follow target.
        // Straight down, the top of the view is the frame's forward.
        const glm::vec3 along = -offset;
        // The view direction comes from the offset, not the damped position, so lag does not tilt
        // the view. The default offset (0, 14, -7) has a y share of about 0.89 and uses world up;
        // (0, 10, 0) has 1.0, where world up would be parallel to the view.
        if (glm::dot(along, along) > 1e-8f) {
            _rotation = Transform::LookRotation(glm::normalize(along), std::abs(along.y) > 0.999f * glm::length(along)
                                                                           ? frame * glm::vec3(0.0f, 0.0f, 1.0f)
                                                                           : glm::vec3(0.0f, 1.0f, 0.0f));
        }
    }
    // The gain is accumulated into the time, so changing it alters the speed of the shake without
    // a jump in phase.
    _noiseTime += deltaTime * Noise.FrequencyGain;

    Camera* camera = Output();
    if (!camera || !camera->GetTransform()) {
        return;
    }
    glm::vec3 euler{0.0f};
    const glm::vec3 shake = NoiseOffset(euler);
    Transform& transform = *camera->GetTransform();
    // The shake is turned by the rig's rotation, so it moves along the view's axes and not the
    // world's.
    transform.SetPositionAndRotation(_position + _rotation * shake, _rotation * Transform::FromEuler(euler));
    camera->FieldOfView = FieldOfView;
}

glm::vec3 VirtualCamera::NoiseOffset(glm::vec3& eulerOut) const {
    if (Noise.AmplitudeGain == 0.0f) {
        eulerOut = glm::vec3(0.0f);
        return glm::vec3(0.0f);
    }
    // Sums of sines at unrelated rates: smooth, repeatable, never settles into a visible pattern.
    const float t = _noiseTime * Noise.Frequency * 6.2831853f;
    const auto wave = [t](float a, float b, float phase) {
        // The weights add up to 1, so a wave stays within -1..1 and the amplitude times the gain
        // is the largest offset per axis.
        return 0.6f * std::sin(t * a + phase) + 0.4f * std::sin(t * b + phase * 1.7f);
    };
    const float gain = Noise.AmplitudeGain;
    eulerOut = glm::vec3(wave(1.0f, 2.31f, 0.3f), wave(0.87f, 1.93f, 1.1f), wave(1.13f, 2.77f, 2.3f)) *
               Noise.RotationAmplitude * gain;
    return glm::vec3(wave(0.93f, 2.11f, 0.7f), wave(1.07f, 1.71f, 1.9f), wave(0.79f, 2.53f, 2.9f)) *
           Noise.PositionAmplitude * gain;
}

} // namespace maskfire
