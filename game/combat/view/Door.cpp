/*
 * Runs the exit door from the cleared level to its completion. StartMe subscribes to the
 * level-cleared event and, on the tutorial level, to the first item pickup. OnTriggerEnter then
 * lets the player's unit start the kick, and Open, called at the kick's contact, clears the way
 * and schedules CompleteLevel. The subscription flags record what is still connected, so each
 * handler can drop its own subscription after one use and Unsubscribe can drop the rest.
 */
#include "game/combat/view/Door.h"

#include "framework/model/Models.h"
#include "framework/tools/SingletonAsset.h"
#include "game/combat/PhysicsLayers.h"
#include "game/combat/unit/UnitModel.h"
#include "game/combat/view/UnitView.h"
#include "game/model/balance/GameBalance.h"
#include "game/model/drop/IncomeLoot.h"
#include "game/session/GameModel.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenService.h"

namespace maskfire {

// Copies the wiring and the opened flag but not the models, subscription flags or tween: a copy is
// not subscribed to anything until its own StartMe runs.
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
    // Drops earlier subscriptions first, so a repeated StartMe does not leave the handlers
    // connected twice.
    Unsubscribe();
    _gameModel = Models::Get<GameModel>();
    if (_gameModel) {
        _gameModel->LevelCleared.Subscribe<&Door::OnLevelCleared>(this);
        _clearedSubscribed = true;
        const GameBalance* balance = SingletonAsset<GameBalance>::Instance();
        _income = _gameModel->IncomeLoot();
        if (balance && _income && _gameModel->GetCurrentRegion() == balance->TutorialLevelID) {
            _awaitLoot = true;
            _income->OnGetItem.Subscribe<&Door::OnGetItem>(this);
            _lootSubscribed = true;
        }
    }
    BaseBehaviour::StartMe();
}

void Door::OnGetItem() {
    _awaitLoot = false;
    if (_lootSubscribed && _income) {
        _income->OnGetItem.Unsubscribe<&Door::OnGetItem>(this);
        _lootSubscribed = false;
    }
    if (_area && !_area->IsPlaying()) {
        _area->Play();
    }
}

void Door::OnLevelCleared() {
    if (_clearedSubscribed && _gameModel) {
        _gameModel->LevelCleared.Unsubscribe<&Door::OnLevelCleared>(this);
        _clearedSubscribed = false;
    }
    // While loot is still awaited the area effect stays off here; OnGetItem starts it instead.
    if (_area && !_awaitLoot) {
        _area->Play();
    }
}

void Door::OnTriggerEnter(const Collider& other) {
    if (_opened || other.Layer() != PhysicsLayers::PLAYER_BODY || !_gameModel || !_gameModel->LevelClear() ||
        _awaitLoot) {
        return;
    }
    const UnitView* view = other.Owner()->GetScript<UnitView>();
    UnitModel* unit = view ? view->Model() : nullptr;
    if (!unit || view->Type != UnitType::Player) {
        return;
    }
    unit->KickDoor(*this, _kickPoint ? _kickPoint->Position() : transform()->Position());
    // Set when the kick starts, not in Open, so entering the trigger again during the kick cannot
    // start a second one.
    _opened = true;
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
    // A repeated Open restarts the delay instead of leaving two completions pending.
    _completeTween.Kill();
    _completeTween = TweenService::Instance()
                         .DelayedCall(COMPLETE_DELAY,
                                      [this] {
                                          if (_gameModel) {
                                              _gameModel->CompleteLevel(true);
                                          }
                                      })
                         .SetTarget(this);
}

void Door::Unsubscribe() {
    // The models may be gone already when the scene is torn down: only the live ones are told.
    GameModel* live = Models::Get<GameModel>();
    // The stored pointer may dangle, so it is only compared with the live model until the two
    // match.
    if (_clearedSubscribed && _gameModel && live == _gameModel) {
        _gameModel->LevelCleared.Unsubscribe<&Door::OnLevelCleared>(this);
    }
    if (_lootSubscribed && _income && live == _gameModel && live->IncomeLoot() == _income) {
        _income->OnGetItem.Unsubscribe<&Door::OnGetItem>(this);
    }
    _clearedSubscribed = false;
    _lootSubscribed = false;
}

void Door::OnDestroy() {
    // A map's door goes with its map: nothing may call it afterwards.
    Unsubscribe();
    // The delayed completion captures this door and carries it as its target; killing by target
    // keeps the callback from running on a destroyed door.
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
