/*
 * Works out how a canvas maps reference units to screen pixels, which camera it projects with, and
 * whether it roots its tree. CanvasSize and RootGeometry both build on ScaleFactor, and the enable
 * and disable hooks keep the shared list of enabled canvases.
 */
#include "platform/ui/Canvas.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/MainCameraProjection.h"
#include "platform/ui/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace maskfire {

const IWorldToScreen* Canvas::_defaultCamera = nullptr;
std::vector<Canvas*> Canvas::_enabled;

float Canvas::ScaleFactor() const {
    const glm::vec2 screen = Screen::Size();
    if (ReferenceResolution.x <= 0.0f || ReferenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    // Blending logarithms gives a weighted geometric mean of the two ratios. A 2160x1920 screen
    // against 1080x1920 has logs 1 and 0, so a Match of 0.5 scales by 2^0.5, about 1.41.
    const float logWidth = std::log2(screen.x / ReferenceResolution.x);
    const float logHeight = std::log2(screen.y / ReferenceResolution.y);
    const float match = std::clamp(Match, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 Canvas::CanvasSize() const {
    return Screen::Size() / ScaleFactor();
}

RectGeometry Canvas::RootGeometry() const {
    RectGeometry geometry;
    const float scale = ScaleFactor();
    geometry.Size = CanvasSize();
    geometry.Pivot = {0.5f, 0.5f};
    // Local points are scaled first and then moved, which puts the canvas origin at the screen
    // centre.
    geometry.ToScreen = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(Screen::Size() * 0.5f, 0.0f)),
                                   glm::vec3(scale, scale, 1.0f));
    return geometry;
}

const IWorldToScreen* Canvas::Camera() const {
    if (_camera) {
        return _camera;
    }
    return _defaultCamera ? _defaultCamera : &MainCameraProjection::Instance();
}

bool Canvas::IsRoot() const {
    const Transform* own = GetTransform();
    for (const Transform* at = own ? own->Parent() : nullptr; at; at = at->Parent()) {
        if (at->Owner().GetScript<Canvas>()) {
            return false;
        }
    }
    return true;
}

void Canvas::OnEnable() {
    // Keeps a canvas from being listed twice.
    if (std::find(_enabled.begin(), _enabled.end(), this) == _enabled.end()) {
        _enabled.push_back(this);
    }
}

void Canvas::OnDisable() {
    std::erase(_enabled, this);
}

// The list holds plain pointers, so a destroyed canvas must not stay in it.
void Canvas::OnDestroy() {
    std::erase(_enabled, this);
}

} // namespace maskfire
