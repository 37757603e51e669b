/*
 * Shows and hides an interface element through its custom animations, and offers layout helpers
 * and tweens for scale, rotation and position. A transition goes through PlayingAnim to Opened or
 * Closed, or straight there when the element has no animations, and each state change calls one
 * hook. The rectangle, start position and animations are looked up lazily by Cache. Each kind of
 * tween has its own handle, so the three kinds can run side by side while a new tween replaces the
 * old one of its kind.
 */
#include "framework/ui/BaseUIBehaviour.h"

#include "framework/tools/EngineExtensionMethods.h"
#include "framework/ui/CustomGuiAnim.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <glm/geometric.hpp>

namespace maskfire {

void BaseUIBehaviour::SetViewState(State state) {
    if (_viewState == state) {
        return;
    }
    // Stored before the hook runs, so a hook that reads ViewState sees the new state, and one that
    // sets the same state again returns early.
    _viewState = state;
    switch (state) {
        case State::Opened: OnOpened(); break;
        case State::Closed: OnClosed(); break;
        case State::PlayingAnim: OnAnimStarted(); break;
        case State::None: break;
    }
}

RectTransform* BaseUIBehaviour::GetRectTransform() {
    if (!_cached) {
        Cache();
    }
    return _rect;
}

// Found animations are appended, so those added through AddCustomAnim stay, and each further call
// appends the found ones again. StartPos is the anchored position at the moment of caching.
void BaseUIBehaviour::Cache() {
    _rect = Owner() ? Owner()->GetScript<RectTransform>() : nullptr;
    if (_rect) {
        StartPos = _rect->AnchoredPosition();
    }
    if (Owner()) {
        std::vector<CustomGuiAnim*> found;
        Owner()->GetScriptsInChildren(found, false, TypeMatch::Derived);
        _customAnims.insert(_customAnims.end(), found.begin(), found.end());
    }
    _cached = true;
}

void BaseUIBehaviour::PlayShow(Action callback, float delay) {
    PlayAnim(GuiAnimType::Open, std::move(callback), delay);
}

void BaseUIBehaviour::PlayHide(Action callback, float delay) {
    PlayAnim(GuiAnimType::Close, std::move(callback), delay);
}

// If the view is already in the end state, the callback runs at once and no hook is called. A call
// made during PlayingAnim does not match either end state and starts a new transition.
void BaseUIBehaviour::PlayAnim(GuiAnimType animType, Action callback, float delay) {
    const State end = animType == GuiAnimType::Open ? State::Opened : State::Closed;
    if (_viewState == end) {
        if (callback) {
            callback();
        }
        return;
    }
    if (_customAnims.empty() && !_cached) {
        Cache();
    }
    if (_customAnims.empty()) {
        // Without animations the element is switched at once. The callback still runs before the
        // state hook, the same order as in the animated path.
        EngineExtensionMethods::SetActive(*Owner(), animType == GuiAnimType::Open);
        if (callback) {
            callback();
        }
        SetViewState(end);
        return;
    }
    // An opening element must be active before its animations start; a closing one stays active
    // until the completion below, so that its animation can be seen.
    if (animType == GuiAnimType::Open) {
        EngineExtensionMethods::Activate(*Owner());
    }
    SetViewState(State::PlayingAnim);
    Action completion = [this, animType, end, callback = std::move(callback)] {
        if (animType == GuiAnimType::Close) {
            EngineExtensionMethods::Deactivate(*Owner());
        }
        if (callback) {
            callback();
        }
        SetViewState(end);
    };
    // The first animation's end ends the whole transition.
    for (size_t i = 0; i < _customAnims.size(); ++i) {
        _customAnims[i]->PlayAnim(animType, i == 0 ? completion : Action{}).SetDelay(delay);
    }
}

// Here the callback comes first, before the object is switched and the state hook runs. Cache
// precedes the forced animations, so StartPos is recorded before they jump to their end.
void BaseUIBehaviour::ForceAnim(GuiAnimType animType, Action callback) {
    if (callback) {
        callback();
    }
    EngineExtensionMethods::SetActive(*Owner(), animType == GuiAnimType::Open);
    SetViewState(animType == GuiAnimType::Open ? State::Opened : State::Closed);
    if (!_cached) {
        Cache();
    }
    for (CustomGuiAnim* anim : _customAnims) {
        anim->Force(animType);
    }
}

int BaseUIBehaviour::SiblingIndex() {
    GetRectTransform();
    return transform()->SiblingIndex();
}

void BaseUIBehaviour::SetAsFirstSibling() {
    transform()->SetSiblingIndex(0);
}

void BaseUIBehaviour::SetAsLastSibling() {
    Transform* own = transform();
    const Transform* parent = own->Parent();
    // With four children the last index is 3. Without a parent the index is left as it is.
    own->SetSiblingIndex(parent ? static_cast<int>(parent->ChildCount()) - 1 : own->SiblingIndex());
}

void BaseUIBehaviour::SetSiblingIndex(int index) {
    transform()->SetSiblingIndex(index);
}

glm::vec2 BaseUIBehaviour::LocalPosition() {
    RectTransform* rect = GetRectTransform();
    return rect ? glm::vec2(rect->LocalPosition()) : glm::vec2(transform()->LocalPosition());
}

// The scale multiplies the coordinates, not the element's own scale, and z is reset to 0.
BaseUIBehaviour& BaseUIBehaviour::SetPosition(float x, float y, float scale) {
    if (RectTransform* rect = GetRectTransform()) {
        rect->SetLocalPosition({x * scale, y * scale, 0.0f});
    }
    return *this;
}

BaseUIBehaviour& BaseUIBehaviour::SetSize(float x, float y, float scale) {
    if (RectTransform* rect = GetRectTransform()) {
        rect->SetSizeWithCurrentAnchors(0, x * scale);
        rect->SetSizeWithCurrentAnchors(1, y * scale);
    }
    return *this;
}

glm::vec2 BaseUIBehaviour::GetSize() {
    RectTransform* rect = GetRectTransform();
    return rect ? rect->SizeDelta() : glm::vec2(0.0f);
}

// Resizes the rectangle relative to its current size, so calls add up: a width of 100 becomes 50
// after SetScale(0.5) and 25 after a second one.
BaseUIBehaviour& BaseUIBehaviour::SetScale(float scale) {
    RectTransform* rect = GetRectTransform();
    return rect ? SetSize(rect->RectSize(), scale) : *this;
}

// Common setup for the three tween kinds. Ease and delay are applied only when given, otherwise
// the tween keeps what the service set.
TweenHandle BaseUIBehaviour::Finish(TweenHandle tween, std::optional<Ease> ease, std::optional<float> delay,
                                    Action onComplete) {
    tween.SetUpdate(TweenUpdateType::Manual);
    if (ease) {
        tween.SetEase(*ease);
    }
    if (delay) {
        tween.SetDelay(*delay);
    }
    tween.OnComplete([this, tween, onComplete = std::move(onComplete)] {
        if (onComplete) {
            onComplete();
        }
        // The handles are compared after onComplete has run. If that callback started a new tween
        // of the same kind, its handle differs and is kept; only the finished tween's handle is
        // cleared.
        for (TweenHandle* handle : {&_positionTween, &_scaleTween, &_rotationTween}) {
            if (*handle == tween) {
                *handle = {};
            }
        }
    });
    return tween;
}

TweenHandle BaseUIBehaviour::AnimateScale(float value, float duration, std::optional<Ease> ease,
                                          std::optional<float> delay, Action onComplete) {
    // The previous scale tween must end first, or both would write the same scale.
    _scaleTween.Kill(false);
    _scaleTween = Finish(TweenService::Instance().Scale(*transform(), glm::vec3(value), duration), ease, delay,
                         std::move(onComplete));
    return _scaleTween;
}

TweenHandle BaseUIBehaviour::AnimateRotation(float value, float duration, std::optional<Ease> ease,
                                             std::optional<float> delay, Action onComplete) {
    _rotationTween.Kill(false);
    _rotationTween = Finish(TweenService::Instance().Rotate(*transform(), {0.0f, 0.0f, value}, duration), ease, delay,
                            std::move(onComplete));
    return _rotationTween;
}

TweenHandle BaseUIBehaviour::AnimatePosition(glm::vec2 targetPos, float duration, std::optional<Ease> ease,
                                             Action onComplete) {
    RectTransform* rect = GetRectTransform();
    // Without a rectangle, or when already within 1e-6 of the target, onComplete runs before this
    // call returns and the handle is empty. Callers can't count on it coming later.
    if (!rect || glm::distance(rect->AnchoredPosition(), targetPos) < 1e-6f) {
        if (onComplete) {
            onComplete();
        }
        return {};
    }
    _positionTween.Kill(false);
    _positionTween = Finish(TweenService::Instance().MoveAnchored(*rect, targetPos, duration), ease, std::nullopt,
                            std::move(onComplete));
    return _positionTween;
}

// Affects the open and close animations only; tweens started by the Animate methods keep running.
void BaseUIBehaviour::KillAnimTweens() {
    for (CustomGuiAnim* anim : _customAnims) {
        anim->KillTween();
    }
}

} // namespace maskfire
