/*
 * A press seen by the pointer relay starts a countdown, Update runs it down and clicks the button,
 * and a release or the pointer leaving stops it. After a click the countdown stays below zero,
 * which parks it until the button reports itself interactable again and OnInteractableChanged
 * rearms it.
 */
#include "framework/ui/ButtonClickRepeater.h"

#include "framework/ui/BaseButton.h"
#include "framework/ui/PointerEventRelay.h"
#include "platform/scene/GameObject.h"

namespace maskfire {

void ButtonClickRepeater::OnEnable() {
    // The subscriptions below are made on the first enable alone, so switching the object off and
    // on does not add the handlers twice.
    if (_state != State::WaitingForInitialization) {
        _state = State::Waiting;
        return;
    }
    _baseButton = Owner()->GetScript<BaseButton>(TypeMatch::Derived);
    if (!_baseButton) {
        _state = State::Disabled;
        return;
    }
    _baseButton->InteractableChangedEvent.Subscribe<&ButtonClickRepeater::OnInteractableChanged>(this);
    _state = State::Waiting;
    PointerEventRelay* relay = Owner()->GetScript<PointerEventRelay>();
    if (!relay) {
        relay = &Owner()->AddScript<PointerEventRelay>();
    }
    relay->Down.Subscribe<&ButtonClickRepeater::StartRepeat>(this);
    relay->Up.Subscribe<&ButtonClickRepeater::EndRepeat>(this);
    relay->Exit.Subscribe<&ButtonClickRepeater::EndRepeat>(this);
}

void ButtonClickRepeater::OnDestroy() {
    if (_baseButton) {
        _baseButton->InteractableChangedEvent.Unsubscribe<&ButtonClickRepeater::OnInteractableChanged>(this);
    }
    if (PointerEventRelay* relay = Owner()->GetScript<PointerEventRelay>()) {
        relay->Down.Unsubscribe<&ButtonClickRepeater::StartRepeat>(this);
        relay->Up.Unsubscribe<&ButtonClickRepeater::EndRepeat>(this);
        relay->Exit.Unsubscribe<&ButtonClickRepeater::EndRepeat>(this);
    }
}

void ButtonClickRepeater::OnInteractableChanged() {
    if (_baseButton->Interactable()) {
        _leftDelay = _repeatDelay;
    } else {
        // Losing interactability drops the held press, so repeating needs a new press.
        _state = State::Waiting;
    }
}

void ButtonClickRepeater::StartRepeat() {
    Break = false;
    _state = State::WaitingFirstDelay;
    _leftDelay = _firstDelay;
}

void ButtonClickRepeater::EndRepeat() {
    _state = State::Waiting;
}

void ButtonClickRepeater::Update(float deltaTime) {
    if (Break || (_state != State::WaitingFirstDelay && _state != State::WaitingRepeatDelay) || _leftDelay < 0.0f) {
        return;
    }
    _leftDelay -= deltaTime;
    // With a first delay of 0.8 and frames of 0.5, the countdown goes 0.3, then -0.2, and clicks
    // on the second frame.
    if (_leftDelay <= 0.0f) {
        _baseButton->OnClick();
        _baseButton->SkipControlClickCallback = true;
        if (_leftDelay == 0.0f) {
            _leftDelay = -1e-6f; // no second repeat without a new interactable signal
        }
    }
}

} // namespace maskfire
