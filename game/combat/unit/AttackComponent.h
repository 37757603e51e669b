#pragma once

#include "framework/model/BaseComponent.h"
#include "game/combat/unit/UnitModel.h"

#include <cstdint>

namespace maskfire {

// Decides when a unit attacks: turns the player toward its target, waits the weapon's
// AttackSpeed between attacks, holds off while reloading and starts the attack animation. The
// attack's effect comes later, from the animation's event.
class AttackComponent : public BaseComponentOf<UnitModel> {
public:
    enum class AttackState : int32_t { None = 0, Wait = 1, Attack = 2, Reload = 3, Stop = 4 };

    // Radians per second the player turns toward its target.
    static constexpr float ROTATION_SPEED = 5.0f;

    explicit AttackComponent(UnitModel& unit);

    void Update(float deltaTime) override;

    // Delay and countdown from the weapon's AttackSpeed; the state is left alone.
    void InitWeaponConfig();
    // Out of Stop into Attack; otherwise nothing.
    void StartAttack();
    void StopAttack() {}
    void StartReload() { _state = AttackState::Reload; }
    void EndReload() { _state = AttackState::Attack; }

    // True without an Ammunition parameter or with some left; else the reload begins.
    bool CheckAmmo();
    void PlayAttack();
    // The player's heading toward the target, at most ROTATION_SPEED * deltaTime radians.
    void UpdateRotation(float deltaTime);
    // Mirrored into the aiming rig when it changes.
    void SetTargetAvailability(bool value);
    void OnTargetDie() { SetTargetAvailability(false); }

    AttackState State() const { return _state; }
    double Delay() const { return _delay; }
    double Cooldown() const { return _cd; }
    bool TargetAvailable() const { return _hasTarget; }

private:
    AttackState _state = AttackState::None;
    double _delay = 0.0;
    double _cd = 0.0;
    bool _hasTarget = false;
};

} // namespace maskfire
