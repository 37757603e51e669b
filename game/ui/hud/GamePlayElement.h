/*
 * Defines the element tags and the value and name tables that let generic enum code list them.
 */
#pragma once

#include "framework/tools/EnumTools.h"

#include <cstdint>

namespace maskfire {

// Tags by which the tutorial finds interface elements.
enum class GamePlayElement : int32_t {
    None = 0,
    Inventory = 1,
    InventoryWeapon = 2,
    MapButton = 3,
    ActionButton = 4,
    PlayButton = 5,
};

// Values and Names are paired by position: index 3 is MapButton in both. A new tag must go into
// both at the same place.
template <>
struct EnumTraits<GamePlayElement> {
    static constexpr std::array Values{
        GamePlayElement::None,      GamePlayElement::Inventory,    GamePlayElement::InventoryWeapon,
        GamePlayElement::MapButton, GamePlayElement::ActionButton, GamePlayElement::PlayButton};
    static constexpr std::array<std::string_view, 6> Names{"None",      "Inventory",    "InventoryWeapon",
                                                           "MapButton", "ActionButton", "PlayButton"};
};

} // namespace maskfire
