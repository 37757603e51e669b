/*
 * Sets up a held weapon for one item and plays its shots. Wire stores the scene parts, Init then
 * poses them from the weapon's config and remembers the item, and Shoot uses that item to choose
 * the muzzle effect and the sound. Init skips parts that are still null, so wiring has to come
 * first.
 */
#include "game/combat/view/WeaponView.h"

#include "game/combat/view/AnimationEventsSender.h"
#include "game/combat/view/Muzzle.h"
#include "game/model/balance/BattleSettings.h"
#include "game/model/items/ItemData.h"
#include "game/session/GameSounds.h"
#include "platform/animation/AnimationController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

namespace maskfire {

const int32_t WeaponView::ANIMATION_SHOT = StringToHash("Shot");
const int32_t WeaponView::ANIMATION_WEAPON = StringToHash("Weapon");

// Item and _sounds are left out, so a copy does not take over its source's item and needs an Init
// of its own.
WeaponView::WeaponView(const WeaponView& other)
    : BaseBehaviour(other),
      Point(other.Point),
      _animator(other._animator),
      _weaponPoint(other._weaponPoint),
      _gun(other._gun),
      _fakeGun(other._fakeGun),
      _fakeGunMesh(other._fakeGunMesh),
      _gunMesh(other._gunMesh),
      _rightHand(other._rightHand),
      _leftHand(other._leftHand),
      _animationEventsSender(other._animationEventsSender),
      _muzzle(other._muzzle) {}

void WeaponView::RemapReferences(const ReferenceRemap& remap) {
    remap(Point);
    remap(_animator);
    remap(_weaponPoint);
    remap(_gun);
    remap(_fakeGun);
    remap(_fakeGunMesh);
    remap(_gunMesh);
    remap(_rightHand);
    remap(_leftHand);
    remap(_animationEventsSender);
    remap(_muzzle);
}

void WeaponView::Init(ItemData& item, const WeaponConfig& config) {
    // Only the address is kept, so the item must outlive its use by this view.
    Item = &item;
    if (_animator) {
        _animator->SetFloat(ANIMATION_WEAPON, item.ParamValue(GameParamType::AnimationWeaponID));
    }
    if (_weaponPoint) {
        _weaponPoint->SetLocalPosition(config.Position);
        _weaponPoint->SetLocalEulerAngles(config.Rotation);
        _weaponPoint->SetLocalScale(config.Scale);
    }
    if (_fakeGun) {
        _fakeGun->GetTransform().SetLocalScale(config.Scale);
        _fakeGun->SetActive(false);
    }
    if (_rightHand) {
        _rightHand->SetLocalPosition(config.RightHandPosition);
        _rightHand->SetLocalEulerAngles(config.RightHandRotation);
    }
    if (_leftHand) {
        _leftHand->SetLocalPosition(config.LeftHandPosition);
        _leftHand->SetLocalEulerAngles(config.LeftHandRotation);
    }
    if (Point) {
        Point->SetLocalPosition(config.ProjectilePosition);
    }
}

void WeaponView::Shoot() {
    if (_animator) {
        _animator->Play(ANIMATION_SHOT);
    }
    // The shot animation has already started by now; only the muzzle effect and the sound depend
    // on the item.
    if (!Item) {
        return;
    }
    if (_muzzle) {
        _muzzle->Play(Item->Type());
    }
    // Looked up on the first shot and kept; while none is found, each later shot tries again.
    if (!_sounds) {
        _sounds = GameSounds::Instance();
    }
    if (_sounds) {
        _sounds->PlaySound(Item->SoundType());
    }
}

// Independent of SetFakeGun: showing one gun does not hide the other, so a caller swapping them
// must set both.
void WeaponView::SetGun(bool value) {
    if (_gun) {
        _gun->SetActive(value);
    }
}

void WeaponView::SetFakeGun(bool value) {
    if (_fakeGun) {
        _fakeGun->SetActive(value);
    }
}

void WeaponViewSetup::Wire(WeaponView& view, const Parts& parts) {
    view._animator = parts.Animator;
    view._weaponPoint = parts.WeaponPoint;
    view._gun = parts.Gun;
    view._fakeGun = parts.FakeGun;
    view._gunMesh = parts.GunMesh;
    view._fakeGunMesh = parts.FakeGunMesh;
    view.Point = parts.Point;
    view._rightHand = parts.RightHand;
    view._leftHand = parts.LeftHand;
    view._animationEventsSender = parts.Sender;
    view._muzzle = parts.Muzzle;
}

} // namespace maskfire
