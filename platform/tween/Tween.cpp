/*
 * Advances a single tween to a given time and provides the chained handle calls that configure
 * tweens and build sequences. GotoTime is the driver: it waits out the delay, captures the start
 * value once, applies eased progress to the target and fires the callbacks. A sequence is itself a
 * tween whose items are child tweens or callbacks, and it drives its children through the same
 * GotoTime with its own time minus their start. Handle methods look the tween up on each call and
 * do nothing when there is none.
 */
#include "platform/tween/Tween.h"

#include "platform/scene/Transform.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/RectTransform.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace maskfire {

// Returns the tween to its defaults for reuse. Emptying the callbacks and the setter also releases
// whatever they captured, and a new field needs a reset here or its old value leaks into the next
// use.
void Tween::Clear() {
    _active = false;
    _inSequence = false;
    _started = false;
    _completed = false;
    _killed = false;
    _kind = TweenKind::Float;
    _updateType = TweenUpdateType::Normal;
    _unscaled = false;
    _ease = Ease::OutQuad;
    _duration = 0.0f;
    _delay = 0.0f;
    _elapsed = 0.0f;
    _target = nullptr;
    _alive.reset();
    _transform = nullptr;
    _rect = nullptr;
    _setter = nullptr;
    _from = glm::vec3(0.0f);
    _to = glm::vec3(0.0f);
    _fromRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    _toRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    _up = glm::vec3(0.0f, 1.0f, 0.0f);
    _hasFrom = false;
    _jumpPower = 0.0f;
    _jumps = 1;
    _onStart = nullptr;
    _onUpdate = nullptr;
    _onComplete = nullptr;
    _items.clear(); // capacity kept for the next sequence
    _lastItemStart = 0.0f;
}

// Runs when the delay has passed rather than at creation, so a tween later in a sequence starts
// from where earlier ones left the object. Float keeps the _from it was given, since there is only
// a setter and nothing to read.
void Tween::CaptureFrom() {
    switch (_kind) {
        case TweenKind::Position:
        case TweenKind::Jump: _from = _transform->Position(); break;
        case TweenKind::LocalPosition: _from = _transform->LocalPosition(); break;
        case TweenKind::AnchoredPosition: _from = glm::vec3(_rect->AnchoredPosition(), 0.0f); break;
        case TweenKind::ScreenPosition: _from = glm::vec3(_rect->ScreenPosition(), 0.0f); break;
        case TweenKind::ElementPosition: _from = _rect->Position(); break;
        case TweenKind::Scale: _from = _transform->LocalScale(); break;
        case TweenKind::Rotation: _from = _transform->LocalEulerAnglesAsSet(); break;
        case TweenKind::Orientation: _fromRotation = _transform->LocalRotation(); break;
        case TweenKind::LookAt: {
            _fromRotation = _transform->Rotation();
            // Computed once from the position at the start; if the object moves during the tween,
            // the final rotation does not follow.
            const glm::vec3 direction = _to - _transform->Position();
            // A point on top of the object gives no direction: stay as it is.
            _toRotation =
                glm::dot(direction, direction) > 1e-12f ? Transform::LookRotation(direction, _up) : _fromRotation;
            break;
        }
        case TweenKind::Float:
        case TweenKind::Callback:
        case TweenKind::Sequence: break;
    }
}

void Tween::Apply(float progress) {
    // Progress may leave 0..1 with Back and Elastic curves, and the value then runs past the ends:
    // from 0 to 10 at progress 1.1 gives 11.
    const glm::vec3 value = _from + (_to - _from) * progress;
    switch (_kind) {
        case TweenKind::Float:
            if (_setter) {
                _setter(value.x);
            }
            break;
        case TweenKind::Position: _transform->SetPosition(value); break;
        case TweenKind::LocalPosition: _transform->SetLocalPosition(value); break;
        case TweenKind::AnchoredPosition: _rect->SetAnchoredPosition(glm::vec2(value)); break;
        case TweenKind::ScreenPosition: _rect->SetScreenPosition(glm::vec2(value)); break;
        case TweenKind::ElementPosition: _rect->SetPosition(value); break;
        case TweenKind::Scale: _transform->SetLocalScale(value); break;
        case TweenKind::Rotation: _transform->SetLocalEulerAngles(value); break;
        case TweenKind::Orientation:
            _transform->SetLocalRotation(glm::slerp(_fromRotation, _toRotation, progress));
            break;
        case TweenKind::LookAt: _transform->SetRotation(glm::slerp(_fromRotation, _toRotation, progress)); break;
        case TweenKind::Jump: {
            // Each hop is the parabola 4w(1 - w), which peaks at 1 when w = 0.5. With two jumps,
            // progress 0.25 gives hops = 0.5 and the full _jumpPower, while progress 0.5 gives
            // hops = 1 and height 0, a landing.
            const float hops = progress * static_cast<float>(_jumps);
            // Without the test, a curve overshooting 1 would begin an extra hop.
            const float within = progress >= 1.0f ? 0.0f : hops - std::floor(hops);
            _transform->SetPosition(value + glm::vec3(0.0f, _jumpPower * 4.0f * within * (1.0f - within), 0.0f));
            break;
        }
        case TweenKind::Callback:
        case TweenKind::Sequence: break;
    }
}

// Takes absolute time including the delay, not a step. Returns true once the tween is complete,
// and false while it waits, runs or was ended by its own start or update callback.
bool Tween::GotoTime(float time) {
    if (_completed) {
        return true;
    }
    if (time < _delay) {
        return false;
    }
    if (!_started) {
        // Set before the callback so that it fires once. The start value is captured first too, so
        // a move made inside _onStart does not change it.
        _started = true;
        CaptureFrom();
        if (_onStart) {
            _onStart();
            // The callback may have ended this tween, and nothing more may be applied then.
            if (!_active) {
                return false;
            }
        }
    }
    // A late frame is cut to the end: delay 1, duration 2 and time 3.5 give 2, not 2.5.
    const float local = std::min(time - _delay, _duration);
    if (_kind == TweenKind::Sequence) {
        // By index: a callback may not add items, but it may kill the sequence.
        for (size_t i = 0; i < _items.size(); ++i) {
            SequenceItem& item = _items[i];
            if (local < item.At) {
                // Skips instead of stopping, because Insert and InsertCallback can place an early
                // item behind a later one in the list.
                continue;
            }
            if (item.Child) {
                // A child whose target is gone is passed over, but its time in the sequence
                // remains.
                if (item.Child->TargetAlive()) {
                    // The child's own delay counts from its start: placed at 2 with delay 0.5, it
                    // begins at 2.5. A finished child returns at once, so repeated calls are
                    // harmless.
                    item.Child->GotoTime(local - item.At);
                }
            } else if (!item.Fired) {
                item.Fired = true;
                if (item.Callback) {
                    item.Callback();
                }
            }
            if (!_active) {
                return false;
            }
        }
    } else {
        // A zero duration finishes on its first update and must not divide.
        const float progress = _duration > 0.0f ? local / _duration : 1.0f;
        Apply(progress >= 1.0f ? 1.0f : EvaluateEase(_ease, progress));
    }
    if (_onUpdate) {
        _onUpdate();
        if (!_active) {
            return false;
        }
    }
    if (local >= _duration) {
        // Marked before the callback, so a nested call returns early instead of completing twice.
        _completed = true;
        if (_onComplete) {
            _onComplete();
        }
        return true;
    }
    return false;
}

TweenHandle& TweenHandle::SetDelay(float delay) {
    // Ignored after the start, when a new delay would shift the local time and make the value
    // jump.
    if (Tween* tween = Get(); tween && !tween->_started) {
        tween->_delay = std::max(0.0f, delay);
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (Tween* tween = Get()) {
        // The curve is read on every update, so changing it midway makes the value jump to the new
        // curve. A sequence does not use its own ease.
        tween->_ease = ease;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(TweenUpdateType type, bool unscaled) {
    if (Tween* tween = Get()) {
        tween->_updateType = type;
        // Overwrites an earlier SetUnscaled, while SetUnscaled leaves the update type alone.
        tween->_unscaled = unscaled;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (Tween* tween = Get()) {
        tween->_unscaled = unscaled;
    }
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const void* target) {
    if (Tween* tween = Get()) {
        tween->_target = target;
    }
    return *this;
}

TweenHandle& TweenHandle::OnStart(Tween::Action action) {
    if (Tween* tween = Get()) {
        // Replaces the previous action; they do not add up.
        tween->_onStart = std::move(action);
    }
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(Tween::Action action) {
    if (Tween* tween = Get()) {
        tween->_onUpdate = std::move(action);
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(Tween::Action action) {
    if (Tween* tween = Get()) {
        tween->_onComplete = std::move(action);
    }
    return *this;
}

void TweenHandle::Kill(bool complete) {
    // A child belongs to its sequence, whose items still point to it, so it cannot be killed
    // through its own handle.
    if (Tween* tween = Get(); tween && !tween->_inSequence) {
        TweenService::Instance().KillTween(*tween, complete);
        TweenService::Instance().EndScope();
    }
}

// Takes a child only if it is untouched: not the sequence itself, not in another sequence, and
// with no time run. Otherwise nothing changes and false is returned.
bool SequenceHandle::Adopt(Tween* sequence, Tween* child, float at) {
    if (!sequence || !child || child == sequence || child->_inSequence || child->_started || child->_elapsed > 0.0f) {
        return false;
    }
    child->_inSequence = true;
    sequence->_items.push_back({child, at, nullptr, false});
    // Only ever grows: in a sequence of length 3, a child of span 1.5 placed at 1 ends at 2.5 and
    // leaves it at 3. The span is read once, so set a child's timing before adding it.
    sequence->_duration = std::max(sequence->_duration, at + child->Span());
    sequence->_lastItemStart = at;
    return true;
}

SequenceHandle& SequenceHandle::Append(TweenHandle tween) {
    Tween* sequence = Get();
    if (sequence) {
        Adopt(sequence, tween.Get(), sequence->_duration);
    }
    return *this;
}

// Starts together with the tween added last, including one placed by Insert. After appending
// tweens of 2 and 1 seconds, Join starts at 2.
SequenceHandle& SequenceHandle::Join(TweenHandle tween) {
    Tween* sequence = Get();
    if (sequence) {
        Adopt(sequence, tween.Get(), sequence->_lastItemStart);
    }
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float time, TweenHandle tween) {
    Tween* sequence = Get();
    if (sequence) {
        Adopt(sequence, tween.Get(), std::max(0.0f, time));
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float interval) {
    if (Tween* sequence = Get()) {
        // No item is stored; the longer duration alone moves the next Append, and at the end it
        // postpones completion.
        sequence->_duration += std::max(0.0f, interval);
    }
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float interval) {
    if (Tween* sequence = Get()) {
        const float shift = std::max(0.0f, interval);
        // Callbacks move as well as tweens, and _lastItemStart must follow or a later Join would
        // start too early.
        for (Tween::SequenceItem& item : sequence->_items) {
            item.At += shift;
        }
        sequence->_duration += shift;
        sequence->_lastItemStart += shift;
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(Tween::Action callback) {
    if (Tween* sequence = Get()) {
        // Takes no time and leaves _lastItemStart alone, so a Join after it still pairs with the
        // last tween.
        sequence->_items.push_back({nullptr, sequence->_duration, std::move(callback), false});
    }
    return *this;
}

// When one large step passes several callbacks, they fire in the order they were added, not by
// time.
SequenceHandle& SequenceHandle::InsertCallback(float time, Tween::Action callback) {
    if (Tween* sequence = Get()) {
        const float at = std::max(0.0f, time);
        sequence->_items.push_back({nullptr, at, std::move(callback), false});
        // Without this, a callback placed past the end would never be reached.
        sequence->_duration = std::max(sequence->_duration, at);
    }
    return *this;
}

} // namespace maskfire
