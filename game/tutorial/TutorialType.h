#pragma once

#include "framework/tools/EnumTools.h"

#include <cstdint>

namespace maskfire {

// The tutorials a player meets; the number is the running script's tutorial id.
enum class TutorialType : int32_t {
    None = 0,
    Shot = 1,
    Inventory = 2,
};

template <>
struct EnumTraits<TutorialType> {
    static constexpr std::array Values{TutorialType::None, TutorialType::Shot, TutorialType::Inventory};
    static constexpr std::array<std::string_view, 3> Names{"None", "Shot", "Inventory"};
};

} // namespace maskfire
