#pragma once

#include "framework/model/BaseBehaviour.h"
#include "framework/ui/GuiAnimType.h"
#include "platform/tween/TweenService.h"

#include <functional>
#include <memory>

namespace maskfire {

class RectTransform;

// An open/close animation of an interface element. It runs on unscaled real time, so windows
// still open and close while the game is paused.
class CustomGuiAnim : public BaseBehaviour {
public:
    using Action = std::function<void()>;

    CustomGuiAnim() = default;
    CustomGuiAnim(const CustomGuiAnim& other);
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    float DurationShow = 0.3f;
    float DurationHide = 0.1f;
    Ease CurveShow = Ease::InOutSine;
    Ease CurveHide = Ease::InOutSine;
    TweenHandle Tween;

    // Kills the running animation without completing it, then plays the open or close one.
    virtual CustomGuiAnim& PlayAnim(GuiAnimType type, Action callback);
    virtual CustomGuiAnim& SetDelay(float delay);
    virtual void PlayOpenAnim(Action callback);
    virtual void PlayCloseAnim(Action callback);
    virtual void Force(GuiAnimType type);

    // The animated rectangle: the target when set, otherwise the component's own.
    RectTransform* GetRectTransform();
    void SetTarget(RectTransform* target);
    void KillTween();

protected:
    void OnDestroy() override { KillTween(); }
    // Eases with `curve`, runs on real time, stores the tween and calls `callback` at its end.
    TweenHandle Run(TweenHandle tween, Ease curve, Action callback);

    RectTransform* _target = nullptr;

private:
    bool _isCached = false;
    RectTransform* _cachedRectTransform = nullptr;
};

} // namespace maskfire
