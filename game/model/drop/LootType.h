/*
 * Defines the kinds of loot income and the table that pairs them with names.
 */
#pragma once

#include "framework/tools/EnumTools.h"

#include <cstdint>

namespace maskfire {

// What the level's income collects.
enum class LootType : int32_t { None = 0, Soft = 1, Hard = 2, Weapon = 3, Experience = 4 };

template <>
struct EnumTraits<LootType> {
    // Same order as Names, since an entry's place links value and text.
    static constexpr std::array Values{LootType::None, LootType::Soft, LootType::Hard, LootType::Weapon,
                                       LootType::Experience};
    static constexpr std::array<std::string_view, 5> Names{"None", "Soft", "Hard", "Weapon", "Experience"};
};

} // namespace maskfire
