/*
 * Defines the kinds of enemy and the tables that translate between each enumerator and its name.
 */
#pragma once

#include "framework/tools/EnumTools.h"

#include <cstdint>

namespace maskfire {

enum class EnemyType : int32_t { None = 0, Inmate = 1, Shirt = 2, Tommy = 3, BossInmate = 4, BossPimp = 5 };

template <>
struct EnumTraits<EnemyType> {
    // Entry i here belongs to entry i of Names, so a new enumerator goes into both at the same
    // position.
    static constexpr std::array Values{EnemyType::None,  EnemyType::Inmate,     EnemyType::Shirt,
                                       EnemyType::Tommy, EnemyType::BossInmate, EnemyType::BossPimp};
    static constexpr std::array<std::string_view, 6> Names{"None",  "Inmate",     "Shirt",
                                                           "Tommy", "BossInmate", "BossPimp"};
};

} // namespace maskfire
