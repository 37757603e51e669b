#pragma once

#include "framework/ui/BaseWindow.h"
#include "platform/tween/TweenService.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace maskfire {

class BaseButton;
class CustomTutorialFingerAnchor;
class GameObject;
class RectTransform;
class UiText;

// What the player sees of a tutorial: the shooting hint with its full-screen touch blocker and
// its Continue button, and a tip line that types itself out next to what a step points at. The
// window stays out of the window stack, so the windows below it keep taking input; only its
// touch blocker, when on, catches the pointer.
class TutorialWindow : public BaseWindow {
public:
    // Scene data.
    struct Parts {
        GameObject* SwipeTutor = nullptr;   // the shooting hint panel
        GameObject* TouchBlocker = nullptr; // dims the screen and swallows touches
        BaseButton* Continue = nullptr;
        UiText* ShotText = nullptr;                      // the hint's text, typed out when shown
        CustomTutorialFingerAnchor* SwipeArea = nullptr; // where the hint's finger swipes
        GameObject* TipPanel = nullptr;
        UiText* TipText = nullptr;
    };

    TutorialWindow() = default;
    TutorialWindow(const TutorialWindow& other) : BaseWindow(other), _parts(other._parts) {}
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    void SetParts(const Parts& parts) { _parts = parts; }
    const Parts& GetParts() const { return _parts; }
    BaseButton* Continue() const { return _parts.Continue; }

    bool IsPlayingTipsDelay = false;
    bool IsPlayingTipAnim() const { return _textTween.IsActive(); }

    void Init() override;
    BaseUI& Open() override;
    void Close() override;
    void UpdateMe(float deltaTime) override;

    void HideAll();
    void ShowShotTutor();
    void SetTouchBlockerState(bool active);
    // The tip line with the token's text, typed out, below `near` (above it when below would come
    // down onto the menu's buttons); in the middle without an element.
    void ShowTip(std::string_view token, RectTransform* near);
    // Shows the window after `delay` seconds of UpdateMe calls.
    void ShowDelayed(float delay);

    // Types `text` out at `charDuration` seconds a character, on real time; `onComplete` runs
    // when it is done, then every character shows.
    static TweenHandle PlayTextAnim(UiText& text, float charDuration, std::function<void()> onComplete = {});
    // Shows the whole tip at once (not in the frame the tip changed in).
    void ForceTip();
    // Stops the typing where it is.
    void KillAnim();
    void RestoreTargetFrameRaycast();

private:
    static constexpr float TIP_CHAR_ANIM_DURATION = 0.03f;

    void TypeTip(UiText& text);
    void PlaceTip(RectTransform* near);

    Parts _parts;
    TweenHandle _textTween;
    float _tipCharAnimDuration = TIP_CHAR_ANIM_DURATION;
    float _delay = 0.0f;
    int64_t _tipChangingFrame = -1;
};

} // namespace maskfire
