#pragma once

#include "framework/tools/EnumTools.h"

#include <cstdint>

namespace maskfire {

// None: placed on the map, never jumped; Jump: flying out; Lie: landed.
enum class DropState : int32_t { None = 0, Jump = 1, Lie = 2 };

template <>
struct EnumTraits<DropState> {
    static constexpr std::array Values{DropState::None, DropState::Jump, DropState::Lie};
    static constexpr std::array<std::string_view, 3> Names{"None", "Jump", "Lie"};
};

} // namespace maskfire
