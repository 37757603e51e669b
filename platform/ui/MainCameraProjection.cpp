/*
 * Projects world points through whichever camera is main at the time of the call.
 */
#include "platform/ui/MainCameraProjection.h"

#include "platform/camera/Camera.h"

namespace maskfire {

const MainCameraProjection& MainCameraProjection::Instance() {
    static const MainCameraProjection projection;
    return projection;
}

bool MainCameraProjection::WorldToScreen(glm::vec3 world, glm::vec2& screen) const {
    const Camera* camera = Camera::Main();
    if (!camera || !camera->GetTransform()) {
        return false;
    }
    const glm::vec3 point = camera->WorldToScreenPoint(world);
    // A point with no positive depth has no usable screen position; `screen` is left untouched, so
    // callers must check the result.
    if (point.z <= 0.0f) {
        return false;
    }
    screen = {point.x, point.y};
    return true;
}

} // namespace maskfire
