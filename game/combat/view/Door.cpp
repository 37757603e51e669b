#include "game/combat/view/Door.h"

#include "game/combat/PhysicsLayers.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenService.h"

namespace maskfire {

Door::Door(const Door& other)
    : BaseBehaviour(other),
      _animation(other._animation),
      _colliders(other._colliders),
      _opened(other._opened),
      _kickPoint(other._kickPoint),
      _area(other._area) {}

Door::~Door() = default;

void Door::RemapReferences(const ReferenceRemap& remap) {
    remap(_animation);
    for (Collider*& collider : _colliders) {
        remap(collider);
    }
    remap(_kickPoint);
    remap(_area);
}

void Door::StartMe() {
    BaseBehaviour::StartMe();
}

void Door::OnGetItem() {
    _awaitLoot = false;
    if (_area && !_area->IsPlaying()) {
        _area->Play();
    }
}

void Door::OnLevelCleared() {
    if (_area && !_awaitLoot) {
        _area->Play();
    }
}

void Door::OnTriggerEnter(const Collider& other) {
    if (_opened || other.Layer() != PhysicsLayers::PLAYER_BODY || _awaitLoot) {
        return;
    }
}

void Door::Open() {
    if (_animation) {
        _animation->Play(OPEN_CLIP);
    }
    if (_area) {
        _area->Stop();
    }
    for (Collider* collider : _colliders) {
        collider->SetEnabled(false);
    }
    _completeTween.Kill();
    _completeTween = TweenService::Instance().DelayedCall(COMPLETE_DELAY, [] {}).SetTarget(this);
}

void Door::Unsubscribe() {
    _clearedSubscribed = false;
    _lootSubscribed = false;
}

void Door::OnDestroy() {
    // A map's door goes with its map: nothing may call it afterwards.
    Unsubscribe();
    TweenService::Instance().Kill(this);
}

void DoorSetup::Wire(Door& door, AnimationPlayer* animation, std::vector<Collider*> colliders, Transform* kickPoint,
                     ParticleSystem* area) {
    door._animation = animation;
    door._colliders = std::move(colliders);
    door._kickPoint = kickPoint;
    door._area = area;
}

} // namespace maskfire
