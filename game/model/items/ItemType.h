#pragma once

#include "framework/tools/EnumTools.h"

#include <cstdint>

namespace maskfire {

// Which item it is. Whether a weapon type is a firearm, a melee weapon or a grenade is decided by
// the class paired with it, not by the type.
enum class ItemType : int32_t {
    Gun = 0,
    AutomaticRifle = 1,
    Uzi = 2,
    Shotgun = 3,
    BaseballBat = 4,
    FragGrenade = 5,
    Soft = 6,
    Hard = 7,
    Crowbar = 8,
    Baton = 9,
    Katana = 10,
    Machete = 11,
    Cleaver = 12,
    SmallHealth = 13,
    Magnum = 14,
};

template <>
struct EnumTraits<ItemType> {
    static constexpr std::array Values{
        ItemType::Gun,         ItemType::AutomaticRifle, ItemType::Uzi,    ItemType::Shotgun,
        ItemType::BaseballBat, ItemType::FragGrenade,    ItemType::Soft,   ItemType::Hard,
        ItemType::Crowbar,     ItemType::Baton,          ItemType::Katana, ItemType::Machete,
        ItemType::Cleaver,     ItemType::SmallHealth,    ItemType::Magnum,
    };
    static constexpr std::array<std::string_view, 15> Names{
        "Gun",     "AutomaticRifle", "Uzi",    "Shotgun", "BaseballBat", "FragGrenade", "Soft",   "Hard",
        "Crowbar", "Baton",          "Katana", "Machete", "Cleaver",     "SmallHealth", "Magnum",
    };
};

} // namespace maskfire
