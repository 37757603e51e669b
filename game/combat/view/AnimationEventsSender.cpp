/*
 * Turns the event names stored in animation clips into typed events for a unit. OnAnimationEvent
 * looks the name up in a table of member functions, and the chosen one passes its fixed
 * AnimationEventType to the listener. Until a listener is assigned, events are dropped silently.
 */
#include "game/combat/view/AnimationEventsSender.h"

#include "game/combat/unit/IAnimationEventsListener.h"

namespace maskfire {
namespace {

// One table serves all senders, as it holds member pointers rather than bound objects. The strings
// must match the names in the clips, so renaming a method must not change its string.
const AnimationEventMap<AnimationEventsSender>& Methods() {
    static const AnimationEventMap<AnimationEventsSender> methods{
        {"Shoot", &AnimationEventsSender::Shoot},
        {"KickDoor", &AnimationEventsSender::KickDoor},
        {"ThrowGrenade", &AnimationEventsSender::ThrowGrenade},
        {"AnimationEnd", &AnimationEventsSender::AnimationEnd},
        {"Reload", &AnimationEventsSender::Reload},
        {"MeleeAttack", &AnimationEventsSender::MeleeAttack},
        {"AddEvent", &AnimationEventsSender::AddEvent},
    };
    return methods;
}

} // namespace

void AnimationEventsSender::OnAnimationEvent(const AnimationEvent& animationEvent) {
    Methods().Dispatch(*this, animationEvent);
}

void AnimationEventsSender::Shoot() {
    if (_listener) {
        _listener->ExecuteEvent(AnimationEventType::Shoot);
    }
}

void AnimationEventsSender::KickDoor() {
    if (_listener) {
        _listener->ExecuteEvent(AnimationEventType::DoorKick);
    }
}

void AnimationEventsSender::ThrowGrenade() {
    if (_listener) {
        _listener->ExecuteEvent(AnimationEventType::ThrowGrenade);
    }
}

void AnimationEventsSender::AnimationEnd() {
    if (_listener) {
        _listener->ExecuteEvent(AnimationEventType::AnimationEnd);
    }
}

void AnimationEventsSender::Reload() {
    if (_listener) {
        _listener->ExecuteEvent(AnimationEventType::Reload);
    }
}

void AnimationEventsSender::MeleeAttack() {
    if (_listener) {
        _listener->ExecuteEvent(AnimationEventType::MeleeAttack);
    }
}

} // namespace maskfire
