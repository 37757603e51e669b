/*
 * Holds the current language and its dictionary as static state, and answers text lookups from it.
 * ApplyLanguage fills the dictionary from LocalizationsContainer; until it has run, lookups fall
 * back to the token. Later changes to the container show up once a language is applied again.
 */
#include "framework/localization/Localization.h"

#include "framework/localization/LocalizationsContainer.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace maskfire {

Event<>& Localization::LanguageChangedEvent() {
    // A function-local static is built on first use, so subscribers may register during static
    // initialisation.
    static Event<> event;
    return event;
}

void Localization::ApplyLanguage(Language language) {
    _currentLanguage = language;
    _dictionary = LocalizationsContainer::GetDictionary(language);
    // Raised last, so that listeners asking for texts already get the new language.
    LanguageChangedEvent()();
}

namespace {

// Normalised containers store lower-case tokens, so lookups must be folded the same way.
std::string LowerKey(std::string_view token) {
    std::string key(token);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

} // namespace

bool Localization::HasToken(std::string_view token) {
    return _dictionary.contains(LowerKey(token));
}

std::string Localization::Localized(std::string_view token, std::span<const std::string> values) {
    const std::string key = LowerKey(token);
    const auto it = _dictionary.find(key);
    std::string text = it != _dictionary.end() ? it->second : std::string();
    // "empty" is the one token that stands for no text.
    std::string result = !text.empty() || (it != _dictionary.end() && key == "empty") ? text : std::string(token);
    for (const std::string& value : values) {
        const size_t at = result.find(VALUE_CHAR);
        if (at == std::string::npos) {
            break;
        }
        // "## of ##" with the values 3 and 5 becomes "3 of 5". Surplus values are ignored, and
        // surplus placeholders stay in the text.
        result.replace(at, VALUE_CHAR.size(), value);
    }
    return result;
}

Language Localization::ResolveStartLanguage(const std::string& option, const char* localeVariable) {
    if (!option.empty()) {
        if (const auto language = ParseLanguage(option)) {
            return *language;
        }
        Log::Warning("Unknown language \"{}\"; using English", option);
        // An unknown option ends the search here; the locale is not consulted.
        return Language::En;
    }
    const std::string locale = localeVariable != nullptr ? localeVariable : "";
    // The C and POSIX locales name no language, so they mean English without a warning.
    if (locale.empty() || locale == "C" || locale.starts_with("C.") || locale == "POSIX") {
        return Language::En;
    }
    if (const auto language = ParseLanguage(locale)) {
        return *language;
    }
    Log::Warning("No translation for the locale \"{}\"; using English", locale);
    return Language::En;
}

Language Localization::ApplyStartLanguage(const std::string& option) {
    const Language language = ResolveStartLanguage(option, std::getenv("LANG"));
    ApplyLanguage(language);
    return language;
}

void Localization::Reset() {
    // Listeners stay subscribed and are not notified.
    _currentLanguage = Language::Ru;
    _dictionary.clear();
}

} // namespace maskfire
