/*
 * Shows the tutorial's hints and types their text out. HideAll clears the screen between steps,
 * then ShowTip or ShowShotTutor activates its part and starts a typing tween held in _textTween.
 * The tutorial model completes that typing through ForceTip or drops it through KillAnim. A
 * delayed showing deactivates the window's object while UpdateMe counts down.
 */
#include "game/tutorial/TutorialWindow.h"

#include "framework/localization/Localization.h"
#include "framework/tools/EngineExtensionMethods.h"
#include "framework/ui/BaseButton.h"
#include "game/tutorial/CustomTutorialFingerAnchor.h"
#include "game/tutorial/TutorialFinger.h"
#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Ease.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiText.h"

#include <cmath>
#include <utility>

namespace maskfire {
namespace {

// The tip's distance from the element it speaks of, the lowest it may sit below an element, and
// the lowest above one (the menu's buttons take the bottom fifth), as shares of the screen height.
constexpr float TIP_GAP = 0.1f;
// On a screen 1000 high, a tip below its element sits no lower than 250, and one above it no lower
// than 360.
constexpr float TIP_LOWEST_BELOW = 0.25f;
constexpr float TIP_LOWEST_ABOVE = 0.36f;

int64_t CurrentFrame() {
    return Engine::Current().GetClock().FrameCount();
}

void SetActive(GameObject* object, bool active) {
    // A part that was never set is skipped.
    if (object) {
        object->SetActive(active);
    }
}

} // namespace

void TutorialWindow::RemapReferences(const ReferenceRemap& remap) {
    BaseWindow::RemapReferences(remap);
    // A part left out here would still point into the object this window was copied from.
    remap(_parts.SwipeTutor);
    remap(_parts.TouchBlocker);
    remap(_parts.Continue);
    remap(_parts.ShotText);
    remap(_parts.SwipeArea);
    remap(_parts.TipPanel);
    remap(_parts.TipText);
}

void TutorialWindow::Init() {
    BaseWindow::Init();
}

BaseUI& TutorialWindow::Open() {
    // Cleared before the window shows, so no hint of an earlier step appears with it.
    HideAll();
    return BaseWindow::Open();
}

void TutorialWindow::Close() {
    KillAnim();
    BaseWindow::Close();
}

void TutorialWindow::UpdateMe(float deltaTime) {
    // A spent delay stays at or below zero, so the activation runs at most once for each
    // ShowDelayed.
    if (_delay <= 0.0f) {
        return;
    }
    _delay -= deltaTime;
    if (_delay < 0.0f) {
        IsPlayingTipsDelay = false;
        EngineExtensionMethods::Activate(*Owner());
        BaseWindow::UpdateMe(deltaTime);
    }
}

void TutorialWindow::ShowDelayed(float delay) {
    _delay = delay;
    // A zero or negative delay leaves the window as it is. Otherwise this flag is what makes
    // TutorialModel::Update drive the countdown.
    IsPlayingTipsDelay = delay > 0.0f;
    if (IsPlayingTipsDelay) {
        EngineExtensionMethods::Deactivate(*Owner());
    }
}

void TutorialWindow::HideAll() {
    SetActive(_parts.SwipeTutor, false);
    SetActive(_parts.TouchBlocker, false);
    SetActive(_parts.TipPanel, false);
    KillAnim();
    IsPlayingTipsDelay = false;
}

void TutorialWindow::ShowShotTutor() {
    SetActive(_parts.SwipeTutor, true);
    if (_parts.ShotText) {
        TypeTip(*_parts.ShotText);
    }
}

void TutorialWindow::SetTouchBlockerState(bool active) {
    SetActive(_parts.TouchBlocker, active);
}

void TutorialWindow::ShowTip(std::string_view token, RectTransform* near) {
    if (!_parts.TipPanel || !_parts.TipText) {
        return;
    }
    // Set before TypeTip, which takes the typing time from the number of characters.
    _parts.TipText->SetValue(Localization::Localized(token));
    SetActive(_parts.TipPanel, true);
    PlaceTip(near);
    TypeTip(*_parts.TipText);
}

void TutorialWindow::PlaceTip(RectTransform* near) {
    RectTransform* tip = _parts.TipPanel->GetScript<RectTransform>();
    if (!tip) {
        return;
    }
    const glm::vec2 screen = Screen::Size();
    glm::vec2 at{screen.x * 0.5f, screen.y * 0.5f};
    if (near) {
        const auto corners = near->Geometry().ScreenCorners();
        // Corners 0 and 2 are opposite, and taking the minimum and maximum works whichever of them
        // is higher.
        const float bottom = std::fmin(corners[0].y, corners[2].y);
        const float top = std::fmax(corners[0].y, corners[2].y);
        // Below the element, where panels that hold it (an item's actions) rarely reach; above it
        // when that would come down onto the menu's buttons.
        const float below = bottom - screen.y * TIP_GAP;
        // On a screen 1000 high, an element from 600 to 700 gets its tip at 500. From 300 to 400,
        // below would be 200, under the limit of 250, so the tip goes above at 500. From 50 to
        // 150, above would be 250, which is raised to 360.
        at.y = below >= screen.y * TIP_LOWEST_BELOW ? below
                                                    : std::fmax(top + screen.y * TIP_GAP, screen.y * TIP_LOWEST_ABOVE);
    }
    tip->SetScreenPosition(at);
}

void TutorialWindow::TypeTip(UiText& text) {
    // Two typings at once would fight over the visible character count.
    KillAnim();
    // Lets ForceTip ignore the input of the very frame that brought the tip up.
    _tipChangingFrame = CurrentFrame();
    _textTween = PlayTextAnim(text, _tipCharAnimDuration);
}

TweenHandle TutorialWindow::PlayTextAnim(UiText& text, float charDuration, std::function<void()> onComplete) {
    const int count = text.CharacterCount();
    text.MaxVisibleCharacters = 0;
    UiText* target = &text;
    // Linear easing gives each character the same time, and unscaled time keeps the typing going
    // while the game is paused. The cast drops the fraction, so 3.7 shows three characters.
    return TweenService::Instance()
        .Float(
            0.0f, static_cast<float>(count), static_cast<float>(count) * charDuration,
            [target](float shown) { target->MaxVisibleCharacters = static_cast<int>(shown); }, target)
        .SetEase(Ease::Linear)
        .SetUnscaled(true)
        .OnComplete([target, onComplete = std::move(onComplete)] {
            if (onComplete) {
                onComplete();
            }
            // Lifts the limit, so the text is shown whole however the count was rounded.
            target->MaxVisibleCharacters = -1;
        });
}

void TutorialWindow::ForceTip() {
    if (_tipChangingFrame == CurrentFrame()) {
        return;
    }
    // The handle is emptied before Kill(true) completes the tween: a completion callback that
    // starts a new typing keeps its own handle.
    TweenHandle typing = std::exchange(_textTween, {});
    typing.Kill(true);
}

void TutorialWindow::KillAnim() {
    TweenHandle typing = std::exchange(_textTween, {});
    // Without the true flag the typing is dropped, not completed; the next TypeTip starts again
    // from zero characters.
    typing.Kill();
}

void TutorialWindow::RestoreTargetFrameRaycast() {
    // Lets go of the handle without calling Kill, after which ForceTip and KillAnim have no typing
    // to act on.
    _textTween = {};
}

} // namespace maskfire
