/*
 * Keeps one list of enabled cameras and one frame size for the whole program, and converts between
 * world space and screen pixels. Enabling or disabling a camera edits the list, whose front entry
 * is the main camera. The matrices are rebuilt on each call from the transform, the lens fields
 * and the screen size, so both conversions follow the current values with no refresh step.
 */
#include "platform/camera/Camera.h"

#include "platform/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <vector>

namespace maskfire {
namespace {

std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

glm::vec2& Screen() {
    static glm::vec2 size{540.0f, 960.0f};
    return size;
}

} // namespace

float Ray::DistanceToHeight(float height) const {
    // A nearly level ray would divide by almost zero. Otherwise, from height 10 with Direction.y =
    // -0.5, height 0 is (0 - 10) / -0.5 = 20 away.
    if (std::abs(Direction.y) < 1e-6f) {
        return -1.0f;
    }
    return (height - Origin.y) / Direction.y;
}

Camera::Camera(const Camera& other)
    : Script(other),
      FieldOfView(other.FieldOfView),
      NearClip(other.NearClip),
      FarClip(other.FarClip),
      ClearColor(other.ClearColor) {}

Camera::~Camera() {
    // The list holds raw pointers, so a camera left in it would let Main return a destroyed
    // object.
    std::erase(EnabledCameras(), this);
}

Camera* Camera::Main() {
    return EnabledCameras().empty() ? nullptr : EnabledCameras().front();
}

glm::vec2 Camera::ScreenSize() {
    return Screen();
}

void Camera::SetScreenSize(glm::vec2 size) {
    // At least one pixel per side keeps Aspect and ScreenPointToRay from dividing by zero.
    Screen() = glm::max(size, glm::vec2(1.0f));
}

void Camera::OnEnable() {
    if (std::find(EnabledCameras().begin(), EnabledCameras().end(), this) == EnabledCameras().end()) {
        EnabledCameras().push_back(this);
    }
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

float Camera::Aspect() const {
    const glm::vec2 size = ScreenSize();
    return size.x / size.y;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform* transform = GetTransform();
    if (!transform) {
        return glm::mat4(1.0f);
    }
    const glm::vec3 eye = transform->Position();
    return glm::lookAtLH(eye, eye + transform->Forward(), transform->Up());
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(FieldOfView), Aspect(), NearClip, FarClip);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    const glm::vec2 size = ScreenSize();
    if (std::abs(clip.w) < 1e-8f) {
        return {0.0f, 0.0f, view.z};
    }
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, view.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    const glm::vec2 size = ScreenSize();
    const glm::vec2 ndc = screen / size * 2.0f - 1.0f;
    const glm::mat4 inverse = glm::inverse(ViewProjection());
    // The projection maps depth to -1..1, so these z values pick the near and far planes. The ray
    // therefore starts on the near plane, not at the eye.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

} // namespace maskfire
