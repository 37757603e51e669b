// The weapons, attacks, animation events and masks of UnitModel.
#include "framework/model/Models.h"
#include "framework/tools/Random.h"
#include "framework/ui/GameUI.h"
#include "game/combat/unit/AttackComponent.h"
#include "game/combat/unit/LocalBoost.h"
#include "game/combat/unit/UnitModel.h"
#include "game/combat/view/Door.h"
#include "game/combat/view/GrenadeModel.h"
#include "game/combat/view/ProjectileView.h"
#include "game/combat/view/UnitView.h"
#include "game/combat/view/WeaponView.h"
#include "game/model/balance/GameBalance.h"
#include "game/model/balance/MaskConfig.h"
#include "game/session/GameCamera.h"
#include "game/session/GameModel.h"
#include "game/ui/hud/MainGameItem.h"
#include "game/ui/hud/MainGameWindow.h"
#include "platform/animation/AnimationController.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

#include <glm/geometric.hpp>
#include <glm/gtx/norm.hpp>

namespace maskfire {

namespace {

constexpr float MELEE_RIG_TIME = 0.1f;
constexpr float EMPTY_HAND_RIG_TIME = 0.1f;
constexpr float AIM_RIG_TIME = 0.1f;
constexpr float GRENADE_ARC_HEIGHT = 1.0f;
constexpr float GRENADE_FLIGHT_TIME = 0.8f;
// Multiplies the start value of Dmg, so a weapon that starts at 15 deals 30 while the mask is
// worn.
constexpr float DOUBLE_DAMAGE_FACTOR = 2.0f;

} // namespace

// Gives the window only to a player unit outside the store while GameUI exists, so enemies and
// store versions never touch the HUD through it. Callers must test for null, and that test also
// stands in for a check of the unit type.
MainGameWindow* UnitModel::Window() const {
    if (_type != UnitType::Player || IsStoreVersion() || !GameUI::Instance()) {
        return nullptr;
    }
    return GameUI::Get<MainGameWindow>();
}

void UnitModel::ShowReload(const ItemData* weapon, bool value) const {
    MainGameWindow* window = Window();
    if (!window || !weapon) {
        return;
    }
    if (MainGameItem* item = window->GetGameItem(weapon)) {
        item->SetReload(value);
    }
}

// Without a game this returns a shared empty list, so loops over the loadout need no null check.
// The list is static because a reference to it leaves the function.
const ItemList& UnitModel::Loadout() const {
    static const ItemList NONE;
    return _game ? _game->ChosenWeapons() : NONE;
}

// --- equipping ---

void UnitModel::EquipWeapon(const std::shared_ptr<ItemData>& item) {
    UnitView* view = View();
    if (!item) {
        Log::Error("Weapon is null on {}", view ? view->Owner()->Name() : std::string("a unit without a view"));
        return;
    }
    const bool store = IsStoreVersion();
    // In the store this shortcut is skipped, so choosing the held item again runs the full equip
    // below.
    if (item == _weapon && !store) {
        // The button of the weapon in hand reloads it.
        if ((_attackComponent && _attackComponent->State() == AttackComponent::AttackState::Reload) ||
            !item->HasParam(GameParamType::Ammunition)) {
            return;
        }
        // With 3 of 12 rounds left a reload starts; with 12 of 12 the press does nothing.
        if (item->ParamValue(GameParamType::Ammunition) < item->ParamValue(GameParamType::MaxAmmunition)) {
            StartReload();
        }
        return;
    }
    // Switching weapons cuts a running reload short. ReloadWeapon is not called, so the old weapon
    // keeps the count it had. This must run before _weapon changes, because ShowReload has to
    // clear the mark on the old weapon's item.
    if (_type == UnitType::Player && _attackComponent &&
        _attackComponent->State() == AttackComponent::AttackState::Reload) {
        ShowReload(_weapon.get(), false);
        _attackComponent->EndReload();
        if (view) {
            view->StopAnimation(UnitAnimationType::Reload);
        }
    }
    _weapon = item;
    SetHandPose(item->Class());
    SetAnimationFloat(ANIMATION_WEAPON, item->ParamValue(GameParamType::AnimationWeaponID));
    if (view) {
        view->ShowWeapon();
    }
    if (!store && _attackComponent) {
        _attackComponent->InitWeaponConfig();
        const GameParam* ammunition = item->GetParam(GameParamType::Ammunition);
        // An empty weapon starts reloading as soon as it is drawn, for example one whose reload
        // was cut short by a switch. Items without an Ammunition parameter skip this.
        if (ammunition && ammunition->Value() <= 0.0f) {
            StartReload();
        }
    }
}

// Chooses between the gun and its fake for the item class. The visibility changes are handed to
// SetRigWeight as callbacks, so the view decides when they run. They capture the weapon view's
// pointer rather than the unit, and a view without a weapon makes them do nothing. Classes that
// are not held as weapons leave the pose as it was.
void UnitModel::SetHandPose(ItemClass itemClass) {
    UnitView* view = View();
    if (!view) {
        return;
    }
    WeaponView* weapon = view->Weapon;
    switch (itemClass) {
        case ItemClass::Weapon:
            view->SetRigWeight(
                true, 0.0f,
                [weapon] {
                    if (weapon) {
                        weapon->SetFakeGun(false);
                    }
                },
                [weapon] {
                    if (weapon) {
                        weapon->SetGun(true);
                    }
                });
            break;
        case ItemClass::MeleeWeapon:
        case ItemClass::Grenade: {
            const auto inHand = [weapon] {
                if (weapon) {
                    weapon->SetFakeGun(true);
                    weapon->SetGun(false);
                }
            };
            const auto stillInHand = [weapon] {
                if (weapon) {
                    weapon->SetFakeGun(true);
                }
            };
            // Only melee passes a blend time, 0.1; a grenade passes 0.
            view->SetRigWeight(false, itemClass == ItemClass::MeleeWeapon ? MELEE_RIG_TIME : 0.0f, inHand, stillInHand);
            break;
        }
        case ItemClass::None:
        case ItemClass::MedPack:
        case ItemClass::Value:
        case ItemClass::Mask: break;
    }
}

// Takes the first item of a list and tells the window itself. Unlike the single-item overload, it
// does not treat the held weapon as a reload request, does not cancel a running reload and does
// not start one for an empty weapon.
void UnitModel::EquipWeapon(const ItemList& items) {
    if (items.empty() || !items.front()) {
        return;
    }
    _weapon = items.front();
    SetHandPose(_weapon->Class());
    if (MainGameWindow* window = Window()) {
        window->OnEquipWeapon(_weapon.get());
    }
    SetAnimationFloat(ANIMATION_WEAPON, _weapon->ParamValue(GameParamType::AnimationWeaponID));
    Log::Debug("take weapon:{}", EnumTools::Name(_weapon->Type()));
    if (View()) {
        View()->ShowWeapon();
    }
    if (!IsStoreVersion() && _attackComponent) {
        _attackComponent->InitWeaponConfig();
    }
}

void UnitModel::SetEmptyHand() {
    // Nothing is held: a thrown grenade must not be thrown again.
    _weapon.reset();
    // The weapon is already cleared here, so a unit without a view ends up unarmed too; only the
    // visuals are skipped.
    UnitView* view = View();
    if (!view) {
        return;
    }
    WeaponView* weapon = view->Weapon;
    view->SetRigWeight(false, EMPTY_HAND_RIG_TIME, [weapon] {
        if (weapon) {
            weapon->SetGun(false);
            weapon->SetFakeGun(false);
        }
    });
    SetAnimationFloat(ANIMATION_WEAPON, 0.0f);
    view->SetLayerWeight(1, -1);
}

// Returns the first item in loadout order that still has ammunition, not the fullest: counts of 0,
// 5 and 12 give the second item. Null means nothing can be fired without a reload.
std::shared_ptr<ItemData> UnitModel::CheckAvailableWeapon() const {
    for (const auto& item : Loadout()) {
        if (item && item->ParamValue(GameParamType::Ammunition) > 0.0f) {
            return item;
        }
    }
    return nullptr;
}

// Only begins the reload: it marks the HUD item, puts the attack component into its reload and
// plays the clip. The ammunition is refilled later, when the clip's Reload event reaches
// ExecuteEvent.
void UnitModel::StartReload() {
    if (_type == UnitType::Player) {
        ShowReload(_weapon.get(), true);
    }
    if (_attackComponent) {
        _attackComponent->StartReload();
    }
    if (View()) {
        View()->PlayAnimation(UnitAnimationType::Reload);
    }
}

void UnitModel::ReloadWeapon() {
    if (_weapon) {
        _weapon->ResetAmmunition();
    }
}

// --- animation events ---

void UnitModel::ExecuteEvent(AnimationEventType eventType) {
    switch (eventType) {
        case AnimationEventType::Shoot: Shoot(); break;
        case AnimationEventType::DoorKick:
            // The door is forgotten before it is opened, so a second kick event, or one raised
            // from within Open, finds no door and does nothing.
            if (Door* door = _currentDoor) {
                _currentDoor = nullptr;
                door->Open();
            }
            break;
        case AnimationEventType::ThrowGrenade: ThrowGrenade(); break;
        case AnimationEventType::AnimationEnd:
            // Undoes the melee and grenade pose set by SetHandPose. The swap back to the gun is
            // passed as the second callback, with no first one.
            if (UnitView* view = View()) {
                WeaponView* weapon = view->Weapon;
                view->SetRigWeight(true, AIM_RIG_TIME, {}, [weapon] {
                    if (weapon) {
                        weapon->SetGun(true);
                        weapon->SetFakeGun(false);
                    }
                });
            }
            break;
        case AnimationEventType::Reload:
            // Finishes what StartReload began. The refill comes before EndReload, so whatever the
            // attack component does next finds the weapon loaded.
            if (_type == UnitType::Player) {
                ShowReload(_weapon.get(), false);
            }
            ReloadWeapon();
            if (_attackComponent) {
                _attackComponent->EndReload();
            }
            break;
        case AnimationEventType::MeleeAttack:
            // The blow lands at this moment of the clip, not when the attack starts, so a target
            // lost during the swing takes no damage.
            if (HasTarget() && _target) {
                Log::Debug("{} {} strikes with {}", EnumTools::Name(_type), _id, EnumTools::Name(_weapon->Type()));
                _target->Hit(_weapon->ParamValue(GameParamType::Dmg));
            }
            break;
    }
}

// Prefers the target's bullet point, then the position of its view. The fallback lies one unit
// ahead of the given start, so that subtracting the start in Shoot gives the forward vector back.
glm::vec3 UnitModel::AimPoint(glm::vec3 from) const {
    if (_target && _target->View() && _target->View()->BulletPoint()) {
        return _target->View()->BulletPoint()->Position();
    }
    if (_target && _target->View()) {
        return _target->View()->transform()->Position();
    }
    // No target left since the attack began: straight ahead.
    return from + (View() ? View()->transform()->Forward() : glm::vec3(0.0f, 0.0f, 1.0f));
}

// Runs at the clip's Shoot event: spends a round, aims from the muzzle, spawns the projectiles,
// then deals with an emptied weapon. That last step comes after the spawn because it may replace
// _weapon.
void UnitModel::Shoot() {
    UnitView* view = View();
    if (_type == UnitType::Player && _balance && GameCamera::Instance()) {
        GameCamera::Instance()->ShakeCamera(_balance->ShakeIntensity, _balance->ShakeDuration);
    }
    if (!_weapon || _weapon->Class() != ItemClass::Weapon || !view) {
        return;
    }
    const std::shared_ptr<ItemData> weapon = _weapon;
    // One shot costs one round, however many pellets a shotgun fires.
    if (GameParam* ammunition = weapon->GetParam(GameParamType::Ammunition)) {
        ammunition->Change(-1.0f);
    }
    const Transform* muzzle = view->Weapon && view->Weapon->Point ? view->Weapon->Point : view->transform();
    const glm::vec3 from = muzzle->Position();
    glm::vec3 direction = AimPoint(from) - from;
    // A target closer than about 0.00001 units to the muzzle gives no usable direction to build a
    // rotation from, so the unit's own facing is used.
    if (glm::length2(direction) < 1e-10f) {
        direction = view->transform()->Forward();
    }
    const glm::quat aim = Transform::LookRotation(direction);
    const float damage = weapon->ParamValue(GameParamType::Dmg);
    Log::Debug("{} {} shoots {}", EnumTools::Name(_type), _id, EnumTools::Name(weapon->Type()));
    if (weapon->Type() == ItemType::Shotgun) {
        // Each pellet carries the full damage, so 6 hits at 10 deal 60. The scatter is added to
        // the quaternion's x, y and z, not to angles, which breaks its unit length; hence the
        // normalize. From an unrotated aim, x = 0.1 alone turns the pellet by about 11 degrees.
        for (int32_t i = 0; i < weapon->BulletPerShot(); ++i) {
            const float x = Random::Range(weapon->MinScatter(), weapon->MaxScatter());
            const float y = Random::Range(weapon->MinScatter(), weapon->MaxScatter());
            const float z = Random::Range(weapon->MinScatter(), weapon->MaxScatter());
            const glm::quat pellet(aim.w, aim.x + x, aim.y + y, aim.z + z);
            SpawnProjectile(weapon->Type(), from, glm::normalize(pellet), damage);
        }
    } else {
        SpawnProjectile(weapon->Type(), from, aim, damage);
    }
    if (weapon->ParamValue(GameParamType::Ammunition) > 0.0f) {
        return;
    }
    // The player switches to another loaded weapon before resorting to a reload; other units
    // reload at once.
    const std::shared_ptr<ItemData> other = _type == UnitType::Player ? CheckAvailableWeapon() : nullptr;
    if (!other) {
        StartReload();
        return;
    }
    // The found item has rounds left and the held one has none, so they differ and EquipWeapon
    // does not take its reload shortcut. That overload does not tell the window which weapon is
    // equipped, so it is done here.
    EquipWeapon(other);
    if (MainGameWindow* window = Window()) {
        window->OnEquipWeapon(other.get());
    }
}

// Keeps subscription and list entry together: each projectile in _projectiles has
// OnDestroyProjectile subscribed, and both ways of dropping one undo both. A spawn that returns
// null leaves no trace.
void UnitModel::SpawnProjectile(ItemType type, glm::vec3 position, glm::quat rotation, float damage) {
    if (!_game) {
        return;
    }
    ProjectileView* projectile = _game->SpawnProjectile(type, position, rotation, damage, *this);
    if (!projectile) {
        return;
    }
    projectile->OnDestroy.Subscribe<&UnitModel::OnDestroyProjectile>(this);
    _projectiles.push_back(projectile);
}

// The projectile is still used after RemoveProjectile, so that call must not free it. Comparing
// through Get matches the entry by address.
void UnitModel::OnDestroyProjectile(ProjectileView& projectile) {
    if (_game) {
        _game->RemoveProjectile(projectile);
    }
    projectile.OnDestroy.Unsubscribe<&UnitModel::OnDestroyProjectile>(this);
    std::erase_if(_projectiles, [&projectile](const Ref<ProjectileView>& held) { return held.Get() == &projectile; });
}

void UnitModel::ReleaseProjectiles() {
    // Shots of a unit that goes do not fly on into the next level.
    while (!_projectiles.empty()) {
        // The entry leaves the list before anything else happens, so the loop ends even for
        // references that have become null.
        ProjectileView* projectile = _projectiles.back().Get();
        _projectiles.pop_back();
        if (!projectile) {
            continue;
        }
        // Unsubscribing before Push keeps OnDestroyProjectile from running for a projectile this
        // loop is already releasing.
        projectile->OnDestroy.Unsubscribe<&UnitModel::OnDestroyProjectile>(this);
        projectile->Push();
        if (_game) {
            _game->RemoveProjectile(*projectile);
        }
    }
}

void UnitModel::ThrowGrenade() {
    UnitView* view = View();
    if (!_weapon || !view) {
        return;
    }
    // Holds its own reference, because the item is taken out of the loadout and _weapon is
    // replaced before the method ends.
    const std::shared_ptr<ItemData> grenade = _weapon;
    const Transform* hand = view->RightHand() ? view->RightHand() : view->transform();
    glm::vec3 target;
    if (_target && _target->View()) {
        target = _target->View()->transform()->Position();
    } else {
        // No target left since the throw began: straight ahead, as far as the grenade reaches.
        target = view->transform()->Position() +
                 view->transform()->Forward() * grenade->ParamValue(GameParamType::AttackRange);
    }
    if (const std::shared_ptr<GrenadeModel> thrown = GrenadeModel::Create(*grenade)) {
        thrown->SetPosition(hand->Position());
        thrown->SetThrower(_type);
        thrown->Throw(target, GRENADE_ARC_HEIGHT, GRENADE_FLIGHT_TIME);
        Log::Debug("{} {} throws {}", EnumTools::Name(_type), _id, EnumTools::Name(grenade->Type()));
    }
    // An enemy's weapon is its own supply; the player's grenade leaves the loadout.
    if (_type != UnitType::Player || !_game) {
        return;
    }
    // The running mask's boost stays with the loadout: the thrown grenade's item leaves with its
    // own values, or the mask's end (which undoes the loadout only) would leave it boosted.
    SetMaskOnLoadout(false);
    _game->RemoveWeapon(grenade);
    SetMaskOnLoadout(true);
    // Looked at only after the removal, so the first item is the next weapon and not the grenade
    // just thrown. With nothing left the hand is emptied, which also clears _weapon.
    const ItemList& loadout = _game->ChosenWeapons();
    if (loadout.empty()) {
        SetEmptyHand();
    } else {
        EquipWeapon(loadout.front());
    }
}

// --- masks ---

void UnitModel::EquipMask(const MaskConfig& mask) {
    // The old mask must end before the fields below are overwritten, since OnMaskEnded reads the
    // old type to know what to undo.
    if (_currentMaskType != MaskType::None) {
        OnMaskEnded();
    }
    // None, and any type numbered above Immortal, leaves the timer untouched.
    if (mask.Type != MaskType::None && static_cast<int32_t>(mask.Type) <= static_cast<int32_t>(MaskType::Immortal)) {
        _maskTimer->SetTargetValue(mask.Duration);
        _maskTimer->Reset();
    }
    // Type and factor are stored first because SetMaskOnLoadout reads them from the fields, not
    // from the mask.
    _currentMaskType = mask.Type;
    _currentMaskBoostK = mask.BoostK;
    SetMaskOnLoadout(true);
    switch (mask.Type) {
        case MaskType::BoostSpeed:
            // The boost is kept twice: in _localBoosts with the unit's other boosts, and in
            // _currentMaskBoost so that OnMaskEnded can find this one and stop it.
            if (std::shared_ptr<GameParam> speed = SpeedParam()) {
                _currentMaskBoost = std::make_shared<LocalBoost>(speed, mask.BoostK, -1.0f, true);
                _localBoosts.push_back(_currentMaskBoost);
            }
            break;
        case MaskType::BoostShotSpeed:
            // The items already carry the scaled attack speed here, so the component is set up
            // again with it.
            if (_attackComponent) {
                _attackComponent->InitWeaponConfig();
            }
            break;
        case MaskType::DisableReloading:
            // Blocks the count instead of raising it. OnMaskEnded must lift the block on the same
            // loadout, or the weapons would keep a frozen count after the mask.
            for (const auto& item : Loadout()) {
                if (GameParam* ammunition = item->GetParam(GameParamType::Ammunition)) {
                    ammunition->SetBlockChanges(true);
                }
            }
            break;
        case MaskType::BoostAttackRange:
            if (View()) {
                View()->ShowWeapon();
            }
            break;
        case MaskType::DoubleDamage:
        case MaskType::Immortal:
        case MaskType::None: break;
    }
    if (MainGameWindow* window = Window()) {
        window->SetMask(mask);
    }
    if (View()) {
        View()->ShowMask(mask.Type);
    }
}

// Works from the start value, not the current one, so repeated calls do not pile up: a start of 10
// with factor 2 gives 20 however often it is applied, and factor 1 restores 10. Other changes to
// the current value are overwritten.
void UnitModel::ScaleLoadout(GameParamType type, float factor) const {
    for (const auto& item : Loadout()) {
        if (GameParam* param = item->GetParam(type)) {
            param->SetValue(param->StartValue() * factor);
        }
    }
}

// Switches the current mask's effect on item values on or off. Since ScaleLoadout does not
// accumulate, ThrowGrenade can take the boost off and put it back around a removal.
void UnitModel::SetMaskOnLoadout(bool on) const {
    switch (_currentMaskType) {
        case MaskType::BoostShotSpeed: ScaleLoadout(GameParamType::AttackSpeed, on ? _currentMaskBoostK : 1.0f); break;
        case MaskType::DoubleDamage: ScaleLoadout(GameParamType::Dmg, on ? DOUBLE_DAMAGE_FACTOR : 1.0f); break;
        case MaskType::BoostAttackRange:
            ScaleLoadout(GameParamType::AttackRange, on ? _currentMaskBoostK : 1.0f);
            break;
        case MaskType::BoostSpeed:       // the unit's own speed, not saved
        case MaskType::DisableReloading: // a blocked count, not a changed value
        case MaskType::Immortal:
        case MaskType::None: break;
    }
}

void UnitModel::OnMaskEnded() {
    // A mask replaced early still has its timer running; without the pause it would go on counting
    // for a mask already gone.
    if (_maskTimer && _maskTimer->GetState() == Progress::State::Active) {
        _maskTimer->Pause();
    }
    // Needs the old type, so _currentMaskType is cleared only near the end. It also precedes the
    // switch, so InitWeaponConfig and ShowWeapon run with the restored values.
    SetMaskOnLoadout(false);
    switch (_currentMaskType) {
        case MaskType::BoostShotSpeed:
            if (_attackComponent) {
                _attackComponent->InitWeaponConfig();
            }
            break;
        case MaskType::DisableReloading:
            for (const auto& item : Loadout()) {
                if (GameParam* ammunition = item->GetParam(GameParamType::Ammunition)) {
                    ammunition->SetBlockChanges(false);
                }
            }
            break;
        case MaskType::BoostAttackRange:
            if (View()) {
                View()->ShowWeapon();
            }
            break;
        case MaskType::DoubleDamage:
        case MaskType::BoostSpeed:
        case MaskType::Immortal:
        case MaskType::None: break;
    }
    // Moving out of the field leaves it empty, so the boost cannot be stopped twice, while the
    // local reference keeps it alive after it is erased from the list.
    if (const std::shared_ptr<LocalBoost> boost = std::move(_currentMaskBoost)) {
        std::erase(_localBoosts, boost);
        boost->StopBoost();
    }
    if (MainGameWindow* window = Window()) {
        window->OnMaskEnd();
    }
    _currentMaskType = MaskType::None;
    if (View()) {
        View()->ShowMask(MaskType::None);
    }
}

} // namespace maskfire
