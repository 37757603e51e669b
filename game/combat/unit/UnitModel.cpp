/*
 * Carries a unit through its life: balance data becomes parameters and components, each frame
 * measures the target and animates before the components act, and hits lead to death, rewards and
 * the OnDie event. State changes go through SetState, which is what makes a death run once.
 * Enemies wake on range or on a hit, and a woken or dying enemy alerts its neighbours through the
 * enemy container. Boosts change the shared parameters for a while, so they are tracked in one
 * list and undone when the unit is destroyed. A view has to be set before Init, and Init has to
 * come before Start.
 */
#include "game/combat/unit/UnitModel.h"

#include "framework/model/Models.h"
#include "framework/tools/Random.h"
#include "framework/tools/SingletonAsset.h"
#include "framework/ui/GameUI.h"
#include "game/combat/unit/AttackComponent.h"
#include "game/combat/unit/LocalBoost.h"
#include "game/combat/unit/MovementComponent.h"
#include "game/combat/unit/PlayerMovementComponent.h"
#include "game/combat/unit/UnitContainer.h"
#include "game/combat/view/AnimationEventsSender.h"
#include "game/combat/view/ProjectileView.h"
#include "game/combat/view/UnitView.h"
#include "game/combat/view/WeaponIK.h"
#include "game/combat/view/WeaponView.h"
#include "game/model/balance/BattleSettings.h"
#include "game/model/balance/GameBalance.h"
#include "game/model/drop/DropContainer.h"
#include "game/model/drop/DropModel.h"
#include "game/model/drop/IncomeLoot.h"
#include "game/model/items/ItemsModel.h"
#include "game/session/GameModel.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/masks/ChooseMaskWindow.h"
#include "game/ui/widgets/PopupValueContainer.h"
#include "platform/animation/AnimationController.h"
#include "platform/core/Log.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenService.h"

#include <glm/geometric.hpp>
#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <cmath>

namespace maskfire {

// Hashed once, so the per-frame animation calls pass a number instead of a string.
const int UnitModel::ANIMATION_MOVESPEED = StringToHash("MoveSpeed");
const int UnitModel::ANIMATION_WEAPON = StringToHash("Weapon");
const int UnitModel::ANIMATION_DIRECTION = StringToHash("Direction");

namespace {

// Below this squared length a steering input or a velocity counts as none.
constexpr float STOP_SQR = 9.9999994e-11f;
// The mask timer's target before the first mask sets its duration.
constexpr float MASK_TIMER_TARGET = 10.0f;
constexpr float PATROL_SPEED_FACTOR = 0.5f;
constexpr float ALERT_RANGE_FACTOR = 5.0f;
// Steering is clamped but not normalised, so its length also scales the speed: a vector of length
// 2 at a speed of 3 moves at 6.
constexpr float MAX_STEERING = 2.0f;
// Room for the living allies GetSupport walks, so a first alert in the fight allocates nothing.
constexpr size_t MAX_ALLIES = 64;

int Sign(float value) {
    return value > 0.0f ? 1 : (value < 0.0f ? -1 : 0);
}

// Degrees in (-180, 180].
float WrapDegrees(float degrees) {
    // The remainder keeps its sign and stays within one turn, so a single correction is enough:
    // 350 becomes -10, -270 becomes 90 and -180 becomes 180.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180.0f) {
        degrees -= 360.0f;
    } else if (degrees <= -180.0f) {
        degrees += 360.0f;
    }
    return degrees;
}

} // namespace

UnitModel::UnitModel() {
    _params.reserve(8);
    _localBoosts.reserve(4);
    _projectiles.reserve(32);
    _allies.reserve(MAX_ALLIES);
}

// Projectiles and boosts can outlive the unit, so handlers bound to it must go first, or a later
// event would call into a freed object. A projectile the scene has already destroyed gives null
// and is skipped.
UnitModel::~UnitModel() {
    _lookTween.Kill();
    for (const Ref<ProjectileView>& projectile : _projectiles) {
        if (ProjectileView* live = projectile.Get()) {
            live->OnDestroy.Unsubscribe<&UnitModel::OnDestroyProjectile>(this);
        }
    }
    for (const auto& boost : _localBoosts) {
        boost->OnEnd.Unsubscribe<&UnitModel::OnBoostEnd>(this);
    }
}

// --- life cycle ---

UnitModel* UnitModel::SpawnView(Transform* root, bool activate, const std::function<bool(const UnitView&)>& predicate) {
    return ModelWithView<UnitView>::SpawnView(root, activate, predicate) ? this : nullptr;
}

UnitModel& UnitModel::SetView(UnitView* view) {
    ModelWithView<UnitView>::SetView(view);
    if (view) {
        view->Init();
    }
    return *this;
}

bool UnitModel::IsStoreVersion() const {
    return View() && View()->StoreVersion;
}

UnitModel& UnitModel::Init(UnitType type, int32_t id) {
    _game = Models::Get<GameModel>();
    _battle = SingletonAsset<BattleSettings>::Instance();
    _balance = SingletonAsset<GameBalance>::Instance();
    _popupValueContainer = GameUI::Instance() ? GameUI::Get<PopupValueContainer>() : nullptr;
    _id = id;
    _type = type;

    UnitView* view = View();
    // A store version gets no parameters and no components, so _speed, the ranges and
    // _attackComponent stay null for it. That is why the methods below test them before use.
    if (!IsStoreVersion()) {
        if (_type == UnitType::EnemyBase) {
            CreateEnemyParams();
        } else {
            CreatePlayerParams();
        }
        if (_type == UnitType::Player || _enemyConfig) {
            CreateComponents();
        }
    }
    if (view) {
        _position = view->transform()->LocalPosition();
        _rotation = view->transform()->LocalRotation();
        // World space, unlike _position above, because AnimateRunning compares it with the world
        // position. Setting it here keeps the first frame from looking like a jump from the
        // origin.
        _lastPosition = view->transform()->Position();
    }

    _maskTimer = std::make_unique<GameProgress>(GameParamType::Timer, MASK_TIMER_TARGET, false);
    // Update feeds this timer every frame, so it stays paused while no mask is worn; otherwise
    // OnMaskEnded would come without a mask.
    _maskTimer->Pause();
    _maskTimer->CompletedEvent.Subscribe<&UnitModel::OnMaskEnded>(this);

    if (view && view->Patrolling() && _speed) {
        _patrolBoost = std::make_shared<LocalBoost>(SpeedParam(), PATROL_SPEED_FACTOR, -1.0f, true);
        _patrolBoost->OnEnd.Subscribe<&UnitModel::OnBoostEnd>(this);
        // Held twice on purpose: the member lets GoToAttackPlayer end the patrol walk, the list
        // lets Destroy undo whatever boosts are still running.
        _localBoosts.push_back(_patrolBoost);
    }
    if (_attackRange) {
        // The alert range's boost, made here at x1 so that an alert in the fight allocates
        // nothing: each alert multiplies it by 5 once more.
        _alertBoost =
            std::make_shared<LocalBoost>(GetParam(GameParamType::AttackRange, 0.0f, false), 1.0f, -1.0f, false);
        _alertBoost->OnEnd.Subscribe<&UnitModel::OnBoostEnd>(this);
        _localBoosts.push_back(_alertBoost);
    }
    return *this;
}

void UnitModel::CreateEnemyParams() {
    UnitView* view = View();
    if (!view || !_balance) {
        return;
    }
    _enemyType = view->EnemyType;
    _enemyConfig = _balance->FindEnemyConfig(_enemyType);
    if (!_enemyConfig) {
        Log::Error("Can`t find EnemyConfig for {} on {}: the unit is not built", EnumTools::Name(_enemyType),
                   view->Owner()->Name());
        return;
    }
    const int32_t region = _game ? _game->GetCurrentRegion() : 1;
    const Progression* hpGrowth = _balance->FindProgression(GameParamType::EnemyHp);
    const double maxHp = hpGrowth ? hpGrowth->GetValue(region, _enemyConfig->Hp, false) : 0.0;
    GetParam(GameParamType::MaxHp, static_cast<float>(maxHp), true);
    float speed = _enemyConfig->Speed;
    if (view->WeaponClass == ItemClass::MeleeWeapon) {
        // Applied before the parameter is made, so the melee factor is part of the enemy's own
        // speed and not a boost that could be taken off.
        speed *= _balance->IncreaseSpeedForMelee;
    }
    // The raw pointers here stay valid when _params grows, since the list holds shared pointers
    // and the parameters themselves do not move. They must not be used once _params lets a
    // parameter go.
    _speed = GetParam(GameParamType::Speed, speed, true).get();
    _attackRange = GetParam(GameParamType::AttackRange, _enemyConfig->AttackRange, true).get();
    _stoppingRange = GetParam(GameParamType::StoppingRange, _enemyConfig->StoppingRange, true).get();
    _supportRange = GetParam(GameParamType::SupportRange, _enemyConfig->SupportRange, true).get();
    // Must follow the creation of the MaxHp parameter, as MaxHp() returns 0 without it.
    _hp = MaxHp();
}

void UnitModel::CreatePlayerParams() {
    const PlayerParamsConfig config = _balance ? _balance->PlayerConfig : PlayerParamsConfig{};
    _speed = GetParam(GameParamType::Speed, config.Speed, true).get();
    _hindWalkPercent = config.HindWalkSpeedPercent;
    GetParam(GameParamType::MaxHp, static_cast<float>(config.Hp), true);
    _hp = MaxHp();
}

void UnitModel::CreateComponents() {
    _attackComponent = AddComponent(std::make_shared<AttackComponent>(*this)).get();
    if (_type == UnitType::EnemyBase) {
        if (View()) {
            AddComponent(std::make_shared<MovementComponent>(*this));
            View()->HideEnemyCycle();
        }
    } else {
        AddComponent(std::make_shared<PlayerMovementComponent>(*this));
    }
}

BaseModel& UnitModel::Start() {
    // Runs again for the player at each new level, with a new view: the animation listeners are
    // bound anew and the health bar is drawn from the current health.
    UnitView* view = View();
    if (view) {
        if (view->AnimationEventsSender) {
            view->AnimationEventsSender->AssignListener(this);
        }
        if (view->Weapon && view->Weapon->AnimationEventsSender()) {
            view->Weapon->AnimationEventsSender()->AssignListener(this);
        }
    }
    ModelWithView<UnitView>::Start(); // the view's StartMe, then the components
    if (_type == UnitType::EnemyBase && view && _enemyConfig) {
        if (ItemsModel* items = Models::Get<ItemsModel>()) {
            EquipWeapon(items->AddEnemyWeapon(view->WeaponClass, view->WeaponType));
        }
        // An enemy's target is set here and not chosen again in SetTarget, which for enemies only
        // weighs the distance to it.
        _target = _game ? _game->Player() : nullptr;
    } else if (_type == UnitType::Player && view && !view->StoreVersion) {
        view->UpdateProgressBar(_hp, static_cast<float>(_hp / MaxHp()));
    }
    return *this;
}

void UnitModel::Update(float deltaTime) {
    if (_maskTimer) {
        // Runs ahead of the early return, so a mask's time also passes for a dead unit.
        _maskTimer->Change(deltaTime, true);
    }
    if (IsStoreVersion() || _state == UnitState::Death) {
        return;
    }
    UnitView* view = View();
    if (view) {
        view->UpdateMe(deltaTime);
    }
    // Comes after the view's own update and before the components, so they judge HasTarget by this
    // frame's distance.
    CalculateTargetDistance();
    if (view) {
        view->UpdateProgressBarPos();
    }
    AnimateRunning();
    UpdateComponents(deltaTime);
}

void UnitModel::AnimateRunning() {
    UnitView* view = View();
    if (!view) {
        return;
    }
    const glm::vec3 now = view->transform()->Position();
    _speedDelta = glm::distance(now, _lastPosition);
    if (_type == UnitType::EnemyBase) {
        // Enemies are judged by the change of position since the last frame and show their Speed
        // value, not the measured one. The player is judged by its physics body's velocity.
        const bool moved = _speedDelta != 0.0f;
        SetAnimationFloat(ANIMATION_MOVESPEED, moved && _speed ? _speed->Value() : 0.0f);
        SetAnimationFloat(ANIMATION_DIRECTION, moved ? 1.0f : 0.0f);
    } else {
        const glm::vec3 velocity = view->PhysicsBody ? view->PhysicsBody->Velocity() : glm::vec3(0.0f);
        if (glm::length2(velocity) < STOP_SQR) {
            // Only the stop is handled here; while the player moves, Move sets the direction to 1
            // or -1.
            SetAnimationFloat(ANIMATION_DIRECTION, 0.0f);
            SetAnimationFloat(ANIMATION_MOVESPEED, 0.0f);
        } else {
            SetAnimationFloat(ANIMATION_MOVESPEED, glm::length(velocity));
        }
    }
    _lastPosition = now;
}

void UnitModel::SetAnimationFloat(int id, float value) const {
    if (View() && View()->Animator()) {
        View()->Animator()->SetFloat(id, value);
    }
}

void UnitModel::Destroy() {
    if (_type == UnitType::EnemyBase) {
        RemoveAllComponents();
        // Points at a component that was just removed, so it must not be kept.
        _attackComponent = nullptr;
        // The player may still aim at this enemy; once its container lets it go it is freed.
        if (UnitModel* player = _game ? _game->Player() : nullptr) {
            player->ForgetTarget(*this);
        }
    } else {
        // The player keeps its components, because the same model gets a new view at the next
        // level without another Init.
        ResetParam();
    }
    // Newest first: each boost puts back what it saw, so the parameters end where they began.
    while (!_localBoosts.empty()) {
        const std::shared_ptr<LocalBoost> boost = _localBoosts.back();
        // Taken off the list and unsubscribed before it stops, so OnBoostEnd does not change the
        // list in the middle of this loop.
        _localBoosts.pop_back();
        boost->OnEnd.Unsubscribe<&UnitModel::OnBoostEnd>(this);
        boost->StopBoost();
    }
    _patrolBoost.reset();
    _alertBoost.reset();
    _currentMaskBoost.reset();
    _lookTween.Kill();
    ReleaseProjectiles();
    if (UnitView* view = View()) {
        view->KillTweens();
        DestroyView(true);
    }
}

// --- steering and facing ---

void UnitModel::Move(glm::vec2 direction) {
    UnitView* view = View();
    if (!view) {
        return;
    }
    Rigidbody* body = view->PhysicsBody;
    // Tested before the movement block, so a unit that is kicking a door can still be brought to a
    // halt.
    if (glm::length2(direction) < STOP_SQR) {
        view->SetVelocity(glm::vec3(0.0f));
        return;
    }
    if (_blockMovement || !_speed) {
        return;
    }
    // A direction of (3, 4) has length 5 and becomes (1.2, 1.6), length 2. Shorter input passes
    // unchanged and gives a slower walk.
    _directionClamped = glm::length(direction) > MAX_STEERING ? glm::normalize(direction) * MAX_STEERING : direction;
    // The body's vertical velocity is carried through unscaled, so steering does not cancel a
    // fall.
    const float vertical = body ? body->Velocity().y : 0.0f;
    _currentSpeed = {-_directionClamped.x, vertical, -_directionClamped.y};
    // With a target in range the facing is left alone, so the player can back away while aiming at
    // it.
    if (!HasTarget()) {
        FaceMovement();
    }
    const glm::vec3 forward = view->transform()->Forward();
    // Forward means that both the x and the z signs agree. Facing (0.7, 0.7) and moving (-1, 1)
    // differ in x, so it counts as walking backwards.
    const bool forwardMove = Sign(_currentSpeed.x) == Sign(forward.x) && Sign(_currentSpeed.z) == Sign(forward.z);
    if (forwardMove) {
        SetAnimationFloat(ANIMATION_DIRECTION, 1.0f);
        _speed->SetValue(_speed->StartValue());
    } else {
        SetAnimationFloat(ANIMATION_DIRECTION, -1.0f);
        // Worked out from the start value each time, so the factor does not pile up: with a start
        // of 4 and a factor of 0.5 it stays 2 on every call instead of sinking to 1.
        _speed->SetValue(_speed->StartValue() * _hindWalkPercent);
    }
    const float speed = _speed->Value();
    view->SetVelocity({_currentSpeed.x * speed, vertical, _currentSpeed.z * speed});
}

// Needs a view, which Move has already checked.
void UnitModel::FaceMovement() {
    if (glm::length(_currentSpeed) <= 0.01f) {
        return;
    }
    const glm::vec3 euler = Transform::ToEuler(Transform::LookRotation(_currentSpeed));
    // Only the yaw is kept: _currentSpeed includes the vertical velocity, which would tilt the
    // body during a fall.
    _eulerRotation = {0.0f, euler.y, 0.0f};
    View()->transform()->SetEulerAngles(_eulerRotation);
}

void UnitModel::Rotate(glm::quat rotation) {
    _rotation = rotation;
    if (View()) {
        View()->SetRotation(rotation);
    }
}

void UnitModel::LookAt(glm::vec3 target, float time) {
    UnitView* view = View();
    if (!view) {
        return;
    }
    Transform& transform = *view->transform();
    glm::vec3 direction = target - transform.Position();
    // Flattened so that a higher or lower target does not tilt the unit. A target straight above
    // or below leaves no direction, and the facing stays as it is.
    direction.y = 0.0f;
    if (glm::length2(direction) < STOP_SQR) {
        return;
    }
    glm::quat wanted = Transform::LookRotation(direction);
    if (Transform* parent = transform.Parent()) {
        // The wanted rotation is in world space but is written as a local one, so the parent's
        // rotation is taken out first.
        wanted = glm::inverse(parent->Rotation()) * wanted;
    }
    glm::vec3 euler = Transform::ToEuler(wanted);
    const glm::vec3 current = transform.LocalEulerAngles();
    // From 350 to 10 the difference of -340 wraps to 20, so the goal becomes 370 and the turn
    // takes 20 degrees instead of 340.
    euler.y = current.y + WrapDegrees(euler.y - current.y); // the shortest way round
    // An older turn still running would fight this one over the same rotation.
    _lookTween.Kill();
    if (time <= 0.0f) {
        transform.SetLocalEulerAngles(euler);
        return;
    }
    _lookTween = TweenService::Instance().Rotate(transform, euler, time);
}

void UnitModel::SetPosition(glm::vec3 position) {
    _blockMovement = false;
    if (!IsStoreVersion() && _attackComponent) {
        _attackComponent->EndReload();
    }
    if (View()) {
        View()->transform()->SetPosition(position);
    }
}

void UnitModel::KickDoor(Door& door, glm::vec3 target) {
    // While this is set, Move ignores any steering but a stop. SetPosition lifts it.
    _blockMovement = true;
    _currentDoor = &door;
    LookAt(target, 0.2f);
    if (View()) {
        View()->PlayAnimation(UnitAnimationType::KickDoor);
    }
}

// --- targeting ---

bool UnitModel::WaitingForPlay() {
    // Without a UI there is nothing to wait for, so enemies may attack at once.
    if (!GameUI::IsInitialized()) {
        return false;
    }
    const HUD* menu = GameUI::Get<HUD>();
    const ChooseMaskWindow* masks = GameUI::Get<ChooseMaskWindow>();
    return (menu && menu->IsOpened()) || (masks && masks->IsOpened());
}

void UnitModel::SetTarget() {
    if (_type == UnitType::EnemyBase) {
        if (!_attackRange || !_stoppingRange) {
            return;
        }
        // Two ranges keep an enemy from flickering between chase and rest. With 6 and 10 it starts
        // at a distance of 5, carries on at 8 and stops at 11. An alert that raises the 6 to 30
        // makes this first test hold at 11 as well, so the chase then ends only beyond 30.
        if (_targetDist < _attackRange->Value()) {
            if (WaitingForPlay()) {
                return;
            }
            if (_state != UnitState::Moving) {
                GoToAttackPlayer(true, true);
            }
            return;
        }
        if (_targetDist > _stoppingRange->Value() && _state == UnitState::Moving) {
            StopAttackPlayer();
        }
        return;
    }
    _target = _game ? _game->GetEnemy() : nullptr;
    if (!_attackComponent) {
        return;
    }
    if (_target) {
        if (_target->View()) {
            _target->View()->ShowEnemyCycle();
        }
        _attackComponent->StartAttack();
    } else {
        _attackComponent->StopAttack();
    }
}

void UnitModel::ForgetTarget(const UnitModel& gone) {
    // Compares addresses only; the distance is reset too, so it does not describe a unit that is
    // gone.
    if (_target == &gone) {
        _target = nullptr;
        _targetDist = -1.0f;
    }
}

bool UnitModel::HasTarget() const {
    return _weapon && _target && _targetDist <= _weapon->ParamValue(GameParamType::AttackRange);
}

void UnitModel::CalculateTargetDistance() {
    if (!_target || !View() || !_target->View()) {
        _targetDist = -1.0f;
        return;
    }
    _targetDist = glm::distance(View()->transform()->Position(), _target->View()->transform()->Position());
}

void UnitModel::GoToAttackPlayer(bool getSupport, bool boostAttackRange) {
    if (_patrolBoost && View() && View()->Patrolling()) {
        // Moved into a local because StopBoost leads to OnBoostEnd, which drops the list's
        // reference; this one keeps the boost alive until the call returns. It also empties the
        // member, so the patrol walk ends only once.
        const std::shared_ptr<LocalBoost> patrol = std::move(_patrolBoost);
        patrol->StopBoost(); // its end removes it from the boosts
    }
    if (MovementComponent* movement = Movement()) {
        movement->MoveToPlayer();
    }
    if (_attackComponent) {
        _attackComponent->StartAttack();
    }
    SetState(UnitState::Moving);
    if (boostAttackRange && _alertBoost) {
        // Each alert multiplies the alert range once more; one boost undoes them all.
        _alertBoost->Amplify(ALERT_RANGE_FACTOR);
    }
    if (getSupport) {
        GetSupport();
    }
}

void UnitModel::GetSupport() {
    if (!_game || !_game->EnemyContainer() || !View() || !_supportRange) {
        return;
    }
    _game->EnemyContainer()->GetAllAlive(_allies);
    const glm::vec3 here = View()->transform()->Position();
    const float range = _supportRange->Value(); // compared with the squared distance
    for (UnitModel* ally : _allies) {
        if (ally == this || !ally->View()) {
            continue;
        }
        // The range is in squared units: a SupportRange of 25 reaches allies up to 5 away.
        if (glm::distance2(here, ally->View()->transform()->Position()) <= range) {
            // Passing false keeps the alert to one step: allies do not call their own neighbours,
            // which would also refill _allies during this loop.
            ally->GoToAttackPlayer(false, true);
        }
    }
    _allies.clear();
}

void UnitModel::StopAttackPlayer() {
    if (MovementComponent* movement = Movement()) {
        movement->StopMove();
    }
    // Back in Idle, the enemy can be alerted again by SetTarget or by a hit.
    SetState(UnitState::Idle);
}

void UnitModel::OnBoostEnd(LocalBoost& boost) {
    boost.OnEnd.Unsubscribe<&UnitModel::OnBoostEnd>(this);
    // The list may hold the last reference, so `boost` must not be touched after this.
    std::erase_if(_localBoosts, [&boost](const std::shared_ptr<LocalBoost>& held) { return held.get() == &boost; });
}

// --- health ---

float UnitModel::MaxHp() const {
    for (const auto& param : _params) {
        if (param->Type() == GameParamType::MaxHp) {
            return param->Value();
        }
    }
    return 0.0f;
}

void UnitModel::Hit(double dmg) {
    // A corpse is no target: late blows and blasts pass over it.
    if (_state == UnitState::Death) {
        return;
    }
    UnitView* view = View();
    // An immortal unit loses no health, but the rest of the hit still happens: the popup, the
    // blink and the progress bar update.
    const bool blocked = _currentMaskType == MaskType::Immortal;
    if (!blocked) {
        _hp -= dmg;
    }
    ShowPopup(blocked ? PopupValueType::BlockDamage : PopupValueType::Damage, dmg);
    Log::Debug("{} {} hit for {}: {} left", EnumTools::Name(_type), _id, dmg, _hp);
    if (_hp > 0.0) {
        const float fraction = static_cast<float>(_hp / MaxHp());
        OnHpChange(fraction);
        if (view) {
            view->UpdateProgressBar(_hp, fraction);
            if (_type == UnitType::EnemyBase && _battle) {
                const Transform& transform = *view->transform();
                // Pushes the enemy back against its own facing, whatever side the blow came from.
                view->SetPosition(transform.Position() - transform.Forward() * _battle->HitOffset);
            }
        }
        // Only an idle enemy reacts. One that is already chasing would multiply its alert range
        // again with each hit.
        if (_type == UnitType::EnemyBase && _state == UnitState::Idle) {
            GoToAttackPlayer(true, true);
        }
    } else {
        if (view) {
            view->HideProgressBar();
        }
        // Die and the OnDie handlers run inside this call, so the level may already be decided
        // when it returns.
        SetState(UnitState::Death);
        if (_type == UnitType::EnemyBase) {
            // Neighbours are alerted even by a kill in one blow, when the enemy had no chance to
            // call them while alive.
            GetSupport();
        }
    }
    if (view) {
        view->Blink();
    }
}

void UnitModel::ShowPopup(PopupValueType kind, double value) const {
    if (_popupValueContainer && View()) {
        _popupValueContainer->Show(kind, View()->transform()->Position(), value, this);
    }
}

void UnitModel::Health(ItemType healType) {
    const ItemConfig* config = _balance ? _balance->FindItemConfigByType(healType) : nullptr;
    if (!config) {
        Log::Error("Can`t find heal {}", EnumTools::Name(healType));
        return;
    }
    const ItemParamConfig* heal = config->FindParam(GameParamType::Health);
    if (!heal) {
        return;
    }
    // Capped at the maximum: 90 of 100 with a heal of 25 gives 100. The popup below still shows
    // the full 25.
    _hp = std::min(_hp + heal->Value, static_cast<double>(MaxHp()));
    UnitView* view = View();
    if (view) {
        view->UpdateProgressBar(_hp, static_cast<float>(_hp / MaxHp()));
    }
    ShowPopup(PopupValueType::Heal, heal->Value);
    if (view && view->HealthEffect()) {
        view->HealthEffect()->Play();
    }
}

void UnitModel::SetState(UnitState state) {
    if (_state == state) {
        return;
    }
    // Set before Die, so code called from there already sees a dead unit and Hit turns away
    // further blows. Setting the same state twice does nothing, which keeps rewards and OnDie to
    // one per death.
    _state = state;
    if (state == UnitState::Death) {
        Die();
    }
}

void UnitModel::Die() {
    Log::Debug("{} {} dies", EnumTools::Name(_type), _id);
    if (UnitView* view = View()) {
        if (view->WeaponIK()) {
            view->WeaponIK()->HasTarget = false;
        }
        // The callback holds the bare view pointer, so the view has to live until it has run.
        view->SetRigWeight(false, 0.0f, [view] {
            if (view->Weapon) {
                view->Weapon->SetGun(false);
                view->Weapon->SetFakeGun(true);
            }
        });
        view->Fall(-view->transform()->Forward() * (_battle ? _battle->HitOffset : 0.0f));
    }
    if (_type == UnitType::EnemyBase) {
        if (MovementComponent* movement = Movement()) {
            // Stops a movement still under way, so the corpse does not travel on.
            movement->KillTween();
        }
        DropRewards();
    }
    // Comes after the rewards, because the last enemy's handler reports the level as cleared and
    // the loot should be in by then.
    OnDie(*this);
}

void UnitModel::DropRewards() {
    if (!_balance || !_enemyConfig) {
        return;
    }
    const int32_t region = _game ? _game->GetCurrentRegion() : 1;
    if (const Progression* experience = _balance->FindProgression(GameParamType::EnemyExperience)) {
        // The cast cuts the fraction off: 12.9 gives 12 points.
        const auto points = static_cast<int32_t>(experience->GetValue(region, _enemyConfig->Experience, false));
        if (_game && _game->IncomeLoot()) {
            _game->IncomeLoot()->Push(LootType::Experience, points);
        }
    }
    int32_t money = 0;
    if (const Progression* perPack = _balance->FindProgression(GameParamType::SoftPerPack)) {
        money = static_cast<int32_t>(perPack->GetValue(region, false));
    } else {
        Log::Error("Can`t find SoftPerPack progression");
    }
    DropContainer* drops = Models::Get<DropContainer>();
    const glm::vec3 from = View() ? View()->transform()->Position() : _position;
    // Each pack carries the whole amount, it is not shared out: 3 packs at 10 make 30.
    for (int32_t i = 0; drops && i < _balance->MoneyDropCount; ++i) {
        if (DropModel* pack = drops->SpawnDrop(ItemClass::Value, ItemType::Soft)) {
            pack->SetCount(money);
            pack->Jump(from);
        }
    }
    const int roll = Random::Range(0, 100);
    // A roll equal to the chance still counts: with a chance of 30, a roll of 30 drops a pack and
    // 31 does not.
    if (_enemyConfig->DropHealthChance >= roll && drops) {
        if (DropModel* pack = drops->SpawnDrop(ItemClass::MedPack, ItemType::SmallHealth)) {
            pack->Jump(from);
        }
    }
}

std::shared_ptr<GameParam> UnitModel::GetParam(GameParamType type, float value, bool createIfNotExists) {
    for (const auto& param : _params) {
        if (param->Type() == type) {
            // A parameter that exists keeps its value and `value` is ignored, so asking to create
            // it again does not reset it.
            return param;
        }
    }
    if (!createIfNotExists) {
        return nullptr;
    }
    _params.push_back(std::make_shared<GameParam>(type, value));
    return _params.back();
}

std::shared_ptr<GameParam> UnitModel::SpeedParam() {
    // Gives the boost a shared hold on the same parameter that _speed points to.
    return GetParam(GameParamType::Speed, 0.0f, false);
}

void UnitModel::ResetParam() {
    _hp = MaxHp();
    // Also brings a dead player back, since SetState accepts a change out of Death.
    SetState(UnitState::Idle);
    _target = nullptr;
}

// Players and refused enemies have no such component, so callers test the result for null.
MovementComponent* UnitModel::Movement() const {
    return GetComponent<MovementComponent>();
}

PlayerMovementComponent* UnitModel::PlayerMovement() const {
    return GetComponent<PlayerMovementComponent>();
}

} // namespace maskfire
