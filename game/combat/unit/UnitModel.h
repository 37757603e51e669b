#pragma once

#include "framework/model/ModelWithView.h"
#include "framework/tools/Event.h"
#include "game/combat/unit/IAnimationEventsListener.h"
#include "game/combat/unit/UnitType.h"
#include "game/combat/view/UnitView.h" // the view base's members use the whole view (clang needs it)
#include "game/model/balance/EnemyType.h"
#include "game/model/balance/MaskType.h"
#include "game/model/items/ItemData.h"
#include "game/model/numbers/GameParam.h"
#include "game/model/numbers/GameProgress.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace maskfire {

class AttackComponent;
class BattleSettings;
class Door;
class GameBalance;
class GameModel;
class LocalBoost;
class MainGameWindow;
class MovementComponent;
class PlayerMovementComponent;
class PopupValueContainer;
class ProjectileView;
struct EnemyConfig;
struct MaskConfig;
enum class PopupValueType : int32_t;

// A fighting character: the player, the store player (the menu's display copy, which never
// fights) or an enemy of the map. Owns its parameters, health, state, target, weapon, boosts,
// components (attack first, then movement) and its view.
class UnitModel : public ModelWithView<UnitView>, public IAnimationEventsListener {
public:
    enum class UnitState : int32_t { Idle = 0, Moving = 1, Death = 2 };
    using ParamList = std::vector<std::shared_ptr<GameParam>>;

    // Ids of the animation controller's "MoveSpeed", "Weapon" and "Direction" parameters.
    static const int ANIMATION_MOVESPEED;
    static const int ANIMATION_WEAPON;
    static const int ANIMATION_DIRECTION;

    UnitModel();
    ~UnitModel() override;

    using ModelWithView<UnitView>::Init;
    using ModelWithView<UnitView>::SetView;
    using ModelWithView<UnitView>::SpawnView;

    // --- life cycle: SpawnView or SetView, then Init, then Start (by the unit containers) ---

    // A view from the pool under `root`; none, with nothing changed, when no template fits.
    UnitModel* SpawnView(Transform* root, bool activate,
                         const std::function<bool(const UnitView&)>& predicate) override;
    // Binds a view placed on the map and initialises it.
    UnitModel& SetView(UnitView* view) override;
    // Parameters and components (not for a store version), placement, mask timer, patrol walk.
    // An enemy whose type has no configuration is refused: it gets no parameters, no
    // components, and an error names its view.
    UnitModel& Init(UnitType type, int32_t id);
    BaseModel& Start() override;
    void Update(float deltaTime) override;
    // Level end: boosts undone, components removed (enemies) or health reset (player), view deleted.
    void Destroy();

    // --- steering and facing ---

    // The player's steering: a direction in world x/z opposite to the drag; zero stops.
    void Move(glm::vec2 direction);
    // The heading, also given to the view.
    void Rotate(glm::quat rotation);
    // Turns the view toward a point over `time` seconds (at once for 0).
    void LookAt(glm::vec3 target, float time);
    // Places the unit (level start): steering is unblocked and a reload in progress ends.
    void SetPosition(glm::vec3 position);
    void KickDoor(Door& door, glm::vec3 target);

    // --- targeting ---

    // The player takes the nearest living enemy; an enemy decides whether to chase the player.
    void SetTarget();
    // The menu or the mask offer is up: the player can't move yet, so no enemy goes for it.
    static bool WaitingForPlay();
    // Drops `gone` as the target, before it is freed.
    void ForgetTarget(const UnitModel& gone);
    // A weapon in hand and a target within the weapon's AttackRange.
    bool HasTarget() const;
    void CalculateTargetDistance();
    // An enemy starts chasing and attacking the player.
    void GoToAttackPlayer(bool getSupport, bool boostAttackRange);
    void StopAttackPlayer();
    // Alerts the living allies whose squared distance is within this unit's SupportRange.
    void GetSupport();
    void OnBoostEnd(LocalBoost& boost);

    // --- health ---

    void Hit(double dmg);
    // A medical pack of that type was picked up.
    void Health(ItemType healType);
    void SetState(UnitState state);
    // Linear search by type; a new parameter of `value` is appended when absent and asked for.
    std::shared_ptr<GameParam> GetParam(GameParamType type, float value, bool createIfNotExists);
    std::shared_ptr<GameParam> CreateParam(GameParamType type, float value) { return GetParam(type, value, true); }
    // Full health, Idle, no target.
    void ResetParam();

    // --- weapons and masks ---

    void EquipWeapon(const std::shared_ptr<ItemData>& item);
    // The first of the loadout, at level start.
    void EquipWeapon(const ItemList& items);
    void SetEmptyHand();
    // The first chosen weapon with ammunition left, or none.
    std::shared_ptr<ItemData> CheckAvailableWeapon() const;
    void StartReload();
    void ReloadWeapon();
    void ExecuteEvent(AnimationEventType eventType) override;
    // A projectile this unit fired is finished.
    void OnDestroyProjectile(ProjectileView& projectile);
    void EquipMask(const MaskConfig& mask);
    void OnMaskEnded();
    // Puts the running mask's scaling on the loadout's parameters (true) or takes it off (false);
    // the one place that knows which parameter each mask scales. A save takes it off while it
    // writes, so it stores the weapons' own values, not a boost of one level.
    void SetMaskOnLoadout(bool on) const;

    // --- read accessors ---

    UnitType Type() const { return _type; }
    EnemyType GetEnemyType() const { return _enemyType; }
    UnitState State() const { return _state; }
    const std::shared_ptr<ItemData>& Weapon() const { return _weapon; }
    UnitModel* Target() const { return _target; }
    float TargetDist() const { return _targetDist; }
    glm::vec3 Position() const { return _position; }
    glm::quat Rotation() const { return _rotation; }
    // Enemies only; none for the player and for a refused enemy.
    const EnemyConfig* GetEnemyConfig() const { return _enemyConfig; }
    int32_t Id() const { return _id; }
    double Hp() const { return _hp; }
    float MaxHp() const;
    MaskType CurrentMaskType() const { return _currentMaskType; }
    const GameProgress& MaskTimer() const { return *_maskTimer; }
    bool MovementBlocked() const { return _blockMovement; }
    const std::vector<std::shared_ptr<LocalBoost>>& LocalBoosts() const { return _localBoosts; }
    const ParamList& Params() const { return _params; }
    AttackComponent* Attack() const { return _attackComponent; }
    MovementComponent* Movement() const;
    PlayerMovementComponent* PlayerMovement() const;
    // The view is the menu's display copy.
    bool IsStoreVersion() const;
    bool IsDead() const { return _state == UnitState::Death; }

    // Raised once, when the unit enters Death.
    Event<UnitModel&> OnDie;
    // Raised on every non-lethal hit with the new health fraction.
    Event<float> OnHpChange;

private:
    void CreateEnemyParams();
    void CreatePlayerParams();
    void CreateComponents();
    void AnimateRunning();
    void Die();
    void DropRewards();
    void ShowPopup(PopupValueType kind, double value) const;
    void FaceMovement();
    void SetAnimationFloat(int id, float value) const;
    std::shared_ptr<GameParam> SpeedParam();

    MainGameWindow* Window() const;
    void ShowReload(const ItemData* weapon, bool value) const;
    const ItemList& Loadout() const;
    void SetHandPose(ItemClass itemClass);
    glm::vec3 AimPoint(glm::vec3 from) const;
    void Shoot();
    void SpawnProjectile(ItemType type, glm::vec3 position, glm::quat rotation, float damage);
    void ReleaseProjectiles();
    void ThrowGrenade();
    // Every chosen weapon's parameter of that type to its start value times `factor`.
    void ScaleLoadout(GameParamType type, float factor) const;

    ParamList _params;
    int32_t _id = 0;
    UnitType _type = UnitType::Player;
    EnemyType _enemyType = EnemyType::None;
    UnitState _state = UnitState::Idle;
    std::shared_ptr<ItemData> _weapon;
    UnitModel* _target = nullptr;
    float _targetDist = -1.0f;
    glm::vec3 _position{0.0f};
    glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    GameParam* _attackRange = nullptr;
    GameParam* _stoppingRange = nullptr;
    GameParam* _supportRange = nullptr;
    GameParam* _speed = nullptr;
    float _hindWalkPercent = 0.0f;
    GameModel* _game = nullptr;
    PopupValueContainer* _popupValueContainer = nullptr;
    const BattleSettings* _battle = nullptr;
    AttackComponent* _attackComponent = nullptr;
    const GameBalance* _balance = nullptr;
    std::vector<std::shared_ptr<LocalBoost>> _localBoosts;
    float _speedDelta = 0.0f;
    glm::vec3 _lastPosition{0.0f};
    glm::vec2 _directionClamped{0.0f};
    glm::vec3 _currentSpeed{0.0f};
    glm::vec3 _eulerRotation{0.0f};
    Door* _currentDoor = nullptr;
    const EnemyConfig* _enemyConfig = nullptr;
    double _hp = 0.0;
    bool _blockMovement = false;
    std::unique_ptr<GameProgress> _maskTimer;
    std::shared_ptr<LocalBoost> _currentMaskBoost;
    std::shared_ptr<LocalBoost> _patrolBoost;
    // The alert range's boost; each further alert multiplies it again.
    std::shared_ptr<LocalBoost> _alertBoost;
    MaskType _currentMaskType = MaskType::None;
    float _currentMaskBoostK = 1.0f;
    TweenHandle _lookTween;
    // Projectiles in flight that this unit fired: released when the unit goes first. Scene
    // references, as the scene may go before the unit does.
    std::vector<Ref<ProjectileView>> _projectiles;
    // Scratch list of living allies for GetSupport, kept to avoid allocating per call.
    std::vector<UnitModel*> _allies;
};

} // namespace maskfire
