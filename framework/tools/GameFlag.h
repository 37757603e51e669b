#pragma once

#include "framework/tools/EnumTools.h"

#include <cstdint>

namespace maskfire {

// Persistent progress flags. InventoryTutorial is 3, covering the bits of the other two;
// saved snapshots hold these bit patterns.
enum class GameFlag : int32_t {
    None = 0,
    FirstSession = 1,
    ShotTutorial = 2,
    InventoryTutorial = 3,
};

template <>
struct EnumTraits<GameFlag> {
    static constexpr std::array Values{GameFlag::None, GameFlag::FirstSession, GameFlag::ShotTutorial,
                                       GameFlag::InventoryTutorial};
    static constexpr std::array<std::string_view, 4> Names{"None", "FirstSession", "ShotTutorial", "InventoryTutorial"};
};

} // namespace maskfire
