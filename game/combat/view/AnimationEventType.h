/*
 * Names the moments in a unit's clips at which something must happen, so that the shot, kick,
 * throw, blow or refill follows the animation.
 */
#pragma once

#include "framework/tools/EnumTools.h"

#include <cstdint>

namespace maskfire {

// What a moment of an attack, kick or reload clip means to the unit.
enum class AnimationEventType : int32_t {
    Shoot = 0,
    DoorKick = 1,
    ThrowGrenade = 2,
    AnimationEnd = 3,
    Reload = 4,
    MeleeAttack = 5,
};

// Values and Names are matched by position, so a new event must be added at the same place in both
// arrays.
template <>
struct EnumTraits<AnimationEventType> {
    static constexpr std::array Values{AnimationEventType::Shoot,        AnimationEventType::DoorKick,
                                       AnimationEventType::ThrowGrenade, AnimationEventType::AnimationEnd,
                                       AnimationEventType::Reload,       AnimationEventType::MeleeAttack};
    static constexpr std::array<std::string_view, 6> Names{"Shoot",        "DoorKick", "ThrowGrenade",
                                                           "AnimationEnd", "Reload",   "MeleeAttack"};
};

} // namespace maskfire
