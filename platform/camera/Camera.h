#pragma once

#include "platform/scene/Script.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>

namespace maskfire {

struct Ray {
    glm::vec3 Origin{0.0f};
    glm::vec3 Direction{0.0f, 0.0f, 1.0f}; // unit length

    glm::vec3 At(float distance) const { return Origin + Direction * distance; }
    // Distance along the ray to the plane y = height, or a negative value when it never gets there.
    float DistanceToHeight(float height) const;
};

// The render camera: a perspective view from its object's placement, looking along +Z.
// Pure math, so world-to-screen and screen-to-ray work headless too. The first enabled camera
// on an active object is the main one; the virtual camera drives it.
class Camera : public Script {
public:
    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    static Camera* Main();
    // Size in pixels of the frame being drawn; the renderer sets it from the drawable.
    static glm::vec2 ScreenSize();
    static void SetScreenSize(glm::vec2 size);

    float FieldOfView = 60.0f; // vertical, degrees
    float NearClip = 0.3f;
    float FarClip = 200.0f;
    glm::vec4 ClearColor{0.12f, 0.13f, 0.16f, 1.0f};

    float Aspect() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

    // Screen pixels (origin bottom-left) and, in z, the distance in front of the camera
    // (negative behind it).
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    Ray ScreenPointToRay(glm::vec2 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace maskfire
