#pragma once

#include "framework/tools/EnumTools.h"

#include <cstdint>

namespace maskfire {

// Resources that fly as bubbles to their counter.
enum class BubbleTypes : int32_t { Soft = 0 };

template <>
struct EnumTraits<BubbleTypes> {
    static constexpr std::array Values{BubbleTypes::Soft};
    static constexpr std::array<std::string_view, 1> Names{"Soft"};
};

} // namespace maskfire
