#pragma once

#include "platform/animation/AnimationControllerData.h"

#include <memory>

namespace maskfire {

// Procedural clips for the Humanoid's bones, with the states and events characters use:
// layer 0 "Base" (idle blended into a run by "MoveSpeed"), "Attack", "KickDoor",
// "ThrowGrenade"; layer 1 "Arms" with "Hand" (holding pose) and "Reload". Parameters
// "MoveSpeed", "Direction", "Weapon". Events: "MeleeAttack", "KickDoor", "ThrowGrenade",
// "Reload", "AnimationEnd". Shared: all humanoids may use the same data.
std::shared_ptr<const AnimationControllerData> HumanoidAnimationController();

// A held gun's controller: "Idle" and "Shot" (event "Shoot" at its start), parameter "Weapon".
std::shared_ptr<const AnimationControllerData> WeaponAnimationController();

} // namespace maskfire
