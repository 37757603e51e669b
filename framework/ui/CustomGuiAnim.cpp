/*
 * Drives one open or close animation at a time through the Tween handle. PlayAnim clears the
 * previous tween and dispatches to the open or close method, which derived classes can override
 * and build with Run. SetDelay acts on the current Tween, so it belongs after PlayAnim.
 */
#include "framework/ui/CustomGuiAnim.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"

namespace maskfire {

// The running tween and the cached rectangle are not copied, so a clone looks up its own rectangle
// on first use.
CustomGuiAnim::CustomGuiAnim(const CustomGuiAnim& other)
    : BaseBehaviour(other),
      DurationShow(other.DurationShow),
      DurationHide(other.DurationHide),
      CurveShow(other.CurveShow),
      CurveHide(other.CurveHide),
      _target(other._target) {}

void CustomGuiAnim::RemapReferences(const ReferenceRemap& remap) {
    remap(_target);
}

RectTransform* CustomGuiAnim::GetRectTransform() {
    if (!_isCached) {
        _cachedRectTransform = _target ? _target : (Owner() ? Owner()->GetScript<RectTransform>() : nullptr);
        _isCached = true;
    }
    return _cachedRectTransform;
}

void CustomGuiAnim::SetTarget(RectTransform* target) {
    _target = target;
    _cachedRectTransform = target;
    _isCached = true;
}

void CustomGuiAnim::KillTween() {
    Tween.Kill(false);
    Tween = {};
}

CustomGuiAnim& CustomGuiAnim::PlayAnim(GuiAnimType type, Action callback) {
    KillTween();
    if (type == GuiAnimType::Open) {
        PlayOpenAnim(std::move(callback));
    } else if (type == GuiAnimType::Close) {
        PlayCloseAnim(std::move(callback));
    }
    return *this;
}

CustomGuiAnim& CustomGuiAnim::SetDelay(float delay) {
    Tween.SetDelay(delay);
    return *this;
}

void CustomGuiAnim::PlayOpenAnim(Action callback) {
    // With no motion here, the callback runs at once and code waiting for the end still continues.
    if (callback) {
        callback();
    }
}

void CustomGuiAnim::PlayCloseAnim(Action callback) {
    if (callback) {
        callback();
    }
}

void CustomGuiAnim::Force(GuiAnimType type) {
    (void)type;
}

TweenHandle CustomGuiAnim::Run(TweenHandle tween, Ease curve, Action callback) {
    tween.SetEase(curve).SetUpdate(TweenUpdateType::Normal, true);
    if (callback) {
        tween.OnComplete(std::move(callback));
    }
    // Keeping the handle lets KillTween and SetDelay reach this animation later.
    Tween = tween;
    return tween;
}

} // namespace maskfire
