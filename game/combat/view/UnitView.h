#pragma once

#include "framework/model/ViewWithModel.h"
#include "game/combat/unit/UnitType.h"
#include "game/combat/view/MaskPreset.h"
#include "game/combat/view/MaterialsContainer.h"
#include "game/model/balance/EnemyType.h"
#include "game/model/balance/MaskType.h"
#include "game/model/items/ItemClass.h"
#include "game/model/items/ItemType.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace maskfire {

class AnimationController;
class AnimationEventsSender;
class BattleSettings;
class Collider;
class CollisionListener;
class GameObject;
class GameSounds;
class NavMeshAgent;
class ParticleSystem;
class ProgressBarView;
class Rig;
class Rigidbody;
class TwoBoneReach;
class UnitModel;
class WeaponIK;
class WeaponView;

// What the unit model asks its character to play.
enum class UnitAnimationType : int32_t { Base = 0, Attack = 1, Death = 2, KickDoor = 3, ThrowGrenade = 4, Reload = 5 };

// How a unit was placed on its map; shown, not acted on.
enum class UnitBehaviour : int32_t { Stay = 0, Patrolling = 1 };

// The scene side of a unit: the animated character with its aiming rig, ragdoll, hit colliders,
// held weapon, masks, ground ring and world health bar. Driven by its UnitModel.
//
// Map builders pick the template by Type, StoreVersion and EnemyType, copy it into the map and
// then set Boss, WeaponClass, WeaponType and the patrol route (SetPatrolPoints) on the copy.
class UnitView final : public ViewWithModel<UnitModel> {
public:
    using Action = std::function<void()>;

    static const int32_t ANIMATION_BASE;
    static const int32_t ANIMATION_ATTACK;
    static const int32_t ANIMATION_KICKDOOR;
    static const int32_t ANIMATION_THROWGRENADE;
    static const int32_t ANIMATION_RELOAD;
    static const int32_t ANIMATION_HAND;

    UnitView() = default;
    UnitView(const UnitView& other);
    ~UnitView() override;

    // Placement data (set on the template and by map builders).
    bool StoreVersion = false;
    UnitType Type = UnitType::Player;
    bool Boss = false;
    maskfire::EnemyType EnemyType = maskfire::EnemyType::None;
    ItemClass WeaponClass = ItemClass::Weapon;
    ItemType WeaponType = ItemType::Gun;
    // The character's event sender (the held weapon has its own).
    maskfire::AnimationEventsSender* AnimationEventsSender = nullptr;
    // The held weapon, found at Init.
    WeaponView* Weapon = nullptr;
    // The body on the view's own object, found at Init; the player is steered through it.
    Rigidbody* PhysicsBody = nullptr;

    void Init() override;
    void StartMe() override;

    void PlayAnimation(UnitAnimationType type);
    // A swing or a throw that has not yet dealt its blow: attacking again would restart the clip
    // before its event, and a cadence shorter than the strike would never land one.
    bool AttackUnderWay() const;
    // The reload clip's speed that makes it last the held weapon's reload duration.
    float ReloadSpeed() const;
    void StopAnimation(UnitAnimationType type);
    // Blends the aiming pose in (weight true) or out over `time` seconds; actionStart runs at
    // once, actionEnd when the weight is reached. A new call replaces a blend still running.
    void SetRigWeight(bool weight, float time, Action actionStart = {}, Action actionEnd = {});
    void SetLayerWeight(int id, int weight);

    // An enemy warps its navigation agent; the player sets its local position.
    void SetPosition(glm::vec3 position);
    void SetRotation(glm::quat rotation);
    void SetVelocity(glm::vec3 velocity);

    // Death: from animation to ragdoll, pushed along `impulse`; an enemy's corpse freezes later.
    void Fall(glm::vec3 impulse);
    // Every body renderer white for the blink duration.
    void Blink();
    void SetOriginalMaterials();

    void ShowWeapon();
    // No preset of that type: "Can`t find mask {0}" and the masks stay as they are.
    void ShowMask(MaskType maskType);
    void ShowPlayerCycle(float range);
    void ShowEnemyCycle();
    void HideEnemyCycle();

    void ShowProgressBar();
    void UpdateProgressBar(double value, float progress);
    void UpdateProgressBarPos();
    void HideProgressBar();

    void Delete() override;
    // The view leaves its unit (to the pool or destroyed): its bar goes back, its timers stop.
    void Clear() override;
    void KillTweens();

    ParticleSystem* HealthEffect() const { return _healthEffect; }
    bool Patrolling() const { return _patrolling; }
    const std::vector<Transform*>& PatrolPoints() const { return _patrollPoints; }
    // A map builder's route for the copy: patrols when there is at least one point.
    void SetPatrolPoints(std::vector<Transform*> points);
    Transform* BulletPoint() const { return _bulletPoint; }
    maskfire::UnitBehaviour UnitBehaviour() const { return _behaviour; }
    AnimationController* Animator() const { return _animator; }
    maskfire::WeaponIK* WeaponIK() const { return _weaponIK; }
    Transform* RightHand() const { return _rightHand; }
    NavMeshAgent* Agent() const { return _agent; }
    Rig* AimRig() const { return _rig; }
    // The arms' reaches for the held gun's grips (right, left); they follow the aiming weight.
    const std::array<TwoBoneReach*, 2>& HandReaches() const { return _handReaches; }
    ParticleSystem* Cycle() const { return _cycle; }
    ProgressBarView* ProgressBar() const { return _progress; }
    const std::vector<Collider*>& AllColliders() const { return _allColliders; }
    const std::vector<Rigidbody*>& AllBodies() const { return _allBodies; }
    const std::vector<MaskPreset>& MaskPresets() const { return _maskPresets; }
    const std::vector<MaterialsContainer>& MaterialsContainers() const { return _materialsContainers; }
    glm::vec3 HealthBarOffset() const { return _healthBarOffset; }

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

protected:
    void OnDestroy() override;

private:
    friend struct UnitViewSetup;

    void FreezeCorpse();
    void PlayAttack();
    void ApplyRigWeight(float weight);

    bool _patrolling = false;
    std::vector<Transform*> _patrollPoints;
    NavMeshAgent* _agent = nullptr;
    Rigidbody* _mainbody = nullptr;
    maskfire::UnitBehaviour _behaviour = maskfire::UnitBehaviour::Stay;
    ParticleSystem* _cycle = nullptr;
    ParticleSystem* _healthEffect = nullptr;
    Transform* _rightHand = nullptr;
    Transform* _bulletPoint = nullptr;
    glm::vec3 _healthBarOffset{0.0f, 2.3f, 0.0f};
    std::vector<Rigidbody*> _allBodies;
    maskfire::WeaponIK* _weaponIK = nullptr;
    Rig* _rig = nullptr;
    std::array<TwoBoneReach*, 2> _handReaches{};
    // Where the blow falls in the melee and throw clips (0..1), read from the animation data.
    double _strikeAt = 1.0;
    double _throwAt = 1.0;
    float _reloadClipLength = 0.0f;
    Collider* _capsuleCollider = nullptr;
    BaseView* _scrollCameraView = nullptr; // the menu camera turned by dragging (store version)
    std::vector<GameObject*> _hairs;
    std::vector<MaskPreset> _maskPresets;
    Material _whiteMaterial = Material::Glowing({1.0f, 1.0f, 1.0f, 1.0f});
    std::vector<MaterialsContainer> _materialsContainers;

    std::vector<Collider*> _allColliders;
    AnimationController* _animator = nullptr;
    const BattleSettings* _battle = nullptr;
    GameSounds* _sounds = nullptr;
    std::vector<CollisionListener*> _collisionListeners;
    float _blinkDuration = 0.0f;
    TweenHandle _physicsSequence;
    ProgressBarView* _progress = nullptr;

    TweenHandle _rigTween;
    Action _rigEnd;
    TweenHandle _blinkTween;
    std::vector<Material> _whiteMaterials; // one slot per saved material, sized at build
};

// How a unit template is wired (the scene editor's serialized fields); used by template
// builders only.
struct UnitViewSetup {
    static void SetAgent(UnitView& view, NavMeshAgent* agent) { view._agent = agent; }
    static void SetMainBody(UnitView& view, Rigidbody* body) { view._mainbody = body; }
    static void SetBehaviour(UnitView& view, UnitBehaviour behaviour) { view._behaviour = behaviour; }
    static void SetCycle(UnitView& view, ParticleSystem* cycle) { view._cycle = cycle; }
    static void SetHealthEffect(UnitView& view, ParticleSystem* effect) { view._healthEffect = effect; }
    static void SetRightHand(UnitView& view, Transform* hand) { view._rightHand = hand; }
    static void SetBulletPoint(UnitView& view, Transform* point) { view._bulletPoint = point; }
    static void SetHealthBarOffset(UnitView& view, glm::vec3 offset) { view._healthBarOffset = offset; }
    static void SetBodies(UnitView& view, std::vector<Rigidbody*> bodies) { view._allBodies = std::move(bodies); }
    static void SetWeaponIK(UnitView& view, WeaponIK* ik) { view._weaponIK = ik; }
    static void SetRig(UnitView& view, Rig* rig) { view._rig = rig; }
    static void SetHandReaches(UnitView& view, TwoBoneReach* right, TwoBoneReach* left) {
        view._handReaches = {right, left};
    }
    static void SetCapsuleCollider(UnitView& view, Collider* collider) { view._capsuleCollider = collider; }
    static void SetScrollCameraView(UnitView& view, BaseView* scroll) { view._scrollCameraView = scroll; }
    static void SetHairs(UnitView& view, std::vector<GameObject*> hairs) { view._hairs = std::move(hairs); }
    static void AddMaskPreset(UnitView& view, MaskPreset preset) { view._maskPresets.push_back(std::move(preset)); }
    static void SetWhiteMaterial(UnitView& view, Material material) { view._whiteMaterial = material; }
    // Every renderer below `root` becomes a blinking body part with its present materials.
    static void CollectMaterials(UnitView& view, GameObject& root);
};

} // namespace maskfire
