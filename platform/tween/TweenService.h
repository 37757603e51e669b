#pragma once

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace maskfire {

class RectTransform;
class Transform;

// Timed interpolation of values. Tweens come from a preallocated pool and go back to it when
// they complete or are killed; the pool grows only when more tweens run at once than ever
// before. A tween starts on the first step after it is made, takes its start value when its
// delay has passed, and is advanced by Update (Normal tweens) or ManualUpdate (Manual tweens),
// each with the frame's scaled and unscaled times.
class TweenService {
public:
    static constexpr size_t INITIAL_CAPACITY = 256;

    static TweenService& Instance();

    TweenService();
    ~TweenService();
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    // Update type and time source given to new tweens.
    TweenUpdateType DefaultUpdateType = TweenUpdateType::Normal;
    bool DefaultUnscaled = false;
    Ease DefaultEase = Ease::OutQuad;

    TweenHandle Float(float from, float to, float duration, std::function<void(float)> setter,
                      const void* target = nullptr);
    TweenHandle Move(Transform& transform, glm::vec3 to, float duration);
    TweenHandle MoveLocal(Transform& transform, glm::vec3 to, float duration);
    TweenHandle MoveAnchored(RectTransform& rect, glm::vec2 to, float duration);
    // An interface element's pivot to a screen point, and to a point in its canvas's world
    // (RectTransform::Position); both follow a parent that moves meanwhile.
    TweenHandle MoveScreen(RectTransform& rect, glm::vec2 to, float duration);
    TweenHandle MoveWorld(RectTransform& rect, glm::vec3 to, float duration);
    TweenHandle Scale(Transform& transform, glm::vec3 to, float duration);
    // Local Euler angles in degrees. By angle (the default) from the angles as last set, so a
    // full turn spins once; Shortest turns along the shortest arc to that orientation.
    TweenHandle Rotate(Transform& transform, glm::vec3 toDegrees, float duration, RotateMode mode = RotateMode::Angles);
    // Local rotation, along the shortest arc.
    TweenHandle Rotate(Transform& transform, glm::quat to, float duration);
    // Turns the world rotation the shortest way until the forward points at `worldTarget`
    // (zero roll about `up`); the facing is fixed when the tween starts.
    TweenHandle LookAt(Transform& transform, glm::vec3 worldTarget, float duration, glm::vec3 up = {0.0f, 1.0f, 0.0f});
    // World position along `jumps` arcs of height `power` above the straight line.
    TweenHandle Jump(Transform& transform, glm::vec3 to, float power, int jumps, float duration);
    TweenHandle DelayedCall(float delay, Tween::Action callback);
    SequenceHandle Sequence();

    // Kills every running tween whose target is `target` (transform and rectangle tweens target
    // their object's Transform); returns how many.
    int Kill(const void* target, bool complete = false);
    void KillAll(bool complete = false);

    void Update(float deltaTime, float unscaledDeltaTime);
    void ManualUpdate(float deltaTime, float unscaledDeltaTime);

    size_t ActiveCount() const;
    size_t PoolSize() const { return _all.size(); }
    // Grows the pool to at least `count` tweens now, before a time when none may be made.
    void Reserve(size_t count);

    // Kills everything without completing and restores the defaults (a new run, a test).
    void Reset();

private:
    friend class TweenHandle;
    friend class SequenceHandle;

    Tween* Make(TweenKind kind, float duration);
    Tween* MakeForTransform(TweenKind kind, Transform& transform, glm::vec3 to, float duration);
    void Step(TweenUpdateType type, float deltaTime, float unscaledDeltaTime);
    void KillTween(Tween& tween, bool complete);
    void Release(Tween& tween);
    void Compact();
    void EndScope();

    std::vector<std::unique_ptr<Tween>> _all;
    std::vector<Tween*> _free;
    std::vector<Tween*> _running;  // top-level tweens in order of creation
    std::vector<Tween*> _released; // back to the pool once no callback can be running
    uint32_t _nextId = 1;
    int _stepping = 0;
};

// Advances Normal tweens with the engine's frame times, after the scripts' Update.
class TweenSystem : public EngineSystem {
public:
    void Update(float deltaTime) override;
};

} // namespace maskfire
