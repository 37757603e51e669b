/*
 * Keeps at most one current finger, copied from a template, and shows it in one of two ways. It is
 * either placed straight on an element, or glides from a start position to a button and begins
 * clicking once it lands. The static methods work on the current finger and do nothing when there
 * is none; UpdateMe then moves the hand by the chosen animation. The glide's completion refers to
 * the finger itself, so the glide is killed whenever the finger goes.
 */
#include "game/tutorial/TutorialFinger.h"

#include "framework/tools/TemplateRegistry.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/GameUI.h"
#include "game/tutorial/CustomTutorialFingerAnchor.h"
#include "game/ui/hud/HUD.h"
#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Ease.h"
#include "platform/ui/RectTransform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>

namespace maskfire {
namespace {

// Positions with a smaller squared length count as no position at all.
constexpr float NO_POSITION = 9.9999994e-11f;
// How far a click presses the hand in.
constexpr float CLICK_DEPTH = 0.2f;

// Compares squared lengths: {0.001, 0} gives 0.000001 and is a position, {0.000005, 0} gives
// 0.000000000025 and is not. A caller therefore cannot ask for the exact origin; a zero means "use
// the element's own offset".
bool IsZero(glm::vec2 position) {
    return glm::dot(position, position) < NO_POSITION;
}

} // namespace

void TutorialFinger::RemapReferences(const ReferenceRemap& remap) {
    BaseUIBehaviour::RemapReferences(remap);
    remap(_hand);
}

// Overwrites the current finger without removing it, so callers remove the old one first or make
// sure there is none. The result is null when no copy could be made.
TutorialFinger* TutorialFinger::NewFinger() {
    _currentFinger = TemplateRegistry::CopyTemplate<TutorialFinger>(GameUI::Root());
    return _currentFinger;
}

void TutorialFinger::Show(BaseUIBehaviour& behaviour, glm::vec2 position) {
    // Searched before the old finger is removed: an element without a button leaves the present
    // finger where it is.
    BaseButton* button = behaviour.Owner()->GetScriptInChildren<BaseButton>(true, TypeMatch::Derived);
    if (!button) {
        return;
    }
    RemoveFinger();
    if (TutorialFinger* finger = NewFinger()) {
        finger->Init(*button, position);
    }
}

void TutorialFinger::ShowOnHud(GamePlayElement element) {
    HUD* hud = GameUI::IsInitialized() ? GameUI::Get<HUD>() : nullptr;
    if (BaseUIBehaviour* tagged = hud ? hud->GetGameplayElement(element) : nullptr) {
        Show(*tagged);
    }
}

void TutorialFinger::ShowOnUi(BaseUIBehaviour& behaviour, glm::vec2 position) {
    RemoveFinger();
    if (TutorialFinger* finger = NewFinger()) {
        finger->Init(behaviour, position);
    }
}

void TutorialFinger::Show(BaseButton& button, glm::vec3 startPosition, glm::vec2 position) {
    // Unlike the other ways of showing, this reuses a finger already on screen, so it can move on
    // to the next button.
    TutorialFinger* finger = _currentFinger ? _currentFinger : NewFinger();
    if (finger) {
        finger->Init(button, startPosition, position);
    }
}

void TutorialFinger::PlayAnimation(FingerAnimation animation) {
    // None is ignored here, so a caller cannot stop the hand this way; inside the class,
    // Play(None) does that.
    if (_currentFinger && animation != FingerAnimation::None) {
        _currentFinger->Play(animation);
    }
}

void TutorialFinger::SetParent(Transform* parent) {
    if (_currentFinger) {
        _currentFinger->SetFingerParent(parent);
    }
}

void TutorialFinger::RemoveFinger() {
    if (_currentFinger) {
        _currentFinger->Remove();
    }
}

// An anchor script on the element decides offset, scale and rotation together. Without one the
// finger takes the element's own scale and rotation and the default button offset.
TutorialFinger::Placement TutorialFinger::PlacementOn(BaseUIBehaviour& element) const {
    if (const auto* anchor = element.Owner()->GetScript<CustomTutorialFingerAnchor>()) {
        return {anchor->Anchor, anchor->Scale, anchor->Rotation};
    }
    Transform* at = element.transform();
    return {_buttonAnchoredPosition, at->LocalScale(), at->Rotation()};
}

void TutorialFinger::Apply(const Placement& placement) {
    transform()->SetLocalScale(placement.Scale);
    transform()->SetRotation(placement.Rotation);
}

void TutorialFinger::Init(BaseUIBehaviour& parent, glm::vec2 position) {
    RectTransform* rect = GetRectTransform();
    if (!rect) {
        return;
    }
    const Placement placement = PlacementOn(parent);
    rect->SetParent(parent.transform(), false);
    rect->SetAnchoredPosition(IsZero(position) ? placement.Offset : position);
    // Applied after the change of parent, since the rotation is set in world space and a new
    // parent would turn it again.
    Apply(placement);
}

void TutorialFinger::Init(BaseButton& button, glm::vec3 startPosition, glm::vec2 position) {
    RectTransform* rect = GetRectTransform();
    RectTransform* target = button.GetRectTransform();
    if (!rect || !target) {
        return;
    }
    Placement placement = PlacementOn(button);
    if (!IsZero(position)) {
        placement.Offset = position;
    }
    // A reused finger may still be gliding to its previous button; that glide must end before a
    // new one starts, or both would move the same rectangle.
    _glide.Kill();
    Play(FingerAnimation::None);
    rect->SetParent(GameUI::Root(), false);
    // A zero start position means none was given, and the glide then begins at the root's anchored
    // origin.
    if (startPosition == glm::vec3(0.0f)) {
        rect->SetAnchoredPosition({0.0f, 0.0f});
    } else {
        rect->SetPosition(startPosition);
    }
    _targetButton = &button;
    const glm::vec2 offset = placement.Offset;
    // The goal is the button's position at this moment; a button that moves meanwhile is not
    // followed until the landing. Unscaled time keeps the glide running while game time is slowed
    // or stopped.
    _glide = TweenService::Instance()
                 .MoveWorld(*rect, target->Position(), GLIDE_DURATION)
                 .SetEase(Ease::InOutQuad)
                 .SetUnscaled(true)
                 .OnComplete([this, offset] {
                     // The button may have been destroyed during the glide; the finger then stays
                     // under the root without clicking.
                     BaseButton* pressed = _targetButton.Get();
                     RectTransform* finger = GetRectTransform();
                     if (!pressed || !finger) {
                         return;
                     }
                     Play(FingerAnimation::Click);
                     finger->SetParent(pressed->transform(), true);
                     finger->SetAnchoredPosition(offset);
                 });
    Apply(placement);
}

void TutorialFinger::Remove() {
    _glide.Kill();
    _targetButton.Reset();
    // Cleared at once, because the object itself lives until the end of the frame and a new finger
    // may be made before that.
    if (_currentFinger == this) {
        _currentFinger = nullptr;
    }
    if (Engine::Exists()) {
        Engine::Current().GetScene().Destroy(Owner());
    }
}

void TutorialFinger::OnDestroy() {
    // The finger can go with the element it sits on.
    _glide.Kill();
    // When a newer finger has already taken over, the late destruction of this one must not clear
    // it.
    if (_currentFinger == this) {
        _currentFinger = nullptr;
    }
}

void TutorialFinger::SetFingerParent(Transform* parent) {
    if (RectTransform* rect = GetRectTransform()) {
        rect->SetParent(parent, true);
    }
}

void TutorialFinger::Play(FingerAnimation animation) {
    _animation = animation;
    _animationTime = 0.0f;
    if (_hand) {
        // Each animation changes only the hand's position or only its scale, so both are reset
        // here; otherwise a swipe's shift would remain during a click.
        _hand->SetAnchoredPosition({0.0f, 0.0f});
        _hand->Owner()->GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
}

void TutorialFinger::UpdateMe(float deltaTime) {
    if (!_hand || _animation == FingerAnimation::None) {
        return;
    }
    _animationTime += deltaTime;
    if (_animation == FingerAnimation::Click) {
        // Pressed in and let go in the first half of each loop, resting in the second.
        const float phase = std::fmod(_animationTime, CLICK_PERIOD) / CLICK_PERIOD;
        // Half a sine wave over the first half of the loop: at phase 0.25 the press is 1 and the
        // scale 1 - 0.2 = 0.8, and from 0.5 on the scale is 1.
        const float press = phase < 0.5f ? std::sin(phase * 2.0f * glm::pi<float>()) : 0.0f;
        _hand->Owner()->GetTransform().SetLocalScale(glm::vec3(1.0f - CLICK_DEPTH * press));
    } else {
        const float phase = std::fmod(_animationTime, SWIPE_PERIOD) / SWIPE_PERIOD;
        // A full sine wave per loop: the hand is at +SWIPE_REACH at phase 0.25, back in the middle
        // at 0.5 and at -SWIPE_REACH at 0.75.
        _hand->SetAnchoredPosition({SWIPE_REACH * std::sin(phase * 2.0f * glm::pi<float>()), 0.0f});
    }
}

} // namespace maskfire
