/*
 * Names the power-ups a mask can give, with the value and name lists that let generic enum code
 * walk and print them. The names also end up in the template names of mask drops.
 */
#pragma once

#include "framework/tools/EnumTools.h"

#include <cstdint>

namespace maskfire {

// Timed power-ups of the player.
enum class MaskType : int32_t {
    None = 0,
    BoostSpeed = 1,
    BoostShotSpeed = 2,
    DisableReloading = 3,
    DoubleDamage = 4,
    BoostAttackRange = 5,
    Immortal = 6,
};

// Values and Names pair up by index, so a new mask goes at the same place in both, and the size of
// Names grows with it.
template <>
struct EnumTraits<MaskType> {
    static constexpr std::array Values{
        MaskType::None,         MaskType::BoostSpeed,       MaskType::BoostShotSpeed, MaskType::DisableReloading,
        MaskType::DoubleDamage, MaskType::BoostAttackRange, MaskType::Immortal};
    static constexpr std::array<std::string_view, 7> Names{
        "None", "BoostSpeed", "BoostShotSpeed", "DisableReloading", "DoubleDamage", "BoostAttackRange", "Immortal"};
};

} // namespace maskfire
