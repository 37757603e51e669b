#pragma once

#include "framework/model/BaseBehaviour.h"

#include <cstdint>
#include <memory>

namespace maskfire {

class AnimationController;
class AnimationEventsSender;
class GameObject;
class GameSounds;
class ItemData;
class MeshRenderer;
class Muzzle;
struct WeaponConfig;

// The weapon in a unit's hands, in two forms: the gun that the aiming rig holds in front of the
// chest, and a copy in the right hand for moments without aiming (melee, throws, reloads, kicks).
// Its own controller plays the shot, whose clip sends the Shoot event.
class WeaponView final : public BaseBehaviour {
public:
    static const int32_t ANIMATION_SHOT;
    static const int32_t ANIMATION_WEAPON;

    WeaponView() = default;
    WeaponView(const WeaponView& other);

    // Where projectiles start.
    Transform* Point = nullptr;
    // The item shown, or none before the first weapon.
    ItemData* Item = nullptr;

    // Shows `item` placed by its configuration: meshes, hands and muzzle point.
    void Init(ItemData& item, const WeaponConfig& config);
    // The shot animation (its event fires the shot), the muzzle flash and the weapon's sound.
    void Shoot();
    void SetGun(bool value);
    void SetFakeGun(bool value);
    maskfire::AnimationEventsSender* AnimationEventsSender() const { return _animationEventsSender; }

    AnimationController* Animator() const { return _animator; }
    GameObject* Gun() const { return _gun; }
    GameObject* FakeGun() const { return _fakeGun; }
    Transform* WeaponPoint() const { return _weaponPoint; }
    Transform* RightHandTarget() const { return _rightHand; }
    Transform* LeftHandTarget() const { return _leftHand; }
    MeshRenderer* GunMesh() const { return _gunMesh; }
    MeshRenderer* FakeGunMesh() const { return _fakeGunMesh; }
    maskfire::Muzzle* Muzzle() const { return _muzzle; }

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

private:
    friend struct WeaponViewSetup;

    AnimationController* _animator = nullptr;
    Transform* _weaponPoint = nullptr;
    GameObject* _gun = nullptr;
    GameObject* _fakeGun = nullptr;
    MeshRenderer* _fakeGunMesh = nullptr;
    MeshRenderer* _gunMesh = nullptr;
    Transform* _rightHand = nullptr;
    Transform* _leftHand = nullptr;
    maskfire::AnimationEventsSender* _animationEventsSender = nullptr;
    maskfire::Muzzle* _muzzle = nullptr;
    GameSounds* _sounds = nullptr;
};

// How a weapon view is wired when its unit's template is built.
struct WeaponViewSetup {
    struct Parts {
        AnimationController* Animator = nullptr;
        Transform* WeaponPoint = nullptr;
        GameObject* Gun = nullptr;
        GameObject* FakeGun = nullptr;
        MeshRenderer* GunMesh = nullptr;
        MeshRenderer* FakeGunMesh = nullptr;
        Transform* Point = nullptr;
        Transform* RightHand = nullptr;
        Transform* LeftHand = nullptr;
        maskfire::AnimationEventsSender* Sender = nullptr;
        maskfire::Muzzle* Muzzle = nullptr;
    };
    static void Wire(WeaponView& view, const Parts& parts);
};

} // namespace maskfire
