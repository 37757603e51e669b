#pragma once

#include "framework/tools/EnumTools.h"

#include <cstdint>

namespace maskfire {

// What an enemy's legs are doing: standing, walking its patrol, or chasing the player.
enum class MoveState : int32_t {
    None = 0,
    Patrolling = 1,
    MoveToPlayer = 2,
};

template <>
struct EnumTraits<MoveState> {
    static constexpr std::array Values{MoveState::None, MoveState::Patrolling, MoveState::MoveToPlayer};
    static constexpr std::array<std::string_view, 3> Names{"None", "Patrolling", "MoveToPlayer"};
};

} // namespace maskfire
