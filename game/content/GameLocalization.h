/*
 * Turns enumeration values into the tokens under which the localization tables hold their texts.
 * GetToken makes the token, and Localized and LocalizedDescription look it up through
 * Localization, passing on the values that go with the text. SCREEN_TOKENS lists texts asked for
 * by plain string; its size is written out, so a new token needs the count raised with it.
 */
#pragma once

#include "framework/localization/Localization.h"
#include "game/model/numbers/GameParamType.h"

#include <array>
#include <string>
#include <string_view>
#include <type_traits>

namespace maskfire {

// The game's token rules for enumeration values: parameter types are "param_{name}", any other
// enumeration value its plain name.
namespace GameLocalization {

// Fixed texts the screens ask for by token (the tables must have every one of them).
inline constexpr std::array<std::string_view, 22> SCREEN_TOKENS{"ads_ended",
                                                                "dd",
                                                                "hh",
                                                                "mm",
                                                                "ss",
                                                                "setting",
                                                                "music",
                                                                "sound",
                                                                "vibration",
                                                                "language",
                                                                "rate_title",
                                                                "rate_text",
                                                                "rate_stars_text",
                                                                "rate_button",
                                                                "take on",
                                                                "take off",
                                                                "not enough cash.",
                                                                "victory",
                                                                "defeat",
                                                                "continue",
                                                                "restart",
                                                                "empty"};

// The branch is picked at compile time from the exact enum type. If EnumTools::Name gives
// "Damage", a GameParamType value becomes "param_Damage" and a value of another enumeration stays
// "Damage". Whatever changes that name changes the token too, and the tables have to follow.
template <typename E>
requires std::is_enum_v<E> std::string GetToken(E token) {
    if constexpr (std::is_same_v<E, GameParamType>) {
        return "param_" + std::string(EnumTools::Name(token));
    } else {
        return std::string(EnumTools::Name(token));
    }
}

template <typename E, typename... Args>
requires std::is_enum_v<E> std::string Localized(E token, const Args&... values) {
    return Localization::Localized(GetToken(token), values...);
}

// Same token as Localized with Localization::DESC put after it, so a description is an entry of
// its own in the tables. For a parameter the prefix stays in front: "param_", the name, then DESC.
template <typename E, typename... Args>
requires std::is_enum_v<E> std::string LocalizedDescription(E token, const Args&... values) {
    return Localization::Localized(GetToken(token) + std::string(Localization::DESC), values...);
}

} // namespace GameLocalization
} // namespace maskfire
