#pragma once

#include "platform/tween/Ease.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace maskfire {

class RectTransform;
class Transform;
class TweenService;

// How a tween gets its time: from the service's automatic step (game time, or real time when
// unscaled), or from the game's manual step. Unscaled tweens ignore the time scale either way.
enum class TweenUpdateType : int32_t { Normal = 0, Manual = 1 };

enum class TweenKind : int32_t {
    Float = 0,
    Position = 1,
    LocalPosition = 2,
    AnchoredPosition = 3,
    Scale = 4,
    Rotation = 5,
    Jump = 6,
    Callback = 7, // a delayed call: no value, only time
    Sequence = 8,
    Orientation = 9,      // local rotation, the shortest way
    LookAt = 10,          // world rotation, the shortest way, towards a point fixed at the start
    ScreenPosition = 11,  // an interface element's pivot on screen
    ElementPosition = 12, // an interface element in the world of its canvas
};

// How a rotation tween turns. Angles: each Euler angle runs from the angle last set to the
// angle given, so a target of 360 turns once and -30 to 0 turns 30 degrees. Shortest: along
// the shortest arc between the two orientations (350 to 10 passes 0, never 180).
enum class RotateMode : int32_t { Angles = 0, Shortest = 1 };

// One pooled tween. Game code holds TweenHandle / SequenceHandle, never this.
class Tween {
public:
    using Action = std::function<void()>;

    // Room for a sequence's usual items, taken when the pool is filled: any pooled tween may
    // become a sequence in the middle of a fight.
    static constexpr size_t SEQUENCE_ITEMS = 4;

    Tween() { _items.reserve(SEQUENCE_ITEMS); }

    uint32_t Id() const { return _id; }
    bool Active() const { return _active; }
    TweenKind Kind() const { return _kind; }
    float Duration() const { return _duration; }
    float Delay() const { return _delay; }
    // Start delay plus duration: the span the tween takes inside a sequence.
    float Span() const { return _delay + _duration; }
    float Elapsed() const { return _elapsed; }
    const void* Target() const { return _target; }

private:
    friend class TweenService;
    friend class TweenHandle;
    friend class SequenceHandle;

    struct SequenceItem {
        Tween* Child = nullptr; // none: a callback
        float At = 0.0f;
        Action Callback;
        bool Fired = false;
    };

    void Clear();
    bool TargetAlive() const { return !_alive || *_alive; }
    void CaptureFrom();
    void Apply(float progress);
    // Moves the tween to `time` (delay included); returns true when it has completed.
    bool GotoTime(float time);

    uint32_t _id = 0;
    bool _active = false;
    bool _inSequence = false;
    bool _started = false;
    bool _completed = false;
    bool _killed = false;
    bool _listed = false;  // in the service's running list
    bool _pending = false; // released, waiting to go back to the pool
    TweenKind _kind = TweenKind::Float;
    TweenUpdateType _updateType = TweenUpdateType::Normal;
    bool _unscaled = false;
    Ease _ease = Ease::OutQuad;

    float _duration = 0.0f;
    float _delay = 0.0f;
    float _elapsed = 0.0f;

    const void* _target = nullptr;
    std::shared_ptr<bool> _alive; // the target object's liveness
    Transform* _transform = nullptr;
    RectTransform* _rect = nullptr;
    std::function<void(float)> _setter;
    glm::vec3 _from{0.0f};
    glm::vec3 _to{0.0f};
    glm::quat _fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat _toRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _up{0.0f, 1.0f, 0.0f};
    bool _hasFrom = false; // a float tween is given its start value
    float _jumpPower = 0.0f;
    int _jumps = 1;

    Action _onStart;
    Action _onUpdate;
    Action _onComplete;

    std::vector<SequenceItem> _items;
    float _lastItemStart = 0.0f; // where Join places its tween
};

// A reference to a running tween that turns inert once the tween is killed or completes (the
// pooled object may be reused; the id tells). All setters return the handle for chaining and
// do nothing on an inert handle.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tween* tween) : _tween(tween), _id(tween ? tween->Id() : 0) {} // NOLINT

    bool IsActive() const { return _tween && _tween->Id() == _id && _tween->Active(); }
    explicit operator bool() const { return IsActive(); }
    bool operator==(const TweenHandle& other) const { return _tween == other._tween && _id == other._id; }

    TweenHandle& SetDelay(float delay);
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetUpdate(TweenUpdateType type, bool unscaled = false);
    TweenHandle& SetUnscaled(bool unscaled);
    TweenHandle& SetTarget(const void* target);
    TweenHandle& OnStart(Tween::Action action);
    TweenHandle& OnUpdate(Tween::Action action);
    TweenHandle& OnComplete(Tween::Action action);

    float Delay() const { return IsActive() ? _tween->Delay() : 0.0f; }
    float Duration() const { return IsActive() ? _tween->Duration() : 0.0f; }
    float Elapsed() const { return IsActive() ? _tween->Elapsed() : 0.0f; }

    // Stops the tween; with `complete` it first jumps to its end and runs its completion.
    void Kill(bool complete = false);

protected:
    friend class SequenceHandle;
    Tween* Get() const { return IsActive() ? _tween : nullptr; }

    Tween* _tween = nullptr;
    uint32_t _id = 0;
};

// A timeline of tweens and callbacks. Children are placed when added and are then driven by the
// sequence only (their own update settings no longer matter; killing them kills nothing).
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(Tween* tween) : TweenHandle(tween) {}

    // At the end of the timeline.
    SequenceHandle& Append(TweenHandle tween);
    // At the start of the last appended or joined item.
    SequenceHandle& Join(TweenHandle tween);
    // At `time` seconds from the start of the sequence.
    SequenceHandle& Insert(float time, TweenHandle tween);
    SequenceHandle& AppendInterval(float interval);
    SequenceHandle& PrependInterval(float interval);
    SequenceHandle& AppendCallback(Tween::Action callback);
    SequenceHandle& InsertCallback(float time, Tween::Action callback);

private:
    bool Adopt(Tween* sequence, Tween* child, float at);
};

} // namespace maskfire
