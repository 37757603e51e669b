/*
 * Runs timed tweens out of a pool that owns their objects for the life of the service. Make takes
 * one from the free list, gives it a new id and puts it on the running list; Step moves the
 * running tweens on by the frame's time, and Release marks those that finished or were killed.
 * Compact alone returns them to the free list, and EndScope holds it off while a step or kill is
 * in progress, since callbacks may make and kill tweens in the middle of a loop.
 */
#include "platform/tween/TweenService.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace maskfire {

TweenService& TweenService::Instance() {
    static TweenService service;
    return service;
}

TweenService::TweenService() {
    _all.reserve(INITIAL_CAPACITY);
    _free.reserve(INITIAL_CAPACITY);
    _running.reserve(INITIAL_CAPACITY);
    _released.reserve(INITIAL_CAPACITY);
    for (size_t i = 0; i < INITIAL_CAPACITY; ++i) {
        _all.push_back(std::make_unique<Tween>());
        _free.push_back(_all.back().get());
    }
}

TweenService::~TweenService() = default;

// `count` is the total pool size, tweens in use included: with 256 pooled, 300 adds 44 and 200
// does nothing. The pointer lists grow too, so listing and releasing that many tweens allocates
// nothing later.
void TweenService::Reserve(size_t count) {
    if (count <= _all.size()) {
        return;
    }
    _all.reserve(count);
    _free.reserve(count);
    _running.reserve(count);
    _released.reserve(count);
    while (_all.size() < count) {
        _all.push_back(std::make_unique<Tween>());
        _free.push_back(_all.back().get());
    }
}

Tween* TweenService::Make(TweenKind kind, float duration) {
    if (_free.empty()) {
        _all.push_back(std::make_unique<Tween>());
        _free.push_back(_all.back().get());
        if (_all.size() > INITIAL_CAPACITY && (_all.size() & (_all.size() - 1)) == 0) {
            Log::Debug("Tween pool grew to {}", _all.size());
        }
    }
    Tween* tween = _free.back();
    _free.pop_back();
    tween->Clear();
    // A fresh id turns handles to the object's former tween inert. Zero is skipped on wrap-around
    // because it is the id of an empty handle.
    tween->_id = _nextId++;
    if (_nextId == 0) {
        _nextId = 1;
    }
    tween->_active = true;
    tween->_kind = kind;
    tween->_duration = std::max(0.0f, duration);
    tween->_updateType = DefaultUpdateType;
    tween->_unscaled = DefaultUnscaled;
    tween->_ease = DefaultEase;
    if (!tween->_listed) {
        tween->_listed = true;
        _running.push_back(tween);
    }
    return tween;
}

// The target is the Transform even for rectangle tweens, so Kill with that address finds them too.
// The alive token lets Step drop the tween once the owner is gone, before the stored pointer is
// used.
Tween* TweenService::MakeForTransform(TweenKind kind, Transform& transform, glm::vec3 to, float duration) {
    Tween* tween = Make(kind, duration);
    tween->_transform = &transform;
    tween->_target = &transform;
    tween->_alive = transform.Owner().AliveToken();
    tween->_to = to;
    return tween;
}

// Carries no alive token: `target` is only a key for Kill, so the caller has to kill the tween
// before anything the setter refers to goes away.
TweenHandle TweenService::Float(float from, float to, float duration, std::function<void(float)> setter,
                                const void* target) {
    Tween* tween = Make(TweenKind::Float, duration);
    tween->_from = glm::vec3(from, 0.0f, 0.0f);
    tween->_to = glm::vec3(to, 0.0f, 0.0f);
    tween->_hasFrom = true;
    tween->_setter = std::move(setter);
    tween->_target = target;
    return tween;
}

TweenHandle TweenService::Move(Transform& transform, glm::vec3 to, float duration) {
    return MakeForTransform(TweenKind::Position, transform, to, duration);
}

TweenHandle TweenService::MoveLocal(Transform& transform, glm::vec3 to, float duration) {
    return MakeForTransform(TweenKind::LocalPosition, transform, to, duration);
}

TweenHandle TweenService::MoveAnchored(RectTransform& rect, glm::vec2 to, float duration) {
    Tween* tween =
        MakeForTransform(TweenKind::AnchoredPosition, rect.Owner()->GetTransform(), glm::vec3(to, 0.0f), duration);
    tween->_rect = &rect;
    return tween;
}

TweenHandle TweenService::MoveScreen(RectTransform& rect, glm::vec2 to, float duration) {
    Tween* tween =
        MakeForTransform(TweenKind::ScreenPosition, rect.Owner()->GetTransform(), glm::vec3(to, 0.0f), duration);
    tween->_rect = &rect;
    return tween;
}

TweenHandle TweenService::MoveWorld(RectTransform& rect, glm::vec3 to, float duration) {
    Tween* tween = MakeForTransform(TweenKind::ElementPosition, rect.Owner()->GetTransform(), to, duration);
    tween->_rect = &rect;
    return tween;
}

TweenHandle TweenService::Scale(Transform& transform, glm::vec3 to, float duration) {
    return MakeForTransform(TweenKind::Scale, transform, to, duration);
}

TweenHandle TweenService::Rotate(Transform& transform, glm::vec3 toDegrees, float duration, RotateMode mode) {
    if (mode == RotateMode::Shortest) {
        // The angles become an orientation here, so going from 0 to 360 makes no turn, while the
        // angle mode below makes a full one.
        return Rotate(transform, Transform::FromEuler(toDegrees), duration);
    }
    return MakeForTransform(TweenKind::Rotation, transform, toDegrees, duration);
}

TweenHandle TweenService::Rotate(Transform& transform, glm::quat to, float duration) {
    Tween* tween = MakeForTransform(TweenKind::Orientation, transform, glm::vec3(0.0f), duration);
    tween->_toRotation = glm::normalize(to);
    return tween;
}

TweenHandle TweenService::LookAt(Transform& transform, glm::vec3 worldTarget, float duration, glm::vec3 up) {
    Tween* tween = MakeForTransform(TweenKind::LookAt, transform, worldTarget, duration);
    tween->_up = up;
    return tween;
}

TweenHandle TweenService::Jump(Transform& transform, glm::vec3 to, float power, int jumps, float duration) {
    Tween* tween = MakeForTransform(TweenKind::Jump, transform, to, duration);
    tween->_jumpPower = power;
    tween->_jumps = std::max(1, jumps);
    return tween;
}

// With no duration the span is just the delay, and the callback is the completion action: a plain
// kill drops it, a kill with `complete` runs it early.
TweenHandle TweenService::DelayedCall(float delay, Tween::Action callback) {
    Tween* tween = Make(TweenKind::Callback, 0.0f);
    tween->_delay = std::max(0.0f, delay);
    tween->_onComplete = std::move(callback);
    return tween;
}

SequenceHandle TweenService::Sequence() {
    return SequenceHandle(Make(TweenKind::Sequence, 0.0f));
}

// Only releases the tween; it reaches the pool at the next EndScope outside a step or kill, which
// Kill and KillAll call themselves.
void TweenService::KillTween(Tween& tween, bool complete) {
    if (!tween._active || tween._killed) {
        return;
    }
    ++_stepping; // completion callbacks may kill or make tweens
    // Set before the completion runs, so a callback that kills this same tween returns at the
    // check above instead of recursing.
    tween._killed = true;
    if (complete && !tween._completed) {
        // Past the end of the span so that every child and callback of a sequence finishes.
        tween.GotoTime(tween.Span());
    }
    Release(tween);
    --_stepping;
}

// Marks the tween and, for a sequence, its children down through nested ones. Handles turn inert
// at once because `_active` drops, but the object stays out of the pool until Compact, as one of
// its callbacks may be executing now.
void TweenService::Release(Tween& tween) {
    if (tween._pending) {
        return;
    }
    tween._active = false;
    tween._pending = true;
    _released.push_back(&tween);
    for (Tween::SequenceItem& item : tween._items) {
        if (item.Child) {
            Release(*item.Child);
        }
    }
}

void TweenService::EndScope() {
    if (_stepping == 0) {
        Compact();
    }
}

void TweenService::Compact() {
    // The running list is purged before the objects are cleared and freed, so no freed tween stays
    // listed. Tweens adopted by a sequence leave the list too, though still active, as their
    // sequence drives them.
    std::erase_if(_running, [](Tween* tween) {
        if (tween->_active && !tween->_inSequence) {
            return false;
        }
        tween->_listed = false;
        return true;
    });
    for (Tween* tween : _released) {
        tween->_pending = false;
        tween->Clear();
        _free.push_back(tween);
    }
    _released.clear();
}

void TweenService::Step(TweenUpdateType type, float deltaTime, float unscaledDeltaTime) {
    ++_stepping;
    // Tweens made during the step start on the next one.
    const size_t count = _running.size();
    // Indexing is required, as a callback that makes a tween may reallocate the list. Nothing is
    // erased meanwhile because `_stepping` is above zero, so the first `count` entries keep their
    // places.
    for (size_t i = 0; i < count; ++i) {
        Tween* tween = _running[i];
        if (!tween->_active || tween->_inSequence || tween->_updateType != type) {
            continue;
        }
        if (!tween->TargetAlive()) {
            Release(*tween);
            continue;
        }
        tween->_elapsed += tween->_unscaled ? unscaledDeltaTime : deltaTime;
        // A callback may already have killed and released this tween, hence the second test.
        if (tween->GotoTime(tween->_elapsed) && tween->_active) {
            Release(*tween);
        }
    }
    --_stepping;
    EndScope();
}

void TweenService::Update(float deltaTime, float unscaledDeltaTime) {
    Step(TweenUpdateType::Normal, deltaTime, unscaledDeltaTime);
}

void TweenService::ManualUpdate(float deltaTime, float unscaledDeltaTime) {
    Step(TweenUpdateType::Manual, deltaTime, unscaledDeltaTime);
}

int TweenService::Kill(const void* target, bool complete) {
    // Tweens without a target store null, so a null argument would otherwise match them.
    if (!target) {
        return 0;
    }
    int killed = 0;
    ++_stepping;
    const size_t count = _running.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* tween = _running[i];
        if (tween->_active && !tween->_inSequence && tween->_target == target) {
            KillTween(*tween, complete);
            ++killed;
        }
    }
    --_stepping;
    EndScope();
    return killed;
}

void TweenService::KillAll(bool complete) {
    ++_stepping;
    const size_t count = _running.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* tween = _running[i];
        if (tween->_active && !tween->_inSequence) {
            KillTween(*tween, complete);
        }
    }
    --_stepping;
    EndScope();
}

size_t TweenService::ActiveCount() const {
    return static_cast<size_t>(std::count_if(_running.begin(), _running.end(),
                                             [](const Tween* tween) { return tween->_active && !tween->_inSequence; }));
}

// The pool keeps its size and the id counter runs on, so handles from before stay inert.
void TweenService::Reset() {
    KillAll(false);
    DefaultUpdateType = TweenUpdateType::Normal;
    DefaultUnscaled = false;
    DefaultEase = Ease::OutQuad;
}

void TweenSystem::Update(float deltaTime) {
    const Clock& clock = Engine::Current().GetClock();
    TweenService::Instance().Update(deltaTime, clock.UnscaledDeltaTime());
}

} // namespace maskfire
