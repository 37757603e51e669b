#pragma once

#include "framework/model/BaseBehaviour.h"
#include "platform/physics/ITriggerListener.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <vector>

namespace maskfire {

class AnimationPlayer;
class Collider;
class GameModel;
class IncomeLoot;
class ParticleSystem;

// The exit door of a map: once the level is clear (and, on the tutorial level, an item has been
// picked up) the player walking into it kicks it open, and the level completes 1.5 seconds after
// the kick's door-opening moment.
class Door final : public BaseBehaviour, public ITriggerListener {
public:
    static constexpr float COMPLETE_DELAY = 1.5f;
    static constexpr const char* OPEN_CLIP = "Open";

    Door() = default;
    Door(const Door& other);
    ~Door() override;

    bool Opened() const { return _opened; }
    bool AwaitLoot() const { return _awaitLoot; }
    Transform* KickPoint() const { return _kickPoint; }
    ParticleSystem* Area() const { return _area; }
    const std::vector<Collider*>& Colliders() const { return _colliders; }

    void StartMe() override;
    void OnTriggerEnter(const Collider& other) override;
    // The kick's moment of contact (the player's door-kick animation event).
    void Open();

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

protected:
    void OnDestroy() override;

private:
    friend struct DoorSetup;

    void OnGetItem();
    void OnLevelCleared();
    void Unsubscribe();

    AnimationPlayer* _animation = nullptr;
    std::vector<Collider*> _colliders;
    bool _opened = false;
    Transform* _kickPoint = nullptr;
    ParticleSystem* _area = nullptr;
    GameModel* _gameModel = nullptr;
    IncomeLoot* _income = nullptr;
    bool _awaitLoot = false;
    bool _clearedSubscribed = false;
    bool _lootSubscribed = false;
    TweenHandle _completeTween;
};

struct DoorSetup {
    static void Wire(Door& door, AnimationPlayer* animation, std::vector<Collider*> colliders, Transform* kickPoint,
                     ParticleSystem* area);
};

} // namespace maskfire
