/*
 * Turns a language option or locale string into a Language by cutting it at the first separator
 * and comparing the lower-cased rest with known names. Empty text gives no language.
 */
#include "framework/localization/Language.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace maskfire {

std::optional<Language> ParseLanguage(std::string_view text) {
    std::string lower;
    for (const char c : text) {
        if (c == '_' || c == '.' || c == '-' || c == '@') {
            break; // "de_DE.UTF-8" -> "de"
        }
        // The cast to unsigned char is needed because std::tolower is undefined for negative char
        // values.
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    if (lower == "ru" || lower == "russian") {
        return Language::Ru;
    }
    if (lower == "en" || lower == "english") {
        return Language::En;
    }
    if (lower == "de" || lower == "german" || lower == "deutsch") {
        return Language::De;
    }
    return std::nullopt;
}

} // namespace maskfire
