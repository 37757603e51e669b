#pragma once

#include "framework/localization/Localization.h"
#include "game/model/numbers/GameParamType.h"

#include <string>
#include <type_traits>

namespace maskfire {

// The game's token rules for enumeration values: parameter types are "param_{name}", any other
// enumeration value its plain name.
namespace GameLocalization {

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

template <typename E, typename... Args>
requires std::is_enum_v<E> std::string LocalizedDescription(E token, const Args&... values) {
    return Localization::Localized(GetToken(token) + std::string(Localization::DESC), values...);
}

} // namespace GameLocalization
} // namespace maskfire
