#include "framework/ui/ScaleGuiAnim.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace maskfire {

void ScaleGuiAnim::PlayOpenAnim(Action callback) {
    RectTransform* rect = GetRectTransform();
    if (!rect) {
        CustomGuiAnim::PlayOpenAnim(std::move(callback));
        return;
    }
    Transform& transform = rect->Owner()->GetTransform();
    transform.SetLocalScale(glm::vec3(_showStartScale));
    // Only this animation's own tween: another animation of the element (a slide) may carry
    // the end of the transition, and killing it would leave the element animating for good.
    KillTween();
    Run(TweenService::Instance().Scale(transform, glm::vec3(1.0f), DurationShow), CurveShow, std::move(callback));
}

void ScaleGuiAnim::PlayCloseAnim(Action callback) {
    RectTransform* rect = GetRectTransform();
    if (!rect) {
        CustomGuiAnim::PlayCloseAnim(std::move(callback));
        return;
    }
    KillTween();
    Run(TweenService::Instance().Scale(rect->Owner()->GetTransform(), glm::vec3(_hideEndScale), DurationHide),
        CurveHide, std::move(callback));
}

void ScaleGuiAnim::Force(GuiAnimType type) {
    (void)type;
    KillTween();
    if (RectTransform* rect = GetRectTransform()) {
        rect->Owner()->GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
}

ScaleGuiAnim& ScaleGuiAnim::CopyFrom(const ScaleGuiAnim& source) {
    DurationShow = source.DurationShow;
    DurationHide = source.DurationHide;
    CurveShow = source.CurveShow;
    CurveHide = source.CurveHide;
    _showStartScale = source._showStartScale;
    _hideEndScale = source._hideEndScale;
    return *this;
}

} // namespace maskfire
