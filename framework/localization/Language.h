#pragma once

#include "framework/tools/EnumTools.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace maskfire {

// A real language's value is also its column in every translation list.
enum class Language : int32_t { None = -1, Ru = 0, En = 1, De = 2 };

template <>
struct EnumTraits<Language> {
    static constexpr std::array Values{Language::None, Language::Ru, Language::En, Language::De};
    static constexpr std::array<std::string_view, 4> Names{"None", "Ru", "En", "De"};
};

// Languages with a translation column, in column order.
inline constexpr int32_t LANGUAGE_COUNT = 3;

// "ru", "EN", "de_DE.UTF-8", "german": the language, or none for an unknown text.
std::optional<Language> ParseLanguage(std::string_view text);

} // namespace maskfire
