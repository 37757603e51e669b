#pragma once

#include "framework/tools/EnumTools.h"

#include <cstdint>

namespace maskfire {

// The kind of a drop; declared for drops, nothing branches on it.
enum class DropType : int32_t { None = 0, Value = 1, Weapon = 2 };

template <>
struct EnumTraits<DropType> {
    static constexpr std::array Values{DropType::None, DropType::Value, DropType::Weapon};
    static constexpr std::array<std::string_view, 3> Names{"None", "Value", "Weapon"};
};

} // namespace maskfire
