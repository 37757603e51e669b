/*
 * Lists the kinds of floating number and gives their values and names to EnumTraits.
 */
#pragma once

#include "framework/tools/EnumTools.h"

#include <cstdint>

namespace maskfire {

// What a floating number over a unit shows.
enum class PopupValueType : int32_t { None = 0, Soft = 1, Damage = 2, Heal = 3, BlockDamage = 4 };

template <>
struct EnumTraits<PopupValueType> {
    static constexpr std::array Values{PopupValueType::None, PopupValueType::Soft, PopupValueType::Damage,
                                       PopupValueType::Heal, PopupValueType::BlockDamage};
    // In the same order as Values: a new kind goes into both lists at the same index, and the size
    // grows with it.
    static constexpr std::array<std::string_view, 5> Names{"None", "Soft", "Damage", "Heal", "BlockDamage"};
};

} // namespace maskfire
