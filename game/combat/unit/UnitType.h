#pragma once

#include "framework/tools/EnumTools.h"

#include <cstdint>

namespace maskfire {

// Which side a unit fights on.
enum class UnitType : int32_t { Player = 0, EnemyBase = 1 };

template <>
struct EnumTraits<UnitType> {
    static constexpr std::array Values{UnitType::Player, UnitType::EnemyBase};
    static constexpr std::array<std::string_view, 2> Names{"Player", "EnemyBase"};
};

} // namespace maskfire
