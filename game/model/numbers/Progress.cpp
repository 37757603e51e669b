/*
 * Moves a current number towards a target and tells listeners about updates, completion and state
 * changes. Change and target updates can lead to CheckProgress, which acts only while the state is
 * Active and, once the target is reached, restarts a looped progress or completes another. The
 * numbers are shared and may outlive the progress, so each subscription is recorded for the
 * destructor to undo.
 */
#include "game/model/numbers/Progress.h"

#include <fmt/format.h>

namespace maskfire {

Progress::Progress(std::shared_ptr<BigNumber> target, bool looped)
    : Progress(std::make_shared<BigNumber>(0.0f), std::move(target), looped) {}

Progress::Progress(std::shared_ptr<BigNumber> current, std::shared_ptr<BigNumber> target, bool looped)
    : _target(std::move(target)),
      _current(std::move(current)),
      _deltaK(std::make_shared<BigNumber>(1.0f)),
      _looped(looped) {
    SubscribeCheck(_target);
}

Progress::Progress(std::shared_ptr<BigNumber> current, std::shared_ptr<BigNumber> target)
    : _target(std::move(target)), _current(std::move(current)), _deltaK(std::make_shared<BigNumber>(1.0f)) {
    SubscribeRelay(_current);
    SubscribeRelay(_target);
}

Progress::Progress()
    : _target(std::make_shared<BigNumber>()),
      _current(std::make_shared<BigNumber>()),
      _deltaK(std::make_shared<BigNumber>(1.0f)) {}

Progress::~Progress() {
    for (const Subscription& subscription : _subscriptions) {
        // A number already gone needs no unsubscribing. One still held elsewhere would otherwise
        // call into a destroyed progress at its next update.
        if (const auto number = subscription.Number.lock()) {
            if (subscription.Relay) {
                number->UpdatedEvent.Unsubscribe<&Progress::RaiseUpdated>(this);
            } else {
                number->UpdatedEvent.Unsubscribe<&Progress::CheckProgress>(this);
            }
        }
    }
}

void Progress::SubscribeCheck(const std::shared_ptr<BigNumber>& number) {
    number->UpdatedEvent.Subscribe<&Progress::CheckProgress>(this);
    _subscriptions.push_back({number, false});
}

void Progress::SubscribeRelay(const std::shared_ptr<BigNumber>& number) {
    number->UpdatedEvent.Subscribe<&Progress::RaiseUpdated>(this);
    _subscriptions.push_back({number, true});
}

float Progress::ProgressValue() const {
    const float current = _current->Value();
    // A zero current returns early, so 0 of 0 reads as 0 and not NaN.
    return current == 0.0f ? 0.0f : current / _target->Value();
}

void Progress::UpdateEvent() {
    SubscribeCheck(_target);
}

void Progress::SetTargetValue(float target) {
    _target = std::make_shared<BigNumber>(target);
    // The new number has no subscription yet, so the check is run directly.
    CheckProgress();
}

void Progress::SetValue(float value, bool update) {
    _current->SetValue(value);
    if (update) {
        UpdatedEvent();
    }
}

void Progress::Change(float delta, bool checkProgress) {
    if (_state != State::Active) {
        return;
    }
    _current->Change(_deltaK->Value() * delta);
    UpdatedEvent();
    if (checkProgress) {
        CheckProgress();
    }
}

Progress& Progress::Pause() {
    if (_state == State::Active) {
        SetState(State::Paused);
    }
    return *this;
}

Progress& Progress::Play() {
    if (_state == State::Completed || _state == State::Paused) {
        SetState(State::Active);
    }
    return *this;
}

Progress& Progress::Reset() {
    _state = State::Active; // directly: no state event
    _current->SetValue(0.0f);
    // Takes effect because the state is Active by now; with a target of 0 the progress completes
    // again at once.
    CheckProgress();
    return *this;
}

void Progress::CopyFrom(const Progress& source) {
    _target->CopyFrom(*source._target);
    _current->CopyFrom(*source._current);
    _deltaK->CopyFrom(*source._deltaK);
    _looped = source._looped;
    // Copying the target may run CheckProgress through its subscription, so the source's state
    // goes last and overrides what that check set.
    SetState(source._state);
}

void Progress::CheckProgress() {
    if (_state != State::Active) {
        return;
    }
    const float target = _target->Value();
    if (_current->Value() < target) {
        UpdatedEvent();
        return;
    }
    // With target 10 and current 13 a looped progress goes to 0, not 3, and stays Active;
    // otherwise it stops at 10 as Completed. Both events below come after that, so their listeners
    // see the settled value and state.
    if (_looped) {
        _current->SetValue(0.0f); // the overshoot is dropped
    } else {
        _current->SetValue(target);
        SetState(State::Completed);
    }
    UpdatedEvent();
    CompletedEvent();
}

void Progress::SetState(State state) {
    if (_state == state) {
        return;
    }
    _state = state;
    StateChangedEvent(state);
}

std::string Progress::ToString() const {
    return fmt::format("{} / {}", _current->ToString(), _target->ToString());
}

} // namespace maskfire
