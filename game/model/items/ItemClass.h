/*
 * Defines the classes that sort items and drops, with the table that gives them text names.
 */
#pragma once

#include "framework/tools/EnumTools.h"

#include <cstdint>

namespace maskfire {

// What kind of thing an item is.
enum class ItemClass : int32_t {
    None = 0,
    MedPack = 1,
    Weapon = 2, // firearm
    MeleeWeapon = 3,
    Grenade = 4,
    // Loot boxes spawn their money packs as this class with the type Soft.
    Value = 5, // currency
    Mask = 6,
};

template <>
struct EnumTraits<ItemClass> {
    // Matches Names by position, so a new class goes into both at the same place.
    static constexpr std::array Values{ItemClass::None,        ItemClass::MedPack, ItemClass::Weapon,
                                       ItemClass::MeleeWeapon, ItemClass::Grenade, ItemClass::Value,
                                       ItemClass::Mask};
    static constexpr std::array<std::string_view, 7> Names{"None",    "MedPack", "Weapon", "MeleeWeapon",
                                                           "Grenade", "Value",   "Mask"};
};

} // namespace maskfire
