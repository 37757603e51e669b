#pragma once

#include "framework/model/BaseBehaviour.h"
#include "platform/animation/IAnimationEventReceiver.h"

#include <memory>

namespace maskfire {

class IAnimationEventsListener;

// Sits beside an animation controller (a character's or a held weapon's) and turns the named
// calls of its clips into the unit's animation events.
class AnimationEventsSender final : public BaseBehaviour, public IAnimationEventReceiver {
public:
    AnimationEventsSender() = default;
    // A copy belongs to another unit and waits for its own listener.
    AnimationEventsSender(const AnimationEventsSender& other) : BaseBehaviour(other) {}

    void AssignListener(IAnimationEventsListener* listener) { _listener = listener; }
    IAnimationEventsListener* Listener() const { return _listener; }

    // One per clip event; KickDoor sends DoorKick.
    void Shoot();
    void KickDoor();
    void ThrowGrenade();
    void AnimationEnd();
    void Reload();
    void MeleeAttack();
    // Clips may carry this marker; it means nothing to the unit.
    void AddEvent() {}

    void OnAnimationEvent(const AnimationEvent& animationEvent) override;

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

private:
    IAnimationEventsListener* _listener = nullptr;
};

} // namespace maskfire
