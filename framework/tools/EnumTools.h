#pragma once

#include "platform/core/EnumTraits.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <type_traits>
#include <vector>

namespace maskfire {

namespace EnumTools {

// Every declared value in ascending order of its number; without 0 when `excludeDefault`.
template <typename T>
std::vector<T> GetValues(bool excludeDefault) {
    std::vector<T> values(EnumTraits<T>::Values.begin(), EnumTraits<T>::Values.end());
    std::sort(values.begin(), values.end(), [](T a, T b) {
        return static_cast<std::underlying_type_t<T>>(a) < static_cast<std::underlying_type_t<T>>(b);
    });
    if (excludeDefault) {
        std::erase_if(values, [](T value) { return static_cast<std::underlying_type_t<T>>(value) == 0; });
    }
    return values;
}

// The declared name of a value, empty for an undeclared one.
template <typename T>
std::string_view Name(T value) {
    const auto& values = EnumTraits<T>::Values;
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] == value) {
            return EnumTraits<T>::Names[i];
        }
    }
    return {};
}

template <typename T>
bool IsDefined(std::underlying_type_t<T> number) {
    return IsEnumMember<T>(number);
}

} // namespace EnumTools
} // namespace maskfire
