#pragma once

#include <algorithm>
#include <array>
#include <string_view>
#include <type_traits>

namespace maskfire {

// C++ has no enumeration reflection: each enumeration that needs its values listed declares
//   template <> struct EnumTraits<X> { static constexpr std::array Values{...}; static constexpr
//   std::array<std::string_view, N> Names{...}; };
// next to itself, in declaration order. The engine's serializer uses it to refuse numbers that
// are no member; the framework's enumeration tools build on it.
template <typename T>
struct EnumTraits;

template <typename T>
concept ListedEnum = std::is_enum_v<T> && requires {
    EnumTraits<T>::Values;
};

// Whether `number` is the number of a declared value of T.
template <ListedEnum T>
bool IsEnumMember(std::underlying_type_t<T> number) {
    const auto& values = EnumTraits<T>::Values;
    return std::any_of(values.begin(), values.end(),
                       [number](T value) { return static_cast<std::underlying_type_t<T>>(value) == number; });
}

} // namespace maskfire
