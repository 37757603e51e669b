/*
 * Shows one unit in the scene: it plays animations, blends the aiming rig, swaps guns, masks and
 * hit colours, moves the body and turns it into a ragdoll at death. A clone gets its wiring from
 * the copy constructor and RemapReferences; Init then looks up scripts and clip timings, and
 * StartMe connects the hit listeners to the model. Delayed work, such as the end of a blink, a rig
 * blend or the freezing of a corpse, runs as tweens tagged with this view. Clear, Delete and
 * OnDestroy kill them by that tag, so they do not call into a view that is gone.
 */
#include "game/combat/view/UnitView.h"

#include "framework/tools/Pool.h"
#include "framework/tools/Random.h"
#include "framework/tools/SingletonAsset.h"
#include "game/combat/PhysicsLayers.h"
#include "game/combat/unit/UnitModel.h"
#include "game/combat/view/AnimationEventsSender.h"
#include "game/combat/view/CollisionListener.h"
#include "game/combat/view/ProgressBarView.h"
#include "game/combat/view/WeaponIK.h"
#include "game/combat/view/WeaponView.h"
#include "game/model/balance/BattleSettings.h"
#include "game/model/balance/GameBalance.h"
#include "game/model/items/ItemData.h"
#include "game/session/GameCamera.h"
#include "game/session/GameSounds.h"
#include "game/session/MainGame.h"
#include "platform/animation/AnimationController.h"
#include "platform/animation/Rig.h"
#include "platform/animation/TwoBoneReach.h"
#include "platform/core/Log.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenService.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace maskfire {

// The hashed names must match the states of the animation controller. AttackUnderWay also compares
// them with the id of the running state.
const int32_t UnitView::ANIMATION_BASE = StringToHash("Base");
const int32_t UnitView::ANIMATION_ATTACK = StringToHash("Attack");
const int32_t UnitView::ANIMATION_KICKDOOR = StringToHash("KickDoor");
const int32_t UnitView::ANIMATION_THROWGRENADE = StringToHash("ThrowGrenade");
const int32_t UnitView::ANIMATION_RELOAD = StringToHash("Reload");
const int32_t UnitView::ANIMATION_HAND = StringToHash("Hand");

namespace {
// Short, since the hands must leave the aimed gun before the reload clip gets far. The door kick
// takes its time from the game balance instead.
constexpr float RELOAD_RIG_TIME = 0.1f;

const int32_t RELOAD_SPEED = StringToHash("ReloadSpeed");

// The first clip of a state on any layer.
const AnimationClip* StateClip(const AnimationController& animator, int32_t stateId) {
    // Layers are searched in order, and a matching state without motions is passed over. The clip
    // still belongs to the controller's data, and the result can be null, which the callers check.
    const AnimationControllerData* data = animator.Data();
    if (!data) {
        return nullptr;
    }
    for (const AnimationLayerData& layer : data->Layers()) {
        for (const AnimationStateData& state : layer.States) {
            if (state.Id == stateId && !state.Motions.empty()) {
                return state.Motions.front().Clip.get();
            }
        }
    }
    return nullptr;
}

// Where in its clip (0..1) the event of a state falls; the clip's end without one.
double EventFraction(const AnimationController& animator, int32_t stateId, std::string_view event) {
    // An event at 0.3 s in a clip of 1.2 s gives 0.25. A missing clip, a clip without length or a
    // missing event gives 1, so the action then counts as done when the clip ends. The length
    // check also avoids a division by zero.
    const AnimationClip* clip = StateClip(animator, stateId);
    if (!clip || clip->Length() <= 0.0f) {
        return 1.0;
    }
    for (const AnimationEvent& e : clip->Events()) {
        if (e.FunctionName == event) {
            return static_cast<double>(e.Time) / clip->Length();
        }
    }
    return 1.0;
}
} // namespace

// Copies the settings and the wiring but not what belongs to a running unit: animator, collider
// lists, progress bar and tweens start fresh, and Init fills in what it needs. The copied pointers
// still lead to the template's parts until RemapReferences runs, so a new wired pointer has to be
// added in both places.
UnitView::UnitView(const UnitView& other)
    : ViewWithModel<UnitModel>(other),
      StoreVersion(other.StoreVersion),
      Type(other.Type),
      Boss(other.Boss),
      EnemyType(other.EnemyType),
      WeaponClass(other.WeaponClass),
      WeaponType(other.WeaponType),
      AnimationEventsSender(other.AnimationEventsSender),
      _patrolling(other._patrolling),
      _patrollPoints(other._patrollPoints),
      _agent(other._agent),
      _mainbody(other._mainbody),
      _behaviour(other._behaviour),
      _cycle(other._cycle),
      _healthEffect(other._healthEffect),
      _rightHand(other._rightHand),
      _bulletPoint(other._bulletPoint),
      _healthBarOffset(other._healthBarOffset),
      _allBodies(other._allBodies),
      _weaponIK(other._weaponIK),
      _rig(other._rig),
      _handReaches(other._handReaches),
      _strikeAt(other._strikeAt),
      _throwAt(other._throwAt),
      _reloadClipLength(other._reloadClipLength),
      _capsuleCollider(other._capsuleCollider),
      _scrollCameraView(other._scrollCameraView),
      _hairs(other._hairs),
      _maskPresets(other._maskPresets),
      _whiteMaterial(other._whiteMaterial),
      _materialsContainers(other._materialsContainers),
      _whiteMaterials(other._whiteMaterials) {}

UnitView::~UnitView() = default;

// Turns pointers to the template's parts into pointers to the clone's own. One left out here would
// make a clone move or recolour the template instead of itself.
void UnitView::RemapReferences(const ReferenceRemap& remap) {
    remap(AnimationEventsSender);
    remap(Weapon);
    remap(PhysicsBody);
    for (Transform*& point : _patrollPoints) {
        remap(point);
    }
    remap(_agent);
    remap(_mainbody);
    remap(_cycle);
    remap(_healthEffect);
    remap(_rightHand);
    remap(_bulletPoint);
    for (Rigidbody*& body : _allBodies) {
        remap(body);
    }
    remap(_weaponIK);
    remap(_rig);
    for (TwoBoneReach*& reach : _handReaches) {
        remap(reach);
    }
    remap(_capsuleCollider);
    remap(_scrollCameraView);
    for (GameObject*& hair : _hairs) {
        remap(hair);
    }
    for (MaskPreset& preset : _maskPresets) {
        for (GameObject*& mask : preset.Masks) {
            remap(mask);
        }
    }
    for (MaterialsContainer& container : _materialsContainers) {
        remap(container.SkinRenderer);
    }
}

void UnitView::SetPatrolPoints(std::vector<Transform*> points) {
    _patrollPoints = std::move(points);
    _patrolling = !_patrollPoints.empty();
    // The behaviour follows the list: an empty one puts the unit back to Stay, so the flag and the
    // behaviour agree.
    _behaviour = _patrolling ? maskfire::UnitBehaviour::Patrolling : maskfire::UnitBehaviour::Stay;
}

// Gathers what the clone needs from its own tree. Must run before StartMe, which goes through the
// listeners found here, and before animations are asked for, since PlayAnimation does nothing
// without the animator.
void UnitView::Init() {
    if (_patrollPoints.empty()) {
        _patrolling = false;
    }
    if (const GameBalance* balance = SingletonAsset<GameBalance>::Instance()) {
        _blinkDuration = balance->BlinkDuration;
    }
    GameObject& self = *Owner();
    _animator = self.GetScriptInChildren<AnimationController>(true);
    if (_animator) {
        // The moments of the blow and of the throw are read from the clips once, as fractions, so
        // AttackUnderWay can compare them directly with the normalized time of the state.
        _strikeAt = EventFraction(*_animator, ANIMATION_ATTACK, "MeleeAttack");
        _throwAt = EventFraction(*_animator, ANIMATION_THROWGRENADE, "ThrowGrenade");
        const AnimationClip* reload = StateClip(*_animator, ANIMATION_RELOAD);
        // Zero stands for no clip, and ReloadSpeed then falls back to normal speed.
        _reloadClipLength = reload ? reload->Length() : 0.0f;
    }
    // Emptied before the search so that another Init does not list the same scripts twice.
    _allColliders.clear();
    // Collider is a base type, and the units carry derived ones such as the capsule, so the search
    // has to accept derived types.
    self.GetScriptsInChildren(_allColliders, true, TypeMatch::Derived);
    Weapon = self.GetScriptInChildren<WeaponView>(true);
    // Searched on the root alone, not in the children: the limbs have bodies of their own, and
    // SetVelocity must move the whole unit.
    PhysicsBody = self.GetScript<Rigidbody>();
    _battle = SingletonAsset<BattleSettings>::Instance();
    _sounds = GameSounds::Instance();
    PlayAnimation(UnitAnimationType::Base);
    _collisionListeners.clear();
    self.GetScriptsInChildren(_collisionListeners, true);
    if (!_hairs.empty()) {
        // The list size is the upper bound, which must not be drawn itself: with three hairs the
        // index is 0, 1 or 2.
        const int chosen = Random::Range(0, static_cast<int>(_hairs.size()));
        if (GameObject* hair = _hairs[static_cast<size_t>(chosen)]) {
            hair->SetActive(true);
        }
    }
    ViewWithModel<UnitModel>::Init();
}

// The model is read here and not in Init, so it must be set before this call. Until then the limbs
// have no unit to report hits to.
void UnitView::StartMe() {
    for (CollisionListener* listener : _collisionListeners) {
        listener->SetUnit(Model());
    }
    if (StoreVersion && _scrollCameraView) {
        _scrollCameraView->StartMe();
    }
    ViewWithModel<UnitModel>::StartMe();
}

void UnitView::PlayAnimation(UnitAnimationType type) {
    // PlayAttack relies on this check and uses the animator without one of its own.
    if (!_animator) {
        return;
    }
    switch (type) {
        case UnitAnimationType::Base: _animator->Play(ANIMATION_BASE); break;
        case UnitAnimationType::Attack: PlayAttack(); break;
        case UnitAnimationType::KickDoor: {
            const GameBalance* balance = SingletonAsset<GameBalance>::Instance();
            const float time = balance ? balance->PlayerConfig.ChangeRigDelay : 0.0f;
            // The action swaps the guns at once, before the blend begins, so the hand already
            // holds the copy while the arms leave the aimed gun. Without a balance the time is
            // zero and the rig lets go immediately.
            SetRigWeight(false, time, [this] {
                if (Weapon) {
                    Weapon->SetGun(false);
                    Weapon->SetFakeGun(true);
                }
            });
            _animator->Play(ANIMATION_KICKDOOR);
            break;
        }
        case UnitAnimationType::Reload:
            SetRigWeight(false, RELOAD_RIG_TIME, [this] {
                if (Weapon) {
                    Weapon->SetFakeGun(true);
                    Weapon->SetGun(false);
                }
            });
            // Set before the state is played, so the clip runs at the right speed from its first
            // frame.
            _animator->SetFloat(RELOAD_SPEED, ReloadSpeed());
            _animator->Play(ANIMATION_RELOAD);
            break;
        case UnitAnimationType::Death:
        // Neither plays a clip from here: a death is handled by Fall, which switches the animator
        // off, and a grenade is thrown through Attack when the weapon is a FragGrenade.
        case UnitAnimationType::ThrowGrenade: break;
    }
}

// Fits the clip to the reload time of the weapon: a clip of 2 s and a configured duration of 1 s
// give speed 2, a duration of 4 s gives 0.5. A missing model, weapon or config counts as no
// duration.
float UnitView::ReloadSpeed() const {
    const UnitModel* model = Model();
    const ItemData* weapon = model ? model->Weapon().get() : nullptr;
    const ItemConfig* config = weapon ? weapon->Config() : nullptr;
    const float duration = config ? config->ReloadAnimationDuration : 0.0f;
    // Without a length of its own the clip plays as made.
    return duration > 0.0f && _reloadClipLength > 0.0f ? _reloadClipLength / duration : 1.0f;
}

// True from the start of a swing or throw until its event falls due, not until the clip ends. With
// a strike at 0.4 of the clip, 0.3 gives true and 0.5 gives false. Gun shots do not count, because
// PlayAttack plays no body state for them.
bool UnitView::AttackUnderWay() const {
    if (!_animator) {
        return false;
    }
    const AnimationStateInfo info = _animator->GetCurrentStateInfo(0);
    if (info.Finished) {
        return false;
    }
    if (info.StateId == ANIMATION_ATTACK) {
        return info.NormalizedTime < _strikeAt;
    }
    if (info.StateId == ANIMATION_THROWGRENADE) {
        return info.NormalizedTime < _throwAt;
    }
    return false;
}

// The weapon in the model decides what an attack looks like: melee weapons and grenades use the
// body's clips, while guns leave the body alone and let the WeaponView shoot. Without a weapon
// nothing happens.
void UnitView::PlayAttack() {
    const UnitModel* model = Model();
    const ItemData* weapon = model ? model->Weapon().get() : nullptr;
    if (!weapon) {
        return;
    }
    switch (weapon->Type()) {
        case ItemType::BaseballBat:
        case ItemType::Crowbar:
        case ItemType::Baton:
        case ItemType::Katana:
        case ItemType::Machete:
        case ItemType::Cleaver:
            _animator->Play(ANIMATION_ATTACK);
            if (_sounds) {
                // The sound starts with the swing, whether or not the blow lands later.
                _sounds->PlaySound(weapon->SoundType());
            }
            break;
        case ItemType::Gun:
        case ItemType::AutomaticRifle:
        case ItemType::Uzi:
        case ItemType::Shotgun:
        case ItemType::Magnum:
            if (Weapon) {
                Weapon->Shoot();
            }
            break;
        case ItemType::FragGrenade: _animator->Play(ANIMATION_THROWGRENADE); break;
        case ItemType::Soft:
        case ItemType::Hard:
        case ItemType::SmallHealth: break;
    }
}

// Handles just the reload and moves the body to the Hand state. The rig weight and the visible gun
// stay as they are, so the caller has to bring back the aim with SetRigWeight.
void UnitView::StopAnimation(UnitAnimationType type) {
    if (type == UnitAnimationType::Reload && _animator) {
        _animator->Play(ANIMATION_HAND);
    }
}

// Blends between aiming (weight 1) and free arms (weight 0). The start action runs at once, the
// end action when the blend is over. With no time to blend, both have run by the time the method
// returns.
void UnitView::SetRigWeight(bool weight, float time, Action actionStart, Action actionEnd) {
    if (actionStart) {
        actionStart();
    }
    _rigTween.Kill();
    // There is one slot for a waiting end action: a new blend replaces the action of the one it
    // interrupts.
    _rigEnd = std::move(actionEnd);
    const float to = weight ? 1.0f : 0.0f;
    if (time > 0.0f) {
        // The blend starts from the opposite end and not from the current weight: going to 0
        // begins at 1 even when an interrupted blend had reached 0.3.
        const float from = 1.0f - to;
        ApplyRigWeight(from);
        _rigTween = TweenService::Instance()
                        .Float(
                            from, to, time, [this](float value) { ApplyRigWeight(value); }, this)
                        .OnComplete([this] {
                            // Taken out of the slot before it is called, because the action may
                            // start another blend, which writes a new action into the same slot.
                            Action end = std::move(_rigEnd);
                            _rigEnd = nullptr;
                            if (end) {
                                end();
                            }
                        });
        return;
    }
    ApplyRigWeight(to);
    Action end = std::move(_rigEnd);
    _rigEnd = nullptr;
    if (end) {
        end();
    }
}

void UnitView::ApplyRigWeight(float weight) {
    if (_rig) {
        _rig->SetWeight(weight);
    }
    // The hands hold the aimed gun only while it is aimed; otherwise the clips move the arms.
    for (TwoBoneReach* reach : _handReaches) {
        if (reach) {
            reach->SetWeight(weight);
        }
    }
}

void UnitView::SetLayerWeight(int id, int weight) {
    if (_animator) {
        _animator->SetLayerWeight(id, static_cast<float>(weight));
    }
}

// An enemy is moved through its agent, so that the agent and the navigation mesh agree on where it
// stands. If the agent is missing, is disabled or refuses the spot, the transform is set directly.
// Other units are placed relative to their parent.
void UnitView::SetPosition(glm::vec3 position) {
    if (Type == UnitType::EnemyBase) {
        if (_agent && _agent->IsActiveAndEnabled() && _agent->Warp(position)) {
            return;
        }
        transform()->SetPosition(position);
        return;
    }
    transform()->SetLocalPosition(position);
}

void UnitView::SetRotation(glm::quat rotation) {
    transform()->SetLocalRotation(rotation);
}

// Without a body on the root this does nothing. AddMovement gives one to the player, while enemies
// move with their agent.
void UnitView::SetVelocity(glm::vec3 velocity) {
    if (PhysicsBody) {
        PhysicsBody->SetVelocity(velocity);
    }
}

// Hands the unit over to physics. The limbs are freed first because a kinematic body ignores
// forces, and the push at the end would be lost. Agent and animator are switched off, or they
// would go on moving the root and posing the bones against the ragdoll.
void UnitView::Fall(glm::vec3 impulse) {
    for (Rigidbody* body : _allBodies) {
        body->SetKinematic(false);
    }
    const bool enemy = Type == UnitType::EnemyBase;
    if (enemy && _agent) {
        _agent->SetEnabled(false);
    }
    for (Collider* collider : _allColliders) {
        // Applied to the objects of the limbs and of the root capsule alike, so the dead unit
        // leaves the layers of the living as a whole.
        collider->Owner()->SetLayer(PhysicsLayers::DEAD);
    }
    if (_animator) {
        _animator->SetEnabled(false);
    }
    const GameBalance* balance = SingletonAsset<GameBalance>::Instance();
    // A zero vector cannot be normalized. The limit is for the squared length, so impulses shorter
    // than about 0.000001 are left out.
    if (_mainbody && balance && glm::dot(impulse, impulse) > 1e-12f) {
        // Just the direction of the impulse counts: (0, 0, 4) pushes as hard as (0, 0, 1), with
        // the strength set by PushForce.
        _mainbody->AddForce(glm::normalize(impulse) * balance->PushForce, ForceMode::Impulse);
    }
    // An enemy's corpse is frozen after a delay, which saves physics work when many lie around.
    // The player's body stays loose.
    if (enemy) {
        _physicsSequence.Kill();
        const float delay = balance ? balance->DisableUnitPhysicsDelay : 0.0f;
        _physicsSequence = TweenService::Instance().DelayedCall(delay, [this] { FreezeCorpse(); }).SetTarget(this);
    }
}

// The bodies become kinematic before their colliders go: loose ones without colliders would fall
// through the floor.
void UnitView::FreezeCorpse() {
    for (Rigidbody* body : _allBodies) {
        body->SetKinematic(true);
    }
    for (Collider* collider : _allColliders) {
        collider->SetEnabled(false);
    }
}

void UnitView::Blink() {
    for (MaterialsContainer& container : _materialsContainers) {
        if (container.SkinRenderer) {
            // The white list is as long as the largest set of materials in the unit, so a renderer
            // with fewer slots takes just the first part of it: 1 of 3, for example.
            const size_t slots = std::min(container.Materials.size(), _whiteMaterials.size());
            container.SkinRenderer->SwapMaterials(std::span<const Material>(_whiteMaterials.data(), slots));
        }
    }
    // Each blink ends on its own timer: a second hit does not lengthen the first.
    TweenService::Instance().DelayedCall(_blinkDuration, [this] { SetOriginalMaterials(); }).SetTarget(this);
}

void UnitView::SetOriginalMaterials() {
    for (MaterialsContainer& container : _materialsContainers) {
        if (container.SkinRenderer) {
            container.SkinRenderer->SetSharedMaterials(container.Materials);
        }
    }
}

void UnitView::ShowWeapon() {
    const UnitModel* model = Model();
    ItemData* weapon = model ? model->Weapon().get() : nullptr;
    if (!weapon) {
        return;
    }
    // Without a config for the type the gun is not set up again, but the ring and the camera below
    // can still follow the item it already has.
    const WeaponConfig* config = _battle ? _battle->FindWeapon(weapon->Type()) : nullptr;
    if (config && Weapon) {
        Weapon->Init(*weapon, *config);
    }
    Log::Debug("show weapon:{}", EnumTools::Name(weapon->Type()));
    // From here on it concerns the player in battle: enemies and the menu copy have no range to
    // show and must not change the camera.
    if (Type != UnitType::Player || StoreVersion || !Weapon || !Weapon->Item) {
        return;
    }
    const float range = Weapon->Item->ParamValue(GameParamType::AttackRange);
    ShowPlayerCycle(range);
    if (GameCamera* camera = GameCamera::Instance()) {
        camera->ChangeFOV(range);
    }
}

void UnitView::ShowMask(MaskType maskType) {
    const auto found = std::find_if(_maskPresets.begin(), _maskPresets.end(),
                                    [maskType](const MaskPreset& preset) { return preset.Type == maskType; });
    // Nothing has been switched yet at this point, so an unknown type leaves the present mask on.
    if (found == _maskPresets.end()) {
        Log::Error("Can`t find mask {}", EnumTools::Name(maskType));
        return;
    }
    const MaskType shown = found->Type;
    for (const MaskPreset& preset : _maskPresets) {
        for (GameObject* mask : preset.Masks) {
            if (mask) {
                mask->SetActive(preset.Type == shown);
            }
        }
    }
}

void UnitView::ShowPlayerCycle(float range) {
    if (!_cycle) {
        return;
    }
    // The ring is one unit wide and the range is a radius, hence the factor of two: a range of 5
    // gives a scale of 10.
    _cycle->GetTransform()->SetLocalScale(glm::vec3(2.0f * range));
    _cycle->Play();
}

void UnitView::ShowEnemyCycle() {
    // The check lets callers ask again while the ring is shown without restarting its effect.
    if (_cycle && !_cycle->Owner()->ActiveSelf()) {
        _cycle->Owner()->SetActive(true);
        _cycle->Play();
    }
}

void UnitView::HideEnemyCycle() {
    if (_cycle && _cycle->Owner()->ActiveSelf()) {
        _cycle->Owner()->SetActive(false);
    }
}

void UnitView::ShowProgressBar() {
    _progress = Pool::Pop<ProgressBarView>(MainGame::WorldSpaceCanvas, false);
    if (!_progress) {
        return;
    }
    _progress->Init(Type, EnemyType);
    _progress->transform()->SetPosition(transform()->Position() + _healthBarOffset);
}

// The bar is taken from the pool at the first change of value, so a unit that was never hit does
// not hold one. The pool may give none, hence the second check.
void UnitView::UpdateProgressBar(double value, float progress) {
    if (!_progress) {
        ShowProgressBar();
    }
    if (_progress) {
        _progress->UpdateUI(value, progress);
    }
}

void UnitView::UpdateProgressBarPos() {
    if (!_progress) {
        return;
    }
    Transform* bar = _progress->transform();
    const glm::vec3 unit = transform()->Position();
    // Follows the unit on the ground but keeps the height set when the bar appeared, so it does
    // not bob with the body.
    bar->SetPosition({unit.x, bar->Position().y, unit.z});
}

void UnitView::HideProgressBar() {
    if (!_progress) {
        return;
    }
    Pool::PushToPool<ProgressBarView>(_progress);
    // The bar belongs to the pool again and may soon serve another unit. With the pointer cleared,
    // the next update fetches a new one.
    _progress = nullptr;
}

void UnitView::KillTweens() {
    // Stops the pending freeze of the corpse. Blinks and rig blends go on until Clear, Delete or
    // OnDestroy kills them by target.
    _physicsSequence.Kill();
}

void UnitView::Clear() {
    // The object may linger until the end of the frame while its unit is already gone: nothing
    // may reach the unit through its limbs any more.
    for (CollisionListener* listener : _collisionListeners) {
        listener->SetUnit(nullptr);
    }
    HideProgressBar();
    TweenService::Instance().Kill(this);
    _physicsSequence.Kill();
    _rigTween.Kill();
    // The timers that would have ended a blink were just killed, so the original materials are put
    // back here, or the unit would stay white.
    SetOriginalMaterials();
    ViewWithModel<UnitModel>::Clear();
}

void UnitView::Delete() {
    // Comes before the destruction is requested, so no delayed call can touch the view while its
    // object waits to be removed.
    TweenService::Instance().Kill(this);
    if (GameObject* self = Owner()) {
        self->GetScene().Destroy(self);
    }
}

void UnitView::OnDestroy() {
    // Pending blinks, rig blends and the corpse freeze point at this view.
    TweenService::Instance().Kill(this);
}

// Remembers the original materials of each renderer for SetOriginalMaterials and prepares the
// white ones for Blink. The renderers must exist already, and anything drawn that is added later
// would not blink.
void UnitViewSetup::CollectMaterials(UnitView& view, GameObject& root) {
    std::vector<MeshRenderer*> renderers;
    root.GetScriptsInChildren(renderers, true);
    view._materialsContainers.clear();
    size_t slots = 0;
    for (MeshRenderer* renderer : renderers) {
        MaterialsContainer container;
        // A copy is kept, since Blink replaces the materials in the renderer itself.
        container.Materials.assign(renderer->Materials().begin(), renderer->Materials().end());
        container.SkinRenderer = renderer;
        slots = std::max(slots, container.Materials.size());
        view._materialsContainers.push_back(std::move(container));
    }
    // One shared list serves the whole unit: renderers with 1, 2 and 3 materials need a list of 3,
    // and Blink uses as much of it as each one has slots.
    view._whiteMaterials.assign(slots, view._whiteMaterial);
}

} // namespace maskfire
