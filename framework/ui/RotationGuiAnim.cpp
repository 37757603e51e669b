/*
 * Turns the element about its z axis from a start angle to zero; without a rectangle the base
 * class's open animation runs instead.
 */
#include "framework/ui/RotationGuiAnim.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace maskfire {

void RotationGuiAnim::PlayOpenAnim(Action callback) {
    RectTransform* rect = GetRectTransform();
    if (!rect) {
        CustomGuiAnim::PlayOpenAnim(std::move(callback));
        return;
    }
    Transform& transform = rect->Owner()->GetTransform();
    transform.SetLocalEulerAngles({0.0f, 0.0f, _outOffScreenRotation});
    Run(TweenService::Instance().Rotate(transform, glm::vec3(0.0f), DurationShow), CurveShow, std::move(callback))
        .SetDelay(_delay);
}

// Adds to the start delay rather than replacing it: 0.2 stored and 0.3 passed set 0.5.
CustomGuiAnim& RotationGuiAnim::SetDelay(float delay) {
    Tween.SetDelay(_delay + delay);
    return *this;
}

} // namespace maskfire
