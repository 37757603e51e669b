#pragma once

#include "framework/localization/Language.h"
#include "framework/tools/EnumTools.h"
#include "framework/tools/Event.h"

#include <fmt/format.h>

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace maskfire {

// The texts of the current language: lookup by token (any case) with "##" placeholders.
class Localization {
public:
    static constexpr std::string_view VALUE_CHAR = "##";
    static constexpr std::string_view DESC = "_desc";

    static Event<>& LanguageChangedEvent();

    static void ApplyLanguage(Language language);
    // Ru until a language is applied.
    static Language CurrentLanguage() { return _currentLanguage; }

    // The translation, or the token itself when there is none; each value fills the first "##"
    // left in the text.
    static std::string Localized(std::string_view token, std::span<const std::string> values = {});

    template <typename... Args>
    static std::string Localized(std::string_view token, const Args&... values) requires(sizeof...(Args) > 0) {
        const std::vector<std::string> texts{ValueText(values)...};
        return Localized(token, std::span<const std::string>(texts));
    }

    template <typename E, typename... Args>
    requires std::is_enum_v<E>
    static std::string Localized(E token, const Args&... values) {
        return Localized(EnumTools::Name(token), values...);
    }

    template <typename... Args>
    static std::string LocalizedDescription(std::string_view token, const Args&... values) {
        return Localized(std::string(token) + std::string(DESC), values...);
    }

    template <typename E>
    requires std::is_enum_v<E>
    static std::string ToDescriptionToken(E token) { return std::string(EnumTools::Name(token)) + std::string(DESC); }

    // The start language: `option` (a --lang value) when given, else the LANG locale, else
    // English; an unknown language is English with a warning. Applies it and returns it.
    static Language ApplyStartLanguage(const std::string& option);
    static Language ResolveStartLanguage(const std::string& option, const char* localeVariable);

    // Whether the current dictionary has the token (any case).
    static bool HasToken(std::string_view token);

    // Forgets the dictionary (tests).
    static void Reset();

private:
    template <typename T>
    static std::string ValueText(const T& value) {
        if constexpr (std::is_enum_v<T>) {
            return std::string(EnumTools::Name(value));
        } else {
            return fmt::format("{}", value);
        }
    }

    static inline Language _currentLanguage = Language::Ru;
    static inline std::unordered_map<std::string, std::string> _dictionary;
};

} // namespace maskfire
