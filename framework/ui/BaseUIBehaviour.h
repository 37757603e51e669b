#pragma once

#include "framework/model/BaseBehaviour.h"
#include "framework/ui/GuiAnimType.h"
#include "platform/tween/TweenService.h"

#include <glm/vec2.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace maskfire {

class CustomGuiAnim;
class RectTransform;

// Any interface element: caches its layout rectangle, collects its open/close animations and
// runs the view-state machine that shows or hides it with them.
class BaseUIBehaviour : public BaseBehaviour {
public:
    using Action = std::function<void()>;
    enum class State : int32_t { None = 0, Opened = 1, Closed = 2, PlayingAnim = 3 };

    BaseUIBehaviour() = default;
    // Copies start uncached, at rest, without tweens.
    BaseUIBehaviour(const BaseUIBehaviour& other) : BaseBehaviour(other) {}

    glm::vec2 StartPos{0.0f};

    State ViewState() const { return _viewState; }
    // A change stores the state and calls one hook (Opened, Closed, PlayingAnim; None none).
    void SetViewState(State state);
    const std::vector<CustomGuiAnim*>& CustomAnims() const { return _customAnims; }
    RectTransform* GetRectTransform();

    virtual void PlayShow(Action callback = {}, float delay = 0.0f);
    virtual void PlayHide(Action callback = {}, float delay = 0.0f);
    virtual void PlayAnim(GuiAnimType animType, Action callback = {}, float delay = 0.0f);
    virtual void OnAnimStarted() {}
    virtual void OnOpened() {}
    virtual void OnClosed() {}
    // Jumps to the end of the transition without animating.
    virtual void ForceAnim(GuiAnimType animType, Action callback = {});

    // Layout.
    int SiblingIndex();
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void SetSiblingIndex(int index);
    glm::vec2 LocalPosition();
    BaseUIBehaviour& SetPosition(float x, float y, float scale = 1.0f);
    BaseUIBehaviour& SetSize(float x, float y, float scale = 1.0f);
    BaseUIBehaviour& SetSize(glm::vec2 size, float scale = 1.0f) { return SetSize(size.x, size.y, scale); }
    glm::vec2 GetSize();
    BaseUIBehaviour& SetScale(float scale);

    // Tweens on the game's manual tween step.
    TweenHandle AnimateScale(float value, float duration, std::optional<Ease> ease = {},
                             std::optional<float> delay = {}, Action onComplete = {});
    TweenHandle AnimateRotation(float value, float duration, std::optional<Ease> ease = {},
                                std::optional<float> delay = {}, Action onComplete = {});
    // None (and `onComplete` at once) when already there.
    TweenHandle AnimatePosition(glm::vec2 targetPos, float duration, std::optional<Ease> ease = {},
                                Action onComplete = {});
    void KillAnimTweens();

protected:
    // Rectangle, start position and the animations of active objects on and below this one.
    void Cache();
    bool IsCached() const { return _cached; }
    void AddCustomAnim(CustomGuiAnim* anim) { _customAnims.push_back(anim); }

private:
    TweenHandle Finish(TweenHandle tween, std::optional<Ease> ease, std::optional<float> delay, Action onComplete);

    RectTransform* _rect = nullptr;
    bool _cached = false;
    TweenHandle _positionTween;
    TweenHandle _scaleTween;
    TweenHandle _rotationTween;
    State _viewState = State::None;
    std::vector<CustomGuiAnim*> _customAnims;
};

} // namespace maskfire
